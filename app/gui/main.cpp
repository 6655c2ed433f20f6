// SPDX-License-Identifier: GPL-2.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstring>

#include "app/gui/application_identity.hpp"
#include "app/gui/file_list_view.hpp"
#include "app/gui/form1.hpp"

namespace {

struct WindowOptions {
    QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                  QStringLiteral("Save a picture of the window to <file> and quit."),
                                  QStringLiteral("file")};
};

void Describe(QCommandLineParser& parser, const WindowOptions& options) {
    parser.setApplicationDescription(
        QStringLiteral("Slidemint converts presentations (.ppt, .pps, .pptx, .ppsx, .pptm, .odp) into PDF "
                       "documents, one page per slide, rendered by LibreOffice Impress."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.screenshot);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Presentations to put in the list."),
                                 QStringLiteral("[FILE...]"));
}

// True when the command line only asks for the help or the version text.
bool AsksForTextOnly(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--") == 0) return false;
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[k], option) == 0) return true;
    }
    return false;
}

// Prints the help or the version text and exits 0; needs no display.
[[noreturn]] void PrintTextAndExit(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    WindowOptions options;
    Describe(parser, options);
    parser.parse(QCoreApplication::arguments());  // other words wait for the window
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    parser.showHelp(0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Slidemint"));
    QCoreApplication::setApplicationVersion(slidemint::ApplicationVersion());
    if (AsksForTextOnly(argc, argv)) PrintTextAndExit(argc, argv);

    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("slidemint"));
    QApplication::setWindowIcon(slidemint::ApplicationIcon());

    QCommandLineParser parser;
    WindowOptions options;
    Describe(parser, options);
    parser.process(application);

    slidemint::TForm1 window;
    // The list holds full paths, as the dialogs and file managers give them.
    for (const QString& file : parser.positionalArguments()) window.AddFile(QFileInfo(file).absoluteFilePath());
    window.show();
    if (parser.isSet(options.screenshot)) {
        // The picture is taken once the first entry's thumbnail is on show
        // (or after a while without one).
        const auto take = [&] {
            QApplication::exit(window.SaveScreenshot(parser.value(options.screenshot)) ? 0 : 1);
        };
        QObject::connect(&window, &slidemint::TForm1::thumbnailShown, &window,
                         [take] { QTimer::singleShot(200, take); });
        QTimer::singleShot(parser.positionalArguments().isEmpty() ? 500 : 60000, &window, take);
        if (window.JamFileList1->count() > 0) window.JamFileList1->setCurrentRow(0);
    }
    return application.exec();
}
