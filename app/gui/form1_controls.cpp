// SPDX-License-Identifier: GPL-2.0-or-later
// Building the main window's controls and wiring their signals.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/gui/file_list_view.hpp"
#include "app/gui/form1.hpp"
#include "app/gui/image_button.hpp"
#include "app/gui/monitor_pictures.hpp"

namespace slidemint {
namespace {

// Makes a TImageButton whose normal picture is the parent's style icon at 16 x 16. `parent` must
// not be null, because its style() is read here.
TImageButton* button(const QString& caption, QStyle::StandardPixmap picture, QWidget* parent) {
    auto* made = new TImageButton(caption, parent);
    made->SetPicNormal(parent->style()->standardIcon(picture).pixmap(16, 16));
    return made;
}

// Every option box on the tabs is made here, so each box's starting state sits next to its
// caption.
QCheckBox* checkBox(const QString& caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

}  // namespace

// Lays the window out on a three-row grid: the list and the preview on top, the option tabs and
// the action buttons in the middle, and the output-folder row across both columns at the bottom.
// The build helpers store their widgets in the form's members, and connectControls uses those
// members, so this must run first.
void TForm1::buildControls() {
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(6, 6, 6, 2);
    grid->setSpacing(4);
    grid->addWidget(buildListPanel(), 0, 0);
    grid->addWidget(buildPreviewPanel(), 0, 1);
    grid->addWidget(buildOptionPages(), 1, 0);

    auto* actions = new QVBoxLayout;
    // Only ExportButton gets a style icon. BTMonitor's pictures come from ImageList1 through
    // showMonitorPictures at the end of this method.
    ExportButton = button(tr("Export to PDF"), QStyle::SP_DialogSaveButton, central);
    BTMonitor = new TImageButton(tr("Folder Monitor"), central);
    ExportButton->setMinimumHeight(34);
    BTMonitor->setMinimumHeight(34);
    // The stretch pushes both buttons to the bottom of their cell, level with the foot of the
    // option tabs.
    actions->addStretch();
    actions->addWidget(ExportButton);
    actions->addWidget(BTMonitor);
    grid->addLayout(actions, 1, 1);
    // Row 2 spans both columns (one row, two columns).
    grid->addWidget(buildOutputRow(), 2, 0, 1, 2);
    // The columns share width 3:2, so a grid 1000 pixels wide gives about 600 to the list and 400
    // to the preview. Only row 0 grows when the window gets taller.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 1);
    setCentralWidget(central);

    // The pictures must exist before showMonitorPictures indexes ImageList1. Here it passes false,
    // which picks entry 0 (stopped) and entry 3 (stopped, under the mouse).
    ImageList1 = MakeMonitorPictures();
    showMonitorPictures(false);
    // QMainWindow::statusBar creates the bar on its first call, so the window has one from the
    // start.
    suiStatusBar1 = statusBar();
}

QWidget* TForm1::buildListPanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    JamFileList1 = new TJamFileList(panel);
    column->addWidget(JamFileList1);

    auto* row = new QHBoxLayout;
    suiImageButton7 = button(tr("Add File"), QStyle::SP_FileIcon, panel);
    BAddFolder = button(tr("Add Folder"), QStyle::SP_DirIcon, panel);
    suiImageButton1 = button(tr("Delete selection"), QStyle::SP_DialogDiscardButton, panel);
    suiImageButton5 = button(tr("Clear List"), QStyle::SP_TrashIcon, panel);
    // The buttons sit left to right: add file, add folder, delete selection, clear list.
    for (auto* each : {suiImageButton7, BAddFolder, suiImageButton1, suiImageButton5}) row->addWidget(each);
    column->addLayout(row);

