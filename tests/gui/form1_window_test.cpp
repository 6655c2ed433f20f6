// SPDX-License-Identifier: GPL-2.0-or-later
// The window itself: its title, icon and size, and the pages it writes,
// which are those of the command line whatever the display.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <string>

#include "app/gui/image_button.hpp"
#include "gui_test_support.hpp"
#include "platform/system_environment.hpp"
#include "tests/support/demo_decks.hpp"
#include "tests/support/pdf_tools.hpp"

namespace slidemint {
namespace {

// The first page's size in points, as "480 x 360", or pdfinfo's complaint.
QString pageSize(const QString& pdf) {
    const auto info = pdf_tools::ReadPdfInfo(pdf.toStdString());
    if (!info.ok || info.sizes.empty()) return QString::fromStdString("no page: " + info.raw);
    return QStringLiteral("%1 x %2").arg(info.sizes[0].width).arg(info.sizes[0].height);
}

// Converts deck with the command line, as the user would type the window's
// name of the size, into folder; its exit code and output.
std::pair<int, QString> convertWithTheCommandLine(const QString& deck, const QString& quality, const QString& folder,
                                                   const QString& scratch) {
    QProcess slidemint;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch);
    // UNO keeps its type objects for the life of the process (not a leak of ours).
    QFile suppressions(QDir(scratch).filePath(QStringLiteral("lsan.supp")));
    if (suppressions.open(QIODevice::WriteOnly)) suppressions.write("leak:cppu_detail_getUnoType\n");
    suppressions.close();
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       QStringLiteral("print_suppressions=0:suppressions=") + suppressions.fileName());
    slidemint.setProcessEnvironment(environment);
    slidemint.setProcessChannelMode(QProcess::MergedChannels);
    slidemint.start(QStringLiteral(SLIDEMINT_CLI_BINARY),
                    {QStringLiteral("convert"), QStringLiteral("-q"), quality, QStringLiteral("-o"), folder, deck});
    slidemint.waitForFinished(300000);
    suppressions.remove();
    return {slidemint.exitCode(), QString::fromUtf8(slidemint.readAll())};
}

}  // namespace

class Form1WindowTest : public QObject {
    Q_OBJECT

private slots:
    void itsTitleNamesTheProgramAndItsVersionOnce() {
        WindowFixture fixture;
        TForm1& w = fixture.Window();
        QCOMPARE(w.windowTitle(), QStringLiteral("Slidemint " SLIDEMINT_VERSION));
        QCOMPARE(w.windowTitle().count(QStringLiteral("Slidemint")), 1);
        QVERIFY(!w.windowIcon().isNull());
        QVERIFY(!w.windowIcon().pixmap(64, 64).isNull());
    }

    // Opens at its designed size, grows and maximises, and shrinks no
    // further than its controls need.
    void itCanBeResizedAndMaximised() {
        WindowFixture fixture;
        TForm1& w = fixture.Window();
        QCOMPARE(w.size(), QSize(613, 378).expandedTo(w.minimumSize()));
        QVERIFY(w.windowType() == Qt::Window);
        // Fits a 640 x 480 screen, and keeps the controls readable.
        QVERIFY(w.minimumSize().width() <= 640 && w.minimumSize().height() <= 400);
        QVERIFY(w.minimumSize().width() >= 400 && w.minimumSize().height() >= 250);
        QCOMPARE(w.minimumSize(), w.minimumSizeHint());
        QCOMPARE(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

        w.show();
        w.resize(1000, 700);
        QTRY_COMPARE(w.size(), QSize(1000, 700));
        w.resize(100, 100);
        QTRY_COMPARE(w.size(), w.minimumSize());
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
    }

    // On a display of 100 pixels per inch (as the environment says to both
    // programs) the window writes the command line's pages, at 96 pixels per
    // inch, for every size of the quality choice.
    void everySizeGivesTheCommandLinesPage() {
        const QString decks = QString::fromStdString(test_support::DemoDeckFolder().string());
        if (decks.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("needs the demo deck (made at build time) and soffice");
        const QString deck = QDir(decks).filePath(QStringLiteral("slidemint-demo.pptx"));
        qputenv("SLIDEMINT_SCREEN_PPI", "100");
        const auto restore = qScopeGuard([] { qunsetenv("SLIDEMINT_SCREEN_PPI"); });
        SystemEnvironment::current().setScreenPPI(100);

        WindowFixture fixture;
        TForm1& w = fixture.Window();
        w.CBAction->setCurrentIndex(0);
        const QString scratch = fixture.TempPath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(scratch));
        // The demo deck's slides are 720 x 540 points: "Default Slide" takes them as pixels.
        const QStringList expected = {QStringLiteral("480 x 360"), QStringLiteral("600 x 450"),
                                      QStringLiteral("768 x 576"), QStringLiteral("540 x 405")};
        for (int index = 0; index < expected.size(); ++index) {
            const QString item = w.suiComboBox1->itemText(index);
            const QString windowFolder = fixture.TempPath(QStringLiteral("window-%1").arg(index));
            fixture.fake.folderToChoose = windowFolder;
            QTest::mouseClick(w.suiImageButton4, Qt::LeftButton);
            w.suiComboBox1->setCurrentIndex(index);
            w.AddFile(deck);
            QSignalSpy finished(&w, &TForm1::exportFinished);
            QTest::mouseClick(w.ExportButton, Qt::LeftButton);
            QVERIFY(finished.wait(300000));
            QVERIFY2(fixture.fake.messages.isEmpty(), qPrintable(fixture.fake.messages.join('\n')));

            const QString cliFolder = fixture.TempPath(QStringLiteral("cli-%1").arg(index));
            const auto [exitCode, output] = convertWithTheCommandLine(deck, item.toUpper(), cliFolder, scratch);
            QVERIFY2(exitCode == 0, qPrintable(output));

            const QString fromWindow = pageSize(windowFolder + QStringLiteral("/slidemint-demo.pdf"));
            const QString fromCommandLine = pageSize(cliFolder + QStringLiteral("/slidemint-demo.pdf"));
            QCOMPARE(fromWindow, fromCommandLine);
            QCOMPARE(fromWindow, expected[index]);
        }
    }
};

QObject* makeForm1WindowTest() { return new Form1WindowTest; }

}  // namespace slidemint

#include "form1_window_test.moc"
