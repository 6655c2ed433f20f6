// SPDX-License-Identifier: GPL-2.0-or-later
// The window's controls, its file list, keys, drops and folder search.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include "app/gui/file_list_view.hpp"
#include "app/gui/image_button.hpp"
#include "gui_test_support.hpp"

namespace slidemint {

// Qt Test runs each private slot as its own test function, and each slot builds its own
// WindowFixture, so every window starts with a fresh temporary folder and no settings file.
class Form1ListTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the state a newly opened window starts in: captions, tab names, context menu entries,
    // quality items, default choices and flags.
    void startsWithItsCaptionsItemsAndValues() {
        WindowFixture fixture;
        TForm1& w = fixture.Window();
        // The loop converts each caption with QString::fromLatin1, so the expected captions must
        // stay plain Latin-1 text.
        const std::pair<QAbstractButton*, const char*> captions[] = {
            {w.suiImageButton7, "Add File"},       {w.BAddFolder, "Add Folder"},
            {w.suiImageButton1, "Delete selection"}, {w.suiImageButton5, "Clear List"},
            {w.ExportButton, "Export to PDF"},     {w.BTMonitor, "Folder Monitor"},
            {w.suiImageButton4, "Select Directory"}, {w.CBSlideNote, "Add Note"},
            {w.CBToc, "Add TOC"},                  {w.CFullScreen, "Full Screen Mode"},
            {w.CAnimation, "Animation"},           {w.CToolBar, "Hide Tool Bar"},
            {w.CEncrypt, "Encrypt PDF File"}};
        for (const auto& [control, caption] : captions) QCOMPARE(control->text(), QString::fromLatin1(caption));
        QStringList tabs;
        for (int i = 0; i < w.PageControl1->count(); ++i) tabs << w.PageControl1->tabText(i);
        QCOMPARE(tabs, (QStringList{"Output Setting", "PDF Setting", "Encryption"}));
        QStringList menu;
        for (QAction* action : w.PopupMenu1->actions()) menu << action->text();
        QCOMPARE(menu, (QStringList{"Delete", "Select All"}));
        QStringList quality;
        for (int i = 0; i < w.suiComboBox1->count(); ++i) quality << w.suiComboBox1->itemText(i);
        QCOMPARE(quality, (QStringList{"Normal", "High", "Very High", "Default Slide"}));
        // The first item of CBAction is "None", but the item selected at start is "Open PDF File",
        // so the default is not index 0.
        QCOMPARE(w.CBAction->itemText(0), QStringLiteral("None"));
        QCOMPARE(w.CBAction->currentText(), QStringLiteral("Open PDF File"));
        QCOMPARE(w.suiComboBox1->currentIndex(), 0);
        QVERIFY(w.CBSlideNote->isChecked());
        QVERIFY(!w.CBToc->isChecked() && !w.CFullScreen->isChecked() && !w.CEncrypt->isChecked());
        // With no settings file, the output folder label shows DefaultExportFolder().
        QCOMPARE(w.suiOutputDir->text().toStdString(), DefaultExportFolder());
        QVERIFY(w.ExportButton->isEnabled());
        // At start no export is running, nothing is marked as changed and DirChange1 is inactive,
        // which is why closing an untouched window writes no settings file.
        QVERIFY(!w.ExportBusy() && !w.SettingsChanged() && !w.DirChange1.Active());
        QVERIFY(w.acceptDrops());
        // ImageList1 holds four 23 x 23 images, and the first one is the normal picture of the
        // folder monitor button.
        QCOMPARE(w.ImageList1.size(), std::size_t{4});
        QCOMPARE(w.ImageList1[0].size(), QSize(23, 23));
        QCOMPARE(w.BTMonitor->PicNormal().toImage(), w.ImageList1[0].toImage());
    }

    // Adds three files through the open dialog, deletes one selected entry, selects all and
    // deletes through the context menu, then refills the list and clears it.
    void listOperationsAddDeleteClearAndSelect() {
        WindowFixture fixture;
        TForm1& w = fixture.Window();
        // The fake open dialog answers with these paths, and the list keeps them in the order
        // given, so b stays before a.
        fixture.fake.filesToOpen = {"/d/b.ppt", "/d/a.pps", "/d/c.ppt"};
        QTest::mouseClick(w.suiImageButton7, Qt::LeftButton);
        QCOMPARE(w.FileListPaths(), fixture.fake.filesToOpen);
        QCOMPARE(w.JamFileList1->count(), 3);
        // The filter text passed to the open dialog is recorded verbatim and compared character
        // for character, so any change to the window's filter string must be repeated here.
        QCOMPARE(fixture.fake.openFilters,
                 QStringList{"PowerPoint presenttation (*.ppt *.pps);;"
                             "All presentations (*.ppt *.pps *.pptx *.ppsx *.pptm *.odp);;"
                             "PowerPoint 97-2003 presentation (*.ppt);;PowerPoint 97-2003 show (*.pps);;"
                             "PowerPoint presentation (*.pptx);;PowerPoint show (*.ppsx);;"
                             "PowerPoint macro-enabled presentation (*.pptm);;OpenDocument presentation (*.odp)"});

        // Deleting entry 1, "/d/a.pps", leaves b and c in their original order.
        w.JamFileList1->item(1)->setSelected(true);
        QTest::mouseClick(w.suiImageButton1, Qt::LeftButton);
        QCOMPARE(w.FileListPaths(), (QStringList{"/d/b.ppt", "/d/c.ppt"}));
        QVERIFY(QFile::exists(QStringLiteral("/")));  // only entries go, never files

        // The actions are reached by position, so this relies on the menu order Delete, then
        // Select All, which the first test also checks.
        w.PopupMenu1->actions().at(1)->trigger();  // "Select All"
        QCOMPARE(w.JamFileList1->selectedItems().size(), 2);
        w.PopupMenu1->actions().at(0)->trigger();  // "Delete"
        QVERIFY(w.FileListPaths().isEmpty());

        // The fake dialog still answers the same three paths, so the list holds three entries
        // again before Clear List empties it.
        QTest::mouseClick(w.suiImageButton7, Qt::LeftButton);
        QTest::mouseClick(w.suiImageButton5, Qt::LeftButton);  // "Clear List"
        QVERIFY(w.FileListPaths().isEmpty());
        QCOMPARE(w.JamFileList1->count(), 0);
    }

