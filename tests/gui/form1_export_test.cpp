// SPDX-License-Identifier: GPL-2.0-or-later
// Export runs from the window through the office suite, and the folder watch.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include "app/gui/file_list_view.hpp"
#include "app/gui/image_button.hpp"
#include "gui_test_support.hpp"
#include "tests/support/demo_decks.hpp"

namespace slidemint {
namespace {

// A deck in the test deck folder that the failing-deck test expects the export to reject.
const char* const kBrokenDeck = "clusterfuzz-testcase-minimized-POIHSLFFuzzer-6614960949821440.ppt";

// The demo deck in every format, or an empty text.
QString demoDecks() {
    // Empty when soffice is not on the path, so that callers skip; otherwise the folder of the
    // demo decks.
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) return {};
    return QString::fromStdString(test_support::DemoDeckFolder().string());
}

QString demoDeck(const QString& folder, const std::string& extension) {
    // Each demo deck is named slidemint-demo plus its extension, e.g. slidemint-demo.odp.
    return QDir(folder).filePath(QString::fromStdString("slidemint-demo" + extension));
}

// "deckpptx.pptx" for ".pptx": a name of its own for each format.
QString deckName(const std::string& extension) {
    // The extension is both the name's tail and its type, so every format yields a PDF of its own,
    // such as deckpptx.pdf or deckodp.pdf.
    return QString::fromStdString("deck" + extension.substr(1) + extension);
}

QString qpdf(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("qpdf"), arguments);
    // Waits up to 60 seconds. If qpdf cannot run, the output is empty and every check on it fails.
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Three pages with the demo deck's titles as outline entries, read back with qpdf.
bool isDemoDeckPdf(const QString& pdf) {
    // The page count must be exactly 3, and then each demo title must appear as a "title" entry in
    // qpdf's JSON listing of the outlines.
    if (qpdf({QStringLiteral("--show-npages"), pdf}).trimmed() != QStringLiteral("3")) return false;
    const QString outlines = qpdf({QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pdf});
    for (const std::string& title : test_support::DemoDeckTitles())
        if (!outlines.contains(QString::fromStdString("\"title\": \"" + title + "\""))) return false;
    return true;
}

}  // namespace

class Form1ExportTest : public QObject {
    Q_OBJECT

private:
    bool canConvert(QString& decks) {
        // decks is filled even when soffice is missing; the caller then skips.
        decks = TestDecks();
        return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
    }
    // A window writing into its own output folder, recording every status text.
    void prepare(WindowFixture& fixture, QStringList& statuses) {
        TForm1& w = fixture.Window();
        // The fake's folder answer is out while suiImageButton4 is clicked, and out is where the
        // PDFs are later looked for.
        fixture.fake.folderToChoose = fixture.TempPath("out");
        QTest::mouseClick(w.suiImageButton4, Qt::LeftButton);
        w.CBAction->setCurrentIndex(0);
        // Empty messages are skipped, since clearing the status bar also emits messageChanged.
        connect(w.suiStatusBar1, &QStatusBar::messageChanged, this, [&statuses](const QString& text) {
            if (!text.isEmpty()) statuses << text;
        });
    }

private slots:
    void anEmptyListDoesNothing() {
        WindowFixture fixture;
        QStringList statuses;
        prepare(fixture, statuses);
        QTest::mouseClick(fixture.Window().ExportButton, Qt::LeftButton);
        // With no files, export neither starts nor reports, and the output folder is not even
        // created.
        QVERIFY(!fixture.Window().ExportBusy());
        QVERIFY(statuses.isEmpty());
        QVERIFY(!QDir(fixture.TempPath("out")).exists());
    }

