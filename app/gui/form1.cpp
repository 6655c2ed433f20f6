// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/form1.hpp"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

#include "app/conversion/encryption_words.hpp"
#include "app/conversion/slide_resolution.hpp"
#include "app/file_search/presentation_files.hpp"
#include "app/gui/application_identity.hpp"
#include "app/gui/file_list_view.hpp"
#include "app/gui/image_button.hpp"
#include "app/gui/thumbnail_maker.hpp"
#include "app/settings/settings_file.hpp"

namespace slidemint {
namespace {

// The window's size in its design; it grows to fit when the controls need more.
constexpr QSize kDesignedSize(613, 378);

TPostToOwner postTo(QObject* owner) {
    // Queues the task to the owner's thread, so a report made on another thread runs where the
    // window lives.
    return [owner](std::function<void()> task) {
        QMetaObject::invokeMethod(owner, std::move(task), Qt::QueuedConnection);
    };
}

}  // namespace

TForm1::TForm1(TForm1Services services, QWidget* parent)
    : QMainWindow(parent),
      DirChange1(postTo(this)),
      services_(std::move(services)),
      dialogs_(services_.Dialogs.WithDefaults()),
      bridge_(*this) {
    // The pages are those of the command line, whatever the display.
    UseSlideResolution();
    setWindowTitle(ApplicationTitle());
    setWindowIcon(ApplicationIcon());
    buildControls();
    // Opens at its designed size and can be made larger or maximised (a long
    // status text can then be read whole), never smaller than its controls.
    setMinimumSize(minimumSizeHint());
    resize(kDesignedSize.expandedTo(minimumSize()));

    setAcceptDrops(true);
    setExportFolder(DefaultExportFolder());
    // Quality starts at the first item; loadSettings may then change it.
    suiComboBox1->setCurrentIndex(0);
    centreOnScreen();
    ExportButton->setEnabled(true);
    settingsFile_ = services_.SettingsFile.empty()
                        ? SettingsFilePath(QCoreApplication::applicationFilePath().toStdString())
                        : services_.SettingsFile;
    // Settings are loaded after the controls exist, because they are written straight into them,
    // and before connectControls.
    loadSettings();
    connectControls();
    // Whatever setup marked as changed is cleared, so only later actions cause a save on close.
    settingsChanged_ = false;

    // The run reads fileList_ and reports through bridge_, both declared before run_, so they are
    // built before it and outlive it.
    run_ = std::make_unique<ExportRun>(fileList_, bridge_, services_.Renderers);
    run_->Environment = services_.Environment;
    // Remove can run on the run's thread, so the list control is updated by a call queued to the
    // window's thread.
    fileList_.OnRemoved = [this](TFileListStore::Id id) {
        QMetaObject::invokeMethod(this, [this, id] { JamFileList1->RemoveEntry(id); }, Qt::QueuedConnection);
    };
    if (services_.Thumbnails) {
        RendererFactory factory = services_.ThumbnailRenderers ? services_.ThumbnailRenderers
                                                               : DefaultRendererFactory(std::chrono::seconds(30));
        thumbnails_ = std::make_unique<TThumbnailMaker>(factory, QSize(240, 180));
        // The selection may have moved on while the picture was made, so it is shown only if its
        // path is still the selected one.
        connect(thumbnails_.get(), &TThumbnailMaker::ready, this, [this](const QString& path, const QImage&) {
            if (JamFileList1->SelectedPath() == path) showThumbnail(path);
        });
    }
    // An empty path shows the generic file icon.
    showThumbnail(QString());
    DirChange1.OnChangeNew = [this](TDirChange&, const TDirEntry& entry) { onNewFile(entry); };
    DirChange1.OnWatchError = [this](TDirChange&, const std::string& message) { onWatchError(message); };
}

TForm1::~TForm1() {
    // The watch is stopped first, and the run thread is stopped and joined before any member it
    // uses is destroyed.
    DirChange1.SetActive(false);
    if (runThread_.joinable()) {
        run_->Stop();
        runThread_.join();
    }
    fileList_.OnRemoved = nullptr;
}

void TForm1::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the window stays where it is.
    if (!screen) return;
    const QRect area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Focus goes to "Add File" only the first time the window is shown.
    if (firstShow_) suiImageButton7->setFocus();
    firstShow_ = false;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The file is written only when something changed since the last load or save.
    if (settingsChanged_) saveSettings();
    settingsChanged_ = false;
    QMainWindow::closeEvent(event);
}

// ---- settings ----

void TForm1::loadSettings() {
    TStoredSettings current;
    // The default folder already set goes in as the current value.
    current.ExportFolder = exportFolder_;
    const TStoredSettings loaded = LoadSettings(settingsFile_, current);
    setExportFolder(loaded.ExportFolder);
    CBSlideNote->setChecked(loaded.NotePage);
    CBToc->setChecked(loaded.Toc);
    CTagged->setChecked(loaded.Tagged);
    suiComboBox1->setCurrentIndex(loaded.Quality);  // out of range selects no item
    CFullScreen->setChecked(loaded.FullScreen);
    CAnimation->setChecked(loaded.Animation);
    CToolBar->setChecked(loaded.ToolBar);
    // Maps to the combo index: not vector is 0, vector with route 0 is 1, vector with route 1 is
    // 2.
    CVector->setCurrentIndex(loaded.Vector ? 1 + loaded.VectorRoute : 0);
    const auto method = std::find(std::begin(kEncryptionWords), std::end(kEncryptionWords), loaded.Encryption);
    // A method word not in kEncryptionWords leaves the combo as it was.
    if (method != std::end(kEncryptionWords))
        CBEncryption->setCurrentIndex(static_cast<int>(method - std::begin(kEncryptionWords)));
}

