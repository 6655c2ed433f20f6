// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/thumbnail_maker.hpp"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/renderer/presentation_renderer.hpp"

namespace slidemint {

TThumbnailMaker::TThumbnailMaker(RendererFactory factory, QSize size, QObject* parent)
    : QObject(parent), factory_(std::move(factory)), size_(size) {
    // The worker starts last, after factory_ and size_ are set, and runs until the destructor
    // joins it.
    thread_ = std::thread([this] { run(); });
}

TThumbnailMaker::~TThumbnailMaker() {
    {
        // ending_ is set under the lock so the wait in run cannot miss it. The renderer is quit
        // only after the join, once the worker no longer uses it.
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (renderer_) renderer_->quit();
}

QString TThumbnailMaker::cacheKey(const QString& path) {
    const QFileInfo info(path);
    // The modification time and the size are in the key, so a changed file misses the cache and is
    // rendered again, for example "/a.ppt|1000|512".
    return path + QLatin1Char('|') + QString::number(info.lastModified().toMSecsSinceEpoch()) +
           QLatin1Char('|') + QString::number(info.size());
}

std::optional<QImage> TThumbnailMaker::Cached(const QString& path) const {
    const QString key = cacheKey(path);
    std::lock_guard lock(mutex_);
    const auto found = cache_.constFind(key);
    if (found == cache_.constEnd()) return std::nullopt;
    return *found;
}

void TThumbnailMaker::Request(const QString& path) {
    // A path that is already cached queues nothing.
    if (Cached(path)) return;
    {
        std::lock_guard lock(mutex_);
        // Only the latest request is kept. A new path replaces one the worker has not yet taken,
        // so quick changes of selection render only the last one.
        request_ = path;
    }
    wake_.notify_all();
}

void TThumbnailMaker::run() {
    for (;;) {
        QString path;
        {
            std::unique_lock lock(mutex_);
            // The worker wakes on shutdown or on a pending request, and shutdown wins even while a
            // request waits.
            wake_.wait(lock, [&] { return ending_ || request_; });
            if (ending_) return;
            path = *request_;
            request_.reset();
        }
        const QString key = cacheKey(path);
        // Rendering happens outside the lock, so Cached and Request are not blocked meanwhile.
        const QImage picture = render(path);
        {
            std::lock_guard lock(mutex_);
            cache_.insert(key, picture);  // a null picture: the file has none
        }
        // ready is emitted on the object's own thread by a queued call, including for a null
        // picture.
        QMetaObject::invokeMethod(this, [this, path, picture] { emit ready(path, picture); }, Qt::QueuedConnection);
    }
}

QImage TThumbnailMaker::render(const QString& path) {
    QTemporaryDir work;
    // The temporary folder, and the bitmap in it, are deleted when `work` goes out of scope.
    if (!work.isValid() || !factory_) return {};
    const QString bitmap = QDir(work.path()).filePath(QStringLiteral("thumbnail.bmp"));
    try {
        // The renderer is made on the first render and reused, and the destructor quits it.
        if (!renderer_) renderer_ = factory_();
        const auto presentation = renderer_->open(path.toStdString());
        QImage picture;
        if (presentation->slideCount() > 0) {
            // Only slide 1 is exported, at size_, and only when the presentation has slides;
            // otherwise the picture stays null.
            presentation->slide(1)->exportBitmap(bitmap.toStdString(), size_.width(), size_.height());
            picture.load(bitmap);
        }
        presentation->close();
        return picture;
    } catch (const std::exception&) {
        return {};  // unreadable files keep the generic icon
    }
}

}  // namespace slidemint