    void taggedPdfIsRefusedWithTheMetafilePlayer() {
        WindowFixture fixture;
        QStringList statuses;
        prepare(fixture, statuses);
        TForm1& w = fixture.Window();
        QFile deck(fixture.TempPath("deck.ppt"));
        QVERIFY(deck.open(QIODevice::WriteOnly));
        deck.close();
        w.AddFile(deck.fileName());
        w.CTagged->setChecked(true);
        // With tagging on and CVector at index 2, export is refused before it starts: one message,
        // no busy state, and the deck stays in the list.
        w.CVector->setCurrentIndex(2);
        QTest::mouseClick(w.ExportButton, Qt::LeftButton);
        QVERIFY(!w.ExportBusy());
        QCOMPARE(fixture.fake.messages.size(), 1);
        QVERIFY(fixture.fake.messages.front().startsWith("Tagged PDF: a tagged PDF cannot be made through the metafile"));
        QCOMPARE(w.FileListPaths().size(), 1);
    }

    void twoDecksAreConvertedWithTheirStatusTextsInOrder() {
        QString decks;
        if (!canConvert(decks)) QSKIP("needs soffice");
        WindowFixture fixture;
        QStringList statuses;
        prepare(fixture, statuses);
        TForm1& w = fixture.Window();
        // SampleShow.ppt has two slides and empty.ppt one, as the status texts below show.
        const QString first = QDir(decks).filePath("SampleShow.ppt");
        const QString second = QDir(decks).filePath("empty.ppt");
        w.AddFile(first);
        w.AddFile(second);
        QSignalSpy finished(&w, &TForm1::exportFinished);
        QTest::mouseClick(w.ExportButton, Qt::LeftButton);
        // The run goes on after the click returns: the window is busy, the button is disabled and
        // Image1 is shown in place of the thumbnail until exportFinished.
        QVERIFY(w.ExportBusy());
        QVERIFY(!w.ExportButton->isEnabled());
        QVERIFY(w.Image1->isVisibleTo(&w) && !w.JamThumbnailImage1->isVisibleTo(&w));
        QVERIFY(finished.wait(240000));

        const QString out1 = fixture.TempPath("out/SampleShow.pdf");
        const QString out2 = fixture.TempPath("out/empty.pdf");
        const QStringList expected = {
            "Files " + out1 + " Total 2 slides.", "Process file " + first + " images 1 of 2",
            "Process file " + first + " images 2 of 2", "Export Complete : " + out1,
            "Files " + out2 + " Total 1 slides.", "Process file " + second + " images 1 of 1",
            "Export Complete : " + out2, "Complete Export File " + out2};
        // Only the tail is compared, as earlier texts may come before the run. Each deck gets a
        // slide total, one line per slide and a completion line, and the run ends naming the last
        // PDF.
        QCOMPARE(statuses.mid(statuses.size() - expected.size()), expected);
        QVERIFY(QFile::exists(out1) && QFile::exists(out2));
        // The lists are polled because they may empty only after exportFinished.
        QTRY_VERIFY(w.FileListPaths().isEmpty());
        QTRY_COMPARE(w.JamFileList1->count(), 0);
        QVERIFY(!w.ExportBusy() && w.ExportButton->isEnabled());
        // After the run, the thumbnail is back and Image1 is hidden.
        QVERIFY(!w.Image1->isVisibleTo(&w) && w.JamThumbnailImage1->isVisibleTo(&w));
        QVERIFY(fixture.fake.messages.isEmpty());
    }

    void aFailingDeckEndsTheRunAndLeavesTheWindowIdle() {
        QString decks;
        if (!canConvert(decks)) QSKIP("needs soffice");
        WindowFixture fixture;
        QStringList statuses;
        prepare(fixture, statuses);
        TForm1& w = fixture.Window();
        const QString broken = QDir(decks).filePath(kBrokenDeck);
        const QString rest1 = QDir(decks).filePath("empty.ppt");
        const QString rest2 = QDir(decks).filePath("bullets.ppt");
        for (const QString& deck : {broken, rest1, rest2}) w.AddFile(deck);
        QSignalSpy finished(&w, &TForm1::exportFinished);
        QTest::mouseClick(w.ExportButton, Qt::LeftButton);
        QVERIFY(finished.wait(240000));

        // The broken deck ends the run. It leaves the list, the two decks after it stay
        // unconverted, and one message and the status text name it.
        QTRY_COMPARE(w.FileListPaths(), (QStringList{rest1, rest2}));
        QVERIFY(!w.ExportBusy() && w.ExportButton->isEnabled());
        QVERIFY(!w.Image1->isVisibleTo(&w));
        QCOMPARE(fixture.fake.messages.size(), 1);
        QVERIFY2(fixture.fake.messages[0].contains(broken), qPrintable(fixture.fake.messages[0]));
        QVERIFY(w.StatusText().contains(broken));
        QVERIFY(!QFile::exists(fixture.TempPath("out/empty.pdf")));
    }

