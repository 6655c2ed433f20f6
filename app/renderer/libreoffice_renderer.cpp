// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/libreoffice_renderer.hpp"

#include "app/renderer/libreoffice_presentation.hpp"
#include "app/renderer/office_session.hpp"

#ifndef SLIDEMINT_OFFICE_PROGRAM_DIR
// The office program folder can be set when building; this folder is used only when it is not.
#define SLIDEMINT_OFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

namespace slidemint {

std::filesystem::path LibreOfficeOptions::defaultOfficeProgram() {
    return std::filesystem::path(SLIDEMINT_OFFICE_PROGRAM_DIR) / "soffice.bin";
}

// The options go into one shared session. Every presentation opened here gets a share of it, and
// so does each of its slides.
LibreOfficeRenderer::LibreOfficeRenderer(LibreOfficeOptions options)
    : session_(std::make_shared<OfficeSession>(std::move(options.officeProgram), options.timeLimit,
                                               options.startLimit)) {}

// Stopping here ends the session's office when the renderer goes, though opened presentations and
// slides may still hold the shared session object.
LibreOfficeRenderer::~LibreOfficeRenderer() { quit(); }

std::unique_ptr<Presentation> LibreOfficeRenderer::open(const std::filesystem::path& file) {
    // Loading is left to openPresentation, which runs in this renderer's session, so all files
    // share one office.
    return openPresentation(session_, file);
}

void LibreOfficeRenderer::quit() { session_->stop(); }

void LibreOfficeRenderer::start() { session_->ensureRunning(""); }

bool LibreOfficeRenderer::running() const { return session_->running(); }

void LibreOfficeRenderer::abort() { session_->abort(); }

std::chrono::milliseconds LibreOfficeRenderer::timeLimit() const { return session_->timeLimit(); }

void LibreOfficeRenderer::setTimeLimit(std::chrono::milliseconds limit) { session_->setTimeLimit(limit); }

pid_t LibreOfficeRenderer::officeProcessGroup() const { return session_->processGroup(); }

}  // namespace slidemint
