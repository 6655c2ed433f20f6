// SPDX-License-Identifier: GPL-2.0-or-later
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace slidemint {
QObject* makeForm1ListTest();
QObject* makeForm1SettingsTest();
QObject* makeForm1ExportTest();
QObject* makeForm1WindowTest();
}  // namespace slidemint

int main(int argc, char** argv) {
    // Without a session's runtime folder Qt makes one in /tmp and leaves it
    // there; the tests get one of their own that goes with them.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication application(argc, argv);
    int failures = 0;
    for (auto make : {slidemint::makeForm1ListTest, slidemint::makeForm1SettingsTest, slidemint::makeForm1ExportTest,
                      slidemint::makeForm1WindowTest}) {
        const std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