    void theFolderWatchConvertsNewPresentations() {
        QString decks;
        if (!canConvert(decks)) QSKIP("needs soffice");
        WindowFixture fixture;
        QStringList statuses;
        prepare(fixture, statuses);
        TForm1& w = fixture.Window();
        const QString watched = fixture.TempPath("watched");
        QVERIFY(QDir().mkpath(watched));
        fixture.fake.folderToChoose = watched;
        // With folderToChoose set to watched, this click starts the watch there. ImageList1[1]
        // marks the button while watching and ImageList1[0] once stopped.
        QTest::mouseClick(w.BTMonitor, Qt::LeftButton);
        QVERIFY(w.DirChange1.Active());
        QCOMPARE(w.StatusText(), "Start Monitor : " + watched + "/");
        QCOMPARE(w.BTMonitor->PicNormal().toImage(), w.ImageList1[1].toImage());

        QSignalSpy finished(&w, &TForm1::exportFinished);
        QVERIFY(QFile::copy(QDir(decks).filePath("empty.ppt"), watched + "/New.PPT"));
        QVERIFY(QFile::copy(QDir(decks).filePath("empty.ppt"), watched + "/ignored.ppt.txt"));
        // Only New.PPT, a presentation in upper case, is converted; the .ppt.txt copy is ignored.
        QVERIFY(finished.wait(240000));
        // The PDF is polled, as it may be in place only after exportFinished.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fixture.TempPath("out/New.pdf")), 10000);
        QVERIFY(!QFile::exists(fixture.TempPath("out/ignored.pdf")));

        QTest::mouseClick(w.BTMonitor, Qt::LeftButton);
        QVERIFY(!w.DirChange1.Active());
        QCOMPARE(w.StatusText(), QStringLiteral("Stop Monitor"));
        QCOMPARE(w.BTMonitor->PicNormal().toImage(), w.ImageList1[0].toImage());
    }

    void theFolderSearchTakesEveryFormatAndNumbersAClash() {
        const QString demo = demoDecks();
        if (demo.isEmpty()) QSKIP("needs the demo deck in every format (made at build time) and soffice");
        WindowFixture fixture;
        QStringList statuses;
        prepare(fixture, statuses);
        TForm1& w = fixture.Window();
        const QDir talks(fixture.TempPath("talks"));
        QVERIFY(QDir().mkpath(talks.filePath("sub")));
        for (const std::string& extension : test_support::DemoDeckExtensions())
            QVERIFY(QFile::copy(demoDeck(demo, extension), talks.filePath(deckName(extension))));
        QVERIFY(QFile::copy(demoDeck(demo, ".pptx"), talks.filePath("sub/deckodp.pptx")));
        QVERIFY(QFile::copy(demoDeck(demo, ".odp"), talks.filePath("sub/deckodp.odt")));  // not a presentation
        fixture.fake.folderToChoose = talks.path();
        QTest::mouseClick(w.BAddFolder, Qt::LeftButton);
        // Seven decks are listed, from the top folder and sub alike; sub/deckodp.odt is not among
        // them.
        QCOMPARE(w.FileListPaths().size(), 7);
        // With CBToc checked, each PDF must carry the demo titles as outline entries.
        w.CBToc->setChecked(true);
        QSignalSpy finished(&w, &TForm1::exportFinished);
        QTest::mouseClick(w.ExportButton, Qt::LeftButton);
        QVERIFY(finished.wait(300000));

        QVERIFY(fixture.fake.messages.isEmpty());
        // sub/deckodp.pptx and the top-level deckodp.odp share a base name, so one of them is
        // written as deckodp (2).pdf in the single output folder.
        QStringList pdfs = {QStringLiteral("deckodp (2).pdf")};
        for (const std::string& extension : test_support::DemoDeckExtensions())
            pdfs << QString::fromStdString("deck" + extension.substr(1) + ".pdf");
        for (const QString& pdf : pdfs) QVERIFY2(isDemoDeckPdf(fixture.TempPath("out/" + pdf)), qPrintable(pdf));
        // One PDF per listed deck, and no other files.
        QCOMPARE(QDir(fixture.TempPath("out")).entryList(QDir::Files).size(), pdfs.size());
        QVERIFY(statuses.contains("Export Complete : " + fixture.TempPath("out/deckodp (2).pdf")));
    }

