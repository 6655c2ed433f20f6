// SPDX-License-Identifier: GPL-2.0-or-later
// The export run on the main window: the conversion runs on a thread of its
// own while the window stays usable; its reports come back queued.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>

#include "app/gui/file_list_view.hpp"
#include "app/gui/form1.hpp"
#include "app/gui/image_button.hpp"
#include "app/conversion/encryption_words.hpp"
#include "app/conversion/utf8_text.hpp"

#include <algorithm>
#include <stdexcept>

namespace slidemint {

// Copies every control into a ConversionOptions on the GUI thread. The worker sees only this copy,
// through run_->Options. ExportAll catches a std::invalid_argument thrown here and shows it as a
// warning.
ConversionOptions TForm1::CurrentOptions() const {
    ConversionOptions options;
    options.qualityIndex = suiComboBox1->currentIndex();
    options.openAfterConversion = CBAction->currentIndex() == 1;
    options.hideToolBar = CToolBar->isChecked();
    options.fullScreen = CFullScreen->isChecked();
    options.animation = CAnimation->isChecked();
    options.encrypt = CEncrypt->isChecked();
    // The clamp keeps the index inside 0..3. For example, -1 from an empty combo becomes 0.
    options.encryptionLevel =
        EncryptionLevelOf(kEncryptionWords[std::clamp(CBEncryption->currentIndex(), 0, 3)]).value();
    // The passwords are turned into bytes for the chosen level, so encryptionLevel must be set
    // first.
    options.userPassword = TypedPasswordBytes(EUPassword->text().toStdString(), options.encryptionLevel);
    options.ownerPassword = TypedPasswordBytes(EOPassword->text().toStdString(), options.encryptionLevel);
    options.author = EAuthor->text().toStdString();
    options.creator = ECreator->text().toStdString();
    options.addSlideNotes = CBSlideNote->isChecked();
    options.addToc = CBToc->isChecked();
    // Indexes 1 and 2 both mean vector slides. For index 0 the route is still set, to OfficePages.
    options.vectorSlides = CVector->currentIndex() > 0;
    options.vectorRoute = CVector->currentIndex() == 2 ? VectorRoute::MetafilePlayer : VectorRoute::OfficePages;
    options.tagged = CTagged->isChecked();
    return options;
}

void TForm1::ExportAll() {
    // A click while a run is going, or with an empty list, does nothing.
    if (busy_ || fileList_.Empty()) return;
    ConversionOptions options;
    try {
        options = CurrentOptions();
    } catch (const std::invalid_argument& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
        return;
    }
    // Any non-empty text from OptionsConflict stops the run and is shown after the prefix "Tagged
    // PDF: ".
    if (const std::string conflict = OptionsConflict(options); !conflict.empty()) {
        dialogs_.ShowMessage(this, tr("Tagged PDF: ") + QString::fromStdString(conflict));
        return;
    }
    // The flags are reset before the thread starts, because FileFailed sets runFailed_ during the
    // run.
    busy_ = true;
    addedWhileBusy_ = false;
    runFailed_ = false;
    // The folder and the options are handed to run_ before the thread exists, so the worker never
    // reads the widgets.
    run_->SetExportFolder(labelFolder().toStdString());
    run_->Options = options;
    Image1->clear();
    Image1->show();
    JamThumbnailImage1->hide();
    ExportButton->setEnabled(false);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(true);
    // The worker touches no widget. It catches any std::exception into `error` and queues runEnded
    // on the GUI thread. busy_ makes sure runEnded joined the previous thread, which matters
    // because assigning to a joinable std::thread terminates the program.
    runThread_ = std::thread([this] {
        int failures = 0;
        std::string error;
        try {
            failures = run_->ExportAll();
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        QMetaObject::invokeMethod(this, [this, failures, error] { runEnded(failures, error); },
                                  Qt::QueuedConnection);
    });
}

void TForm1::runEnded(int failures, const std::string& error) {
    // Queuing this call is the worker's last step, so the join returns at once.
    if (runThread_.joinable()) runThread_.join();
    // The run may have changed the export folder, so it is read back from run_.
    setExportFolder(run_->ExportFolder());
    setIdle();
    if (!error.empty()) {
        ShowStatus(QString::fromStdString(error));
        showMessage(QString::fromStdString(error));
    }
    // The run counts as clean only with zero failures, no exception and no failure reported
    // through FileFailed.
    const bool clean = failures == 0 && error.empty() && !runFailed_;
    emit exportFinished();
    // Files added just as the run found the list empty start the next run.
    if (clean && addedWhileBusy_ && !fileList_.Empty()) ExportAll();
}

void TForm1::setIdle() {
    Image1->hide();
    JamThumbnailImage1->show();
    busy_ = false;
    ExportButton->setEnabled(true);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    showThumbnail(JamFileList1->SelectedPath());
}

// A null image keeps the previous slide on show. A count of 0 still gives the range 0..1.
void TForm1::ShowSlide(const QImage& slide, int number, int count) {
    if (!slide.isNull()) Image1->setPixmap(QPixmap::fromImage(slide));
    ProgressBar1->setRange(0, std::max(1, count));
    ProgressBar1->setValue(number);
}

// The flag stops FileFailed from showing a second box for the same file.
void TForm1::ShowJobMessage(const QString& text) {
    messageShownForFile_ = true;
    showMessage(text);
}

void TForm1::FileStarted(const QString& input) {
    messageShownForFile_ = false;
    ProgressBar1->setValue(0);
    JamThumbnailImage1->setToolTip(input);
}

// The failure always goes to the status bar. The box and runFailed_ follow only when no job
// message was shown since FileStarted, so a file that already showed a message does not block the
// restart in runEnded.
void TForm1::FileFailed(const QString& input, const QString& cause) {
    const QString text = tr("Cannot convert %1 : %2").arg(input, cause);
    ShowStatus(text);
    if (!messageShownForFile_) {
        runFailed_ = true;
        showMessage(text);
    }
}

}  // namespace slidemint
