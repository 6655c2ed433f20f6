// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file as the window reads and writes it, and the flag that
// decides whether it is written.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <functional>

#include "app/gui/image_button.hpp"
#include "app/settings/ini_file.hpp"
#include "gui_test_support.hpp"

namespace slidemint {

// Checks when the window writes its settings file on close, and that a new window on the same file
// reads the values back.
class Form1SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Opening and closing a window with no change leaves no settings file in the fixture's folder.
    void firstStartWritesNothingUntilSomethingChanged() {
        WindowFixture fixture;
        fixture.Close();
        QVERIFY(!QFile::exists(fixture.SettingsFile()));
    }

    // Each case runs one action on a new window, then checks that SettingsChanged matches the
    // expected value and that the file exists after close exactly when the flag was set.
    void onlyTheFlaggedControlsMarkTheSettingsChanged() {
        struct Case {
            const char* what;
            std::function<void(TForm1&, FakeDialogs&)> act;
            bool changed;
        };
        // Cancelled folder dialogs still set the flag: folderToChoose stays empty, which the fake
        // returns as a cancel, yet those cases expect true. Of the controls listed, only the
        // viewer options leave the flag clear.
        const Case cases[] = {
            {"Select Directory, chosen",
             [](TForm1& w, FakeDialogs& d) { d.folderToChoose = "/srv/out"; QTest::mouseClick(w.suiImageButton4, Qt::LeftButton); }, true},
            {"Select Directory, cancelled",
             [](TForm1& w, FakeDialogs&) { QTest::mouseClick(w.suiImageButton4, Qt::LeftButton); }, true},
            {"Add Folder, cancelled", [](TForm1& w, FakeDialogs&) { QTest::mouseClick(w.BAddFolder, Qt::LeftButton); }, true},
            {"Add Note", [](TForm1& w, FakeDialogs&) { QTest::mouseClick(w.CBSlideNote, Qt::LeftButton); }, true},
            {"Add TOC", [](TForm1& w, FakeDialogs&) { QTest::mouseClick(w.CBToc, Qt::LeftButton); }, true},
            {"Tagged PDF", [](TForm1& w, FakeDialogs&) { QTest::mouseClick(w.CTagged, Qt::LeftButton); }, true},
            {"Slides", [](TForm1& w, FakeDialogs&) { w.CVector->setCurrentIndex(2); }, true},
            {"quality", [](TForm1& w, FakeDialogs&) { w.suiComboBox1->setCurrentIndex(2); }, true},
            {"encryption method", [](TForm1& w, FakeDialogs&) { w.CBEncryption->setCurrentIndex(3); }, true},
            {"viewer options only",
             [](TForm1& w, FakeDialogs&) {
                 // Clicking all three viewer check boxes leaves the flag unset, so closing writes
                 // no file.
                 for (QCheckBox* box : {w.CFullScreen, w.CAnimation, w.CToolBar}) QTest::mouseClick(box, Qt::LeftButton);
             }, false},
        };
        for (const Case& c : cases) {
            WindowFixture fixture;
            c.act(fixture.Window(), fixture.fake);
            // All cases run in one test function, so QVERIFY2 prints the case name to show which
            // one failed.
            QVERIFY2(fixture.Window().SettingsChanged() == c.changed, c.what);
            fixture.Close();
            QVERIFY2(QFile::exists(fixture.SettingsFile()) == c.changed, c.what);
        }
    }

    // Changes several options in one window, reopens on the same file, checks that each value
    // comes back and that the reopened window starts unchanged.
    void settingsSurviveARestart() {
        WindowFixture fixture;
        TForm1& first = fixture.Window();
        fixture.fake.folderToChoose = "/srv/slides";
        QTest::mouseClick(first.suiImageButton4, Qt::LeftButton);
        // The chosen folder is shown with a trailing slash added: "/srv/slides" becomes
        // "/srv/slides/".
        QCOMPARE(first.suiOutputDir->text(), QStringLiteral("/srv/slides/"));
        QCOMPARE(fixture.fake.folderTitles, QStringList{"Select Export Folder"});
        first.CBToc->setChecked(true);
        first.CBSlideNote->setChecked(false);
        first.CAnimation->setChecked(true);
        QVERIFY(!first.CTagged->isChecked());
        first.CTagged->setChecked(true);
        QCOMPARE(first.CVector->currentIndex(), 0);
        first.CVector->setCurrentIndex(2);
        first.suiComboBox1->setCurrentIndex(3);
        // The default encryption method reads "RC4 128-bit"; index 3 reads back as "AES 256-bit".
        QCOMPARE(first.CBEncryption->currentText(), QStringLiteral("RC4 128-bit"));
        first.CBEncryption->setCurrentIndex(3);

        // Reopen closes the first window, which writes the file, and destroys it, so first must
        // not be used after this line.
        TForm1& second = fixture.Reopen();
        QCOMPARE(second.ExportFolder(), std::string("/srv/slides/"));
        QCOMPARE(second.suiOutputDir->text(), QStringLiteral("/srv/slides/"));
        QVERIFY(second.CBToc->isChecked() && !second.CBSlideNote->isChecked() && second.CAnimation->isChecked());
        QCOMPARE(second.CVector->currentIndex(), 2);
        QVERIFY(second.CTagged->isChecked());
        QCOMPARE(second.suiComboBox1->currentIndex(), 3);
        QCOMPARE(second.CBEncryption->currentText(), QStringLiteral("AES 256-bit"));
        // Loading the settings does not count as a change.
        QVERIFY(!second.SettingsChanged());

        // A second save with the same folder: Select now holds it too.
        QTest::mouseClick(second.CBToc, Qt::LeftButton);
        // The click unchecked TOC, which had been restored as checked, so the file now stores Toc
        // as 0.
        fixture.Close();
        // The file is read directly to check section and key names; the defaults "" and -1 would
        // show that a key is missing.
        const TIniFile ini(fixture.SettingsFile().toStdString());
        QCOMPARE(ini.ReadString("Setting", "Select", ""), std::string("/srv/slides/"));
        QCOMPARE(ini.ReadString("Directory", "Export", ""), std::string("/srv/slides/"));
        QCOMPARE(ini.ReadInteger("Setting", "Toc", -1), 0);
    }

    // A Quality of 7 written into the file by hand makes the reopened window select no item (-1),
    // and CurrentOptions passes that -1 on unchanged.
    void aQualityOutOfRangeSelectsNoItem() {
        WindowFixture fixture;
        // Closing an untouched window writes nothing, so the TIniFile starts empty and only
        // Quality is written.
        fixture.Close();
        TIniFile ini(fixture.SettingsFile().toStdString());
        ini.WriteInteger("Setting", "Quality", 7);
        QVERIFY(ini.UpdateFile());
        TForm1& w = fixture.Reopen();
        QCOMPARE(w.suiComboBox1->currentIndex(), -1);
        QCOMPARE(w.CurrentOptions().qualityIndex, -1);
    }
};

// The test main owns the returned object and runs it.
QObject* makeForm1SettingsTest() { return new Form1SettingsTest; }

}  // namespace slidemint

#include "form1_settings_test.moc"