    void theFolderWatchTakesEveryFormatAndNumbersAClash() {
        const QString demo = demoDecks();
        if (demo.isEmpty()) QSKIP("needs the demo deck in every format (made at build time) and soffice");
        WindowFixture fixture;
        QStringList statuses;
        prepare(fixture, statuses);
        TForm1& w = fixture.Window();
        w.CBToc->setChecked(true);
        const QString watched = fixture.TempPath("watched");
        QVERIFY(QDir().mkpath(watched));
        // StartMonitor is called directly, with no folder dialog.
        w.StartMonitor(watched);
        QVERIFY(w.DirChange1.Active());
        for (const std::string& extension : test_support::DemoDeckExtensions())
            QVERIFY(QFile::copy(demoDeck(demo, extension), watched + "/" + deckName(extension)));
        for (const std::string& extension : test_support::DemoDeckExtensions()) {
            const QString pdf = fixture.TempPath(QString::fromStdString("out/deck" + extension.substr(1) + ".pdf"));
            // Waits up to 300 seconds for each PDF's completion text.
            QTRY_VERIFY_WITH_TIMEOUT(statuses.contains("Export Complete : " + pdf), 300000);
            QVERIFY2(isDemoDeckPdf(pdf), qPrintable(pdf));
        }
        // A later deck of the same base name gets a numbered PDF; the first one stays.
        QVERIFY(QFile::copy(demoDeck(demo, ".odp"), watched + "/deckppt.odp"));
        const QString numbered = fixture.TempPath("out/deckppt (2).pdf");
        QTRY_VERIFY_WITH_TIMEOUT(statuses.contains("Export Complete : " + numbered), 300000);
        QVERIFY(isDemoDeckPdf(numbered));
        QVERIFY(isDemoDeckPdf(fixture.TempPath("out/deckppt.pdf")));
        QVERIFY(fixture.fake.messages.isEmpty());
        w.StopMonitor();
        // After the watch stops, the test waits until any export still running is over.
        QTRY_VERIFY_WITH_TIMEOUT(!w.ExportBusy(), 60000);
    }

    void aWatchFolderThatGoesAwayStopsTheWatch() {
        WindowFixture fixture;
        TForm1& w = fixture.Window();
        const QString watched = fixture.TempPath("gone");
        w.StartMonitor(watched);  // does not exist yet
        // Starting on a missing folder fails: there is no watch, the path is in the status text,
        // and the button shows the idle image.
        QVERIFY(!w.DirChange1.Active());
        QVERIFY(w.StatusText().contains(watched));
        QCOMPARE(w.BTMonitor->PicNormal().toImage(), w.ImageList1[0].toImage());

        QVERIFY(QDir().mkpath(watched));
        w.StartMonitor(watched);
        QVERIFY(w.DirChange1.Active());
        QVERIFY(QDir(watched).removeRecursively());
        // Removing the watched folder ends the watch by itself, and the status text then says
        // stopped.
        QTRY_VERIFY(!w.DirChange1.Active());
        QVERIFY(w.StatusText().contains(QStringLiteral("stopped")));
        QCOMPARE(w.BTMonitor->PicNormal().toImage(), w.ImageList1[0].toImage());
    }
};

// Returns a new test object with no parent; the caller owns it.
QObject* makeForm1ExportTest() { return new Form1ExportTest; }

}  // namespace slidemint

#include "form1_export_test.moc"