    // The menu is popped up from connectControls when the list asks for a context menu. Its Delete
    // entry goes to the same slot as the delete button.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(tr("Delete"), this, &TForm1::DeleteSelection);
    PopupMenu1->addAction(tr("Select All"), this, &TForm1::SelectAll);
    return panel;
}

QWidget* TForm1::buildPreviewPanel() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    // Both labels share cell (0, 0) of one grid, so only one of them is visible at a time. The
    // thumbnail shows while idle, and Image1 shows the slide being converted. ExportAll and
    // setIdle swap the two.
    auto* frame = new QWidget(panel);
    auto* stack = new QGridLayout(frame);  // both pictures in the same place
    stack->setContentsMargins(0, 0, 0, 0);
    JamThumbnailImage1 = new QLabel(frame);
    Image1 = new QLabel(frame);
    for (QLabel* picture : {JamThumbnailImage1, Image1}) {
        picture->setAlignment(Qt::AlignCenter);
        picture->setFrameShape(QFrame::StyledPanel);
        picture->setMinimumSize(200, 150);
        // The Ignored policy keeps a large pixmap from widening the preview column, while the 200
        // x 150 minimum still holds.
        picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        stack->addWidget(picture, 0, 0);
    }
    // Only Image1 is stretched; the thumbnail keeps its own size and stays centred.
    Image1->setScaledContents(true);  // the slide is stretched over the preview
    Image1->hide();
    column->addWidget(frame, 1);
    ProgressBar1 = new QProgressBar(panel);
    // The range 0..1 with value 0 shows an empty bar. ShowSlide later sets the maximum to the
    // slide count, but never below 1, so the bar never gets a 0..0 range, which Qt draws as a busy
    // indicator.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);  // shown during a run
    // %v and %m are the bar's value and maximum, for example "3 of 12 slides". ExportAll turns the
    // text on, and setIdle turns it off again.
    ProgressBar1->setFormat(tr("%v of %m slides"));
    ProgressBar1->setMaximumHeight(16);
    column->addWidget(ProgressBar1);
    return panel;
}

QWidget* TForm1::buildOptionPages() {
    PageControl1 = new QTabWidget(this);

    auto* output = new QWidget(PageControl1);
    auto* outputForm = new QFormLayout(output);
    suiComboBox1 = new QComboBox(output);
    // CurrentOptions passes the combo's index on as qualityIndex, so the order of the items is
    // what counts.
    for (const char* item : kQualityItems) suiComboBox1->addItem(tr(item));
    CBAction = new QComboBox(output);
    // The default is index 1. CurrentOptions only checks whether the index equals 1 to set
    // openAfterConversion.
    CBAction->addItems({tr("None"), tr("Open PDF File")});
    CBAction->setCurrentIndex(1);
    CBSlideNote = checkBox(tr("Add Note"), true, output);
    CBToc = checkBox(tr("Add TOC"), false, output);
    CTagged = checkBox(tr("Tagged PDF"), false, output);
    CTagged->setToolTip(tr("A structure for screen readers: each slide read in order, with its title, text, "
                           "pictures, notes and links"));
    CVector = new QComboBox(output);
    // CurrentOptions maps index 0 to slide pictures, 1 to office vector pages and 2 to the
    // metafile player, so these three entries must keep their order.
    CVector->addItems({tr("Slide Pictures"), tr("Vector Pages"), tr("Vector Pages (Metafile Player)")});
    CVector->setToolTip(tr("Vector pages: slides as vector drawing with real, selectable text, as the office "
                           "suite draws them in its own PDF export, or played from each slide's metafile; "
                           "a slide that cannot be drawn so is placed as a picture"));
    outputForm->addRow(tr("Output Quality"), suiComboBox1);
    outputForm->addRow(tr("Slides"), CVector);
    outputForm->addRow(tr("After Conversion"), CBAction);
    auto* extras = new QHBoxLayout;
    extras->addWidget(CBSlideNote);
    extras->addWidget(CBToc);
    extras->addWidget(CTagged);
    outputForm->addRow(extras);
    PageControl1->addTab(output, tr("Output Setting"));

    auto* pdf = new QWidget(PageControl1);
    auto* pdfForm = new QFormLayout(pdf);
    EAuthor = new QLineEdit(pdf);
    ECreator = new QLineEdit(pdf);
    CFullScreen = checkBox(tr("Full Screen Mode"), false, pdf);
    CAnimation = checkBox(tr("Animation"), false, pdf);
    CToolBar = checkBox(tr("Hide Tool Bar"), false, pdf);
    pdfForm->addRow(tr("Author"), EAuthor);
    pdfForm->addRow(tr("Creator"), ECreator);
    auto* viewer = new QHBoxLayout;
    for (QCheckBox* box : {CFullScreen, CAnimation, CToolBar}) viewer->addWidget(box);
    pdfForm->addRow(viewer);
    PageControl1->addTab(pdf, tr("PDF Setting"));

    auto* encryption = new QWidget(PageControl1);
    auto* encryptionForm = new QFormLayout(encryption);
    CEncrypt = checkBox(tr("Encrypt PDF File"), false, encryption);
    EUPassword = new QLineEdit(encryption);
    EOPassword = new QLineEdit(encryption);
    // Both password fields are masked while the user types.
    for (QLineEdit* edit : {EUPassword, EOPassword}) edit->setEchoMode(QLineEdit::Password);
    CBEncryption = new QComboBox(encryption);
    // CurrentOptions picks kEncryptionWords by this combo's index, so it is the position of each
    // entry, not its text, that chooses the method. The default index 1 is the second entry.
    for (const char* method : {"RC4 40-bit", "RC4 128-bit", "AES 128-bit", "AES 256-bit"})
        CBEncryption->addItem(tr(method));
    CBEncryption->setCurrentIndex(1);
    CBEncryption->setToolTip(tr("AES 256-bit takes passwords in any script; the others only Western letters and signs"));
    // A row with only the checkbox spans the whole form.
    encryptionForm->addRow(CEncrypt);
    encryptionForm->addRow(tr("Method"), CBEncryption);
    encryptionForm->addRow(tr("User Password"), EUPassword);
    encryptionForm->addRow(tr("Owner Password"), EOPassword);
    PageControl1->addTab(encryption, tr("Encryption"));
    // Returns the tab widget itself, which is already stored in PageControl1.
    return PageControl1;
}

