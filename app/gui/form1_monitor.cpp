// SPDX-License-Identifier: GPL-2.0-or-later
// The folder watch on the main window.

#include <QLabel>
#include <sys/stat.h>

#include "app/gui/form1.hpp"
#include "app/gui/image_button.hpp"
#include "app/watch/presentation_watch.hpp"

namespace slidemint {

// The button toggles the watch. While watching it stops; otherwise it asks for a folder, starting
// at labelFolder, and leaves the watch off if the user cancels.
void TForm1::MonitorClick() {
    if (DirChange1.Active()) {
        StopMonitor();
        return;
    }
    const auto folder = dialogs_.BrowseFolder(this, labelFolder(), tr("Select Watch Folder"));
    if (folder) StartMonitor(*folder);
}

void TForm1::StartMonitor(const QString& folder) {
    DirChange1.SetDirectory(folder.toStdString());
    DirChange1.SetActive(true);
    // SetActive can leave the watch inactive; the pictures and the status only change once it is
    // really active.
    if (!DirChange1.Active()) return;  // the error is in the status bar
    showMonitorPictures(true);
    ShowStatus(QStringLiteral("Start Monitor : ") + QString::fromStdString(DirChange1.Directory()));
    BTMonitor->repaint();
}

void TForm1::StopMonitor() {
    DirChange1.SetActive(false);
    showMonitorPictures(false);
    ShowStatus(QStringLiteral("Stop Monitor"));
    BTMonitor->repaint();
}

void TForm1::showMonitorPictures(bool watching) {
    // The indexes follow MakeMonitorPictures: 0 and 1 are the normal pictures, 3 and 2 the
    // pictures under the mouse.
    BTMonitor->SetPicNormal(ImageList1[watching ? 1 : 0]);
    BTMonitor->SetPicMouseOn(ImageList1[watching ? 2 : 3]);
}

void TForm1::onNewFile(const TDirEntry& entry) {
    // The path is plain concatenation, so Directory() has to end with a separator.
    const std::string path = DirChange1.Directory() + entry.Name;
    if (S_ISDIR(entry.Attributes) || !IsWatchedPresentation(path)) return;
    AddFile(QString::fromStdString(path));
    // While a run is busy, the file only waits in the list.
    if (!busy_) ExportAll();
}

void TForm1::onWatchError(const std::string& message) {
    // Only the pictures and the status change here; DirChange1 is not touched.
    showMonitorPictures(false);
    ShowStatus(QString::fromStdString(message));
    BTMonitor->repaint();
}

}  // namespace slidemint