void TForm1::saveSettings() {
    TStoredSettings values;
    values.ExportFolder = exportFolder_;
    values.NotePage = CBSlideNote->isChecked();
    values.Toc = CBToc->isChecked();
    values.Tagged = CTagged->isChecked();
    values.Quality = suiComboBox1->currentIndex();
    values.FullScreen = CFullScreen->isChecked();
    values.Animation = CAnimation->isChecked();
    values.ToolBar = CToolBar->isChecked();
    values.Vector = CVector->currentIndex() > 0;
    // Inverse of the load mapping: index 2 is the only one that stores route 1.
    values.VectorRoute = CVector->currentIndex() == 2 ? 1 : 0;
    // Clamped so that no item (-1) stores the first word rather than indexing out of range.
    values.Encryption = kEncryptionWords[std::clamp(CBEncryption->currentIndex(), 0, 3)];
    SaveSettings(settingsFile_, values);
}

void TForm1::setExportFolder(const std::string& folder) {
    exportFolder_ = folder;
    suiOutputDir->setText(QString::fromStdString(folder));
}

QString TForm1::labelFolder() const {
    const QString text = suiOutputDir->text();
    // Keeps the text up to and including the last '/': "/home/me/out" gives "/home/me/", and text
    // without '/' gives an empty string.
    return text.left(text.lastIndexOf(QLatin1Char('/')) + 1);
}

// ---- the file list ----

void TForm1::AddFile(const QString& path) {
    // The store hands out the id first; the list control keeps it beside the path so both can be
    // removed by id.
    const auto id = fileList_.Add(path.toStdString());
    JamFileList1->AddEntry(id, path);
    // Noted so that the run's end can see that files came in while it ran.
    if (busy_) addedWhileBusy_ = true;
}

QStringList TForm1::FileListPaths() const {
    QStringList paths;
    for (const std::string& path : fileList_.Paths())
        paths << QString::fromStdString(path);
    return paths;
}

void TForm1::DeleteSelection() {
    // The same ids are removed from the store and the control, so both stay in step even if a run
    // removed other entries meanwhile.
    const auto ids = JamFileList1->SelectedIds();
    fileList_.RemoveIds(ids);
    JamFileList1->RemoveEntries(ids);
}

void TForm1::ClearList() {
    fileList_.Clear();
    JamFileList1->clear();
    // Nothing is selected after clearing, so the generic icon is shown.
    showThumbnail(QString());
}

void TForm1::SelectAll() {
    JamFileList1->selectAll();
    JamFileList1->setFocus();
}

void TForm1::AddFileDialog() {
    const QStringList files = dialogs_.OpenFiles(this, QDir::currentPath(), PresentationFilter());
    for (const QString& file : files) AddFile(file);
}

void TForm1::AddFolderDialog() {
    // Marked as changed even when the dialog is cancelled.
    settingsChanged_ = true;
    const auto folder = dialogs_.BrowseFolder(this, labelFolder(), tr("Select Folder"));
    if (!folder) return;
    FS1.SearchFile = folder->toStdString() + "/" + PresentationMask();
    FS1.OnFileFind = [this](const std::string& where, const TSearchRec& entry) {
        AddFile(QString::fromStdString(where + entry.Name));
    };
    // processEvents lets the window repaint and react while the search runs on this same thread.
    FS1.OnIdle = [] { QCoreApplication::processEvents(); };
    BAddFolder->setEnabled(false);  // the search lets the window work meanwhile, but runs once at a time
    FS1.Execute();
    BAddFolder->setEnabled(true);
}

void TForm1::SelectDirectoryDialog() {
    settingsChanged_ = true;
    const auto folder = dialogs_.BrowseFolder(this, labelFolder(), tr("Select Export Folder"));
    // A trailing '/' is added when missing, so a file name can be appended to the folder directly.
    if (folder) setExportFolder(folder->toStdString() + (folder->endsWith(QLatin1Char('/')) ? "" : "/"));
}

void TForm1::AddDroppedFiles(const QStringList& paths) {
    for (const QString& path : paths)
        if (IsPresentationFile(path.toStdString())) AddFile(path);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; non-local and non-presentation files are
    // filtered out only on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    AddDroppedFiles(paths);
    event->acceptProposedAction();
}

void TForm1::showThumbnail(const QString& path) {
    if (!path.isEmpty() && thumbnails_) {
        // A cached picture is shown scaled to the label and announced; otherwise one is requested,
        // and the icon below stays until the ready signal calls here again.
        if (const auto picture = thumbnails_->Cached(path); picture && !picture->isNull()) {
            JamThumbnailImage1->setPixmap(QPixmap::fromImage(*picture).scaled(
                JamThumbnailImage1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            emit thumbnailShown(path);
            return;
        }
        thumbnails_->Request(path);
    }
    JamThumbnailImage1->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(64, 64));
}

// ---- status ----

void TForm1::ShowStatus(const QString& text) { suiStatusBar1->showMessage(text); }

QString TForm1::StatusText() const { return suiStatusBar1->currentMessage(); }

void TForm1::showMessage(const QString& text) { dialogs_.ShowMessage(this, text); }

// grab renders the window into a pixmap; save reports whether the PNG could be written.
bool TForm1::SaveScreenshot(const QString& file) { return grab().save(file, "PNG"); }

}  // namespace slidemint