QWidget* TForm1::buildOutputRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    suiImageButton4 = button(tr("Select Directory"), QStyle::SP_DirOpenIcon, row);
    layout->addWidget(suiImageButton4);
    layout->addWidget(new QLabel(tr("Output Directory"), row));
    suiOutputDir = new QLabel(row);
    suiOutputDir->setFrameShape(QFrame::StyledPanel);
    // The framed label takes all the spare width (stretch 1), and the Ignored width keeps a long
    // folder path from widening the window.
    suiOutputDir->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(suiOutputDir, 1);
    return row;
}

// Every member used here is created in buildControls, which must have run first. The buttons and
// the list's own requests end in the same slots, so adding and deleting work the same from either
// place.
void TForm1::connectControls() {
    connect(suiImageButton7, &QPushButton::clicked, this, &TForm1::AddFileDialog);
    connect(BAddFolder, &QPushButton::clicked, this, &TForm1::AddFolderDialog);
    connect(suiImageButton1, &QPushButton::clicked, this, &TForm1::DeleteSelection);
    connect(suiImageButton5, &QPushButton::clicked, this, &TForm1::ClearList);
    connect(suiImageButton4, &QPushButton::clicked, this, &TForm1::SelectDirectoryDialog);
    connect(ExportButton, &QPushButton::clicked, this, &TForm1::ExportAll);
    connect(BTMonitor, &QPushButton::clicked, this, &TForm1::MonitorClick);
    connect(JamFileList1, &TJamFileList::addFileRequested, this, &TForm1::AddFileDialog);
    connect(JamFileList1, &TJamFileList::deleteSelectionRequested, this, &TForm1::DeleteSelection);
    // `at` is in the list viewport's coordinates and is mapped to screen coordinates for the
    // popup.
    connect(JamFileList1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(JamFileList1->viewport()->mapToGlobal(at)); });
    // Each change of selection asks showThumbnail for the selected entry's path. setIdle makes the
    // same call after a run.
    connect(JamFileList1, &QListWidget::itemSelectionChanged, this,
            [this] { showThumbnail(JamFileList1->SelectedPath()); });
    // Only these six controls set settingsChanged_. The PDF-page fields, the passwords, CEncrypt
    // and CBAction leave it alone.
    const auto changed = [this] { settingsChanged_ = true; };
    // clicked fires only on user clicks, not on setChecked, so code that sets the boxes leaves the
    // flag alone. currentIndexChanged, used below, also fires when code changes the index.
    connect(CBSlideNote, &QCheckBox::clicked, this, changed);
    connect(CBToc, &QCheckBox::clicked, this, changed);
    connect(CTagged, &QCheckBox::clicked, this, changed);
    connect(CVector, &QComboBox::currentIndexChanged, this, changed);
    connect(suiComboBox1, &QComboBox::currentIndexChanged, this, changed);
    connect(CBEncryption, &QComboBox::currentIndexChanged, this, changed);
}

}  // namespace slidemint
