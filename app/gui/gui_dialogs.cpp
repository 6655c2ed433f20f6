// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/gui_dialogs.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "app/file_search/presentation_files.hpp"

namespace slidemint {
namespace {

QStringList openFiles(QWidget* parent, const QString& folder, const QString& filter) {
    // A null caption leaves the title to the platform's file dialog.
    return QFileDialog::getOpenFileNames(parent, QString(), folder, filter);
}

std::optional<QString> browseFolder(QWidget* parent, const QString& initialFolder, const QString& title) {
    QString folder = QFileDialog::getExistingDirectory(parent, title, initialFolder);
    // An empty result means the user cancelled. Trailing slashes are then chopped, but a lone "/"
    // is kept, so "/home/a//" becomes "/home/a".
    if (folder.isEmpty()) return std::nullopt;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder;
}

void showMessage(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
}

}  // namespace

// Entries are joined with ";;": a fixed first entry, then every mask in one entry, then one entry
// per format. Extensions must carry their dot: ".odp" gives "*.odp".
QString PresentationFilter() {
    QStringList all, single;
    for (const TPresentationFormat& format : PresentationFormats()) {
        const QString mask = QLatin1Char('*') + QString::fromStdString(format.Extension);
        all << mask;
        single << QString::fromStdString(format.Description) + QStringLiteral(" (") + mask + QLatin1Char(')');
    }
    return QStringLiteral("PowerPoint presenttation (*.ppt *.pps);;All presentations (") + all.join(QLatin1Char(' ')) +
           QStringLiteral(");;") + single.join(QStringLiteral(";;"));
}

// Works on a copy and fills only the empty members, so a test can replace one dialog and keep the
// standard ones.
TGuiDialogs TGuiDialogs::WithDefaults() const {
    TGuiDialogs dialogs = *this;
    if (!dialogs.OpenFiles) dialogs.OpenFiles = openFiles;
    if (!dialogs.BrowseFolder) dialogs.BrowseFolder = browseFolder;
    if (!dialogs.ShowMessage) dialogs.ShowMessage = showMessage;
    return dialogs;
}

}  // namespace slidemint