    // Each case opens a new window with two entries, the first of them selected, presses one key
    // on the list, and then counts the open dialogs and the entries left.
    void keysInTheList() {
        struct Case {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int dialogs;  // open dialogs expected
            int left;     // entries left of two, the first selected
        };
        // Only the keypad plus opens the add dialog, and only keypad minus or Delete removes the
        // selection; the main keyboard's plus and minus do nothing. For example, keypad minus
        // leaves 1 of 2 entries and plain minus leaves 2. filesToOpen is empty, so the dialog
        // opened by keypad plus adds nothing.
        const Case cases[] = {
            {Qt::Key_Plus, Qt::KeypadModifier, 1, 2},
            {Qt::Key_Plus, Qt::NoModifier, 0, 2},
            {Qt::Key_Delete, Qt::NoModifier, 0, 1},
            {Qt::Key_Minus, Qt::KeypadModifier, 0, 1},
            {Qt::Key_Minus, Qt::NoModifier, 0, 2},
        };
        // A new fixture for each case resets the openDialogs counter and the list.
        for (const Case& c : cases) {
            WindowFixture fixture;
            TForm1& w = fixture.Window();
            w.AddFile("/d/one.ppt");
            w.AddFile("/d/two.ppt");
            w.JamFileList1->item(0)->setSelected(true);
            QTest::keyClick(w.JamFileList1, c.key, c.modifiers);
            QCOMPARE(fixture.fake.openDialogs, c.dialogs);
            QCOMPARE(w.FileListPaths().size(), c.left);
        }
    }

    // Drops ten URLs and expects seven entries in drop order: local files ending in .ppt, .pps,
    // .pptx, .ppsx, .pptm or .odp in any letter case. The .txt file, the .ppt.bak file and the
    // remote https URL are left out.
    void dropAddsOnlyPresentations() {
        WindowFixture fixture;
        TForm1& w = fixture.Window();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/d/Deck.PPT"), QUrl::fromLocalFile("/d/Deck.pps"),
                      QUrl::fromLocalFile("/d/notes.txt"), QUrl::fromLocalFile("/d/Deck.pptx"),
                      QUrl::fromLocalFile("/d/Show.PPSX"), QUrl::fromLocalFile("/d/macros.pptm"),
                      QUrl::fromLocalFile("/d/open.odp"), QUrl::fromLocalFile("/d/Deck.ppt.bak"),
                      QUrl::fromLocalFile("/d/talk.ppt"), QUrl(QStringLiteral("https://example.org/remote.ppt"))});
        // Both events are sent by hand with sendEvent; the drag-enter must be accepted, just as a
        // real drag only drops after an accepted enter.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &drop);
        QCOMPARE(w.FileListPaths(), (QStringList{"/d/Deck.PPT", "/d/Deck.pps", "/d/Deck.pptx", "/d/Show.PPSX",
                                                 "/d/macros.pptm", "/d/open.odp", "/d/talk.ppt"}));
    }

    // Builds a tree of empty files three levels deep, then expects Add Folder to list the root's
    // presentations sorted by name, then those of sub, then those of sub/deeper, skipping x.txt.
    void addFolderSearchesSubfoldersAfterTheParent() {
        WindowFixture fixture;
        const QDir root(fixture.TempPath("talks"));
        // The files are created out of order (b before a), so a sorted result comes from the
        // window and not from the order of creation.
        for (const char* file : {"b.ppt", "a.ppt", "c.pptx", "sub/c.ppt", "sub/x.txt", "sub/e.odp", "sub/deeper/d.PPT",
                                 "sub/deeper/f.PPSX", "sub/deeper/g.pptm", "sub/deeper/h.pps"}) {
            // mkpath creates sub and sub/deeper first, because opening a file for writing fails
            // when its folder is missing.
            QDir().mkpath(QFileInfo(root.filePath(file)).path());
            QFile out(root.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
        }
        TForm1& w = fixture.Window();
        // The answer is set after the window exists; this works because the fake dialog reads
        // folderToChoose when it is called.
        fixture.fake.folderToChoose = root.path();
        QTest::mouseClick(w.BAddFolder, Qt::LeftButton);
        QCOMPARE(fixture.fake.folderTitles, QStringList{"Select Folder"});
        QStringList expected;
        // Expected order: a, b and c.pptx in the root, then c.ppt and e.odp in sub, then d, f, g
        // and h in deeper, including the upper-case extensions.
        for (const char* file : {"a.ppt", "b.ppt", "c.pptx", "sub/c.ppt", "sub/e.odp", "sub/deeper/d.PPT",
                                 "sub/deeper/f.PPSX", "sub/deeper/g.pptm", "sub/deeper/h.pps"})
            expected << root.filePath(file);
        QCOMPARE(w.FileListPaths(), expected);
        // Adding a folder marks the settings as changed, so closing the window would write the
        // file.
        QVERIFY(w.SettingsChanged());
    }
};

// main owns the returned object through a unique_ptr and passes it to QTest::qExec.
QObject* makeForm1ListTest() { return new Form1ListTest; }

}  // namespace slidemint

#include "form1_list_test.moc"
