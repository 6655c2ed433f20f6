// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui_test_support.hpp"

#include <QDir>

#include "tests/support/test_decks.hpp"

namespace slidemint {

// The callbacks capture this and read the answer fields only when called, so tests can change an
// answer after the window exists. In WindowFixture, fake is declared before window_, so it is
// destroyed after the window.
TGuiDialogs FakeDialogs::Dialogs() {
    TGuiDialogs dialogs;
    dialogs.OpenFiles = [this](QWidget*, const QString&, const QString& filter) {
        ++openDialogs;
        openFilters << filter;
        return filesToOpen;
    };
    dialogs.BrowseFolder = [this](QWidget*, const QString&, const QString& title) {
        folderTitles << title;
        return folderToChoose;
    };
    dialogs.ShowMessage = [this](QWidget*, const QString& text) { messages << text; };
    return dialogs;
}

WindowFixture::WindowFixture() { Reopen(); }

TForm1& WindowFixture::Window() { return *window_; }

// Closes any existing window first, so the old window writes its settings before the new one reads
// the same file.
TForm1& WindowFixture::Reopen() {
    Close();
    TForm1Services services;
    services.SettingsFile = SettingsFile().toStdString();
    // Turning thumbnails off and giving openDocument a body that does nothing keep the window from
    // starting office processes or opening finished PDFs.
    services.Thumbnails = false;
    services.Environment.openDocument = [](const std::string&) {};
    services.Dialogs = fake.Dialogs();
    window_ = std::make_unique<TForm1>(std::move(services));
    return *window_;
}

// close() lets the window run its close handling, which writes the settings, before reset destroys
// it; a second call does nothing because window_ is then null.
void WindowFixture::Close() {
    if (window_) window_->close();
    window_.reset();
}

QString TestDecks() { return QString::fromStdString(test_support::TestDeckFolder().string()); }

}  // namespace slidemint
