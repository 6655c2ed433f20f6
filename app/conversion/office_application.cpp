// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/office_application.hpp"

#include "app/renderer/presentation_renderer.hpp"

namespace slidemint {

OfficeApplication::OfficeApplication(RendererFactory factory) : factory_(std::move(factory)) {}

OfficeApplication::~OfficeApplication() { Shutdown(); }

PresentationRenderer& OfficeApplication::Start() {
    std::lock_guard lock(mutex_);
    if (renderers_.empty()) renderers_.push_back(factory_());
    return *renderers_.front();
}

std::vector<PresentationRenderer*> OfficeApplication::Helpers(int count) {
    Start();
    std::lock_guard lock(mutex_);
    while (static_cast<int>(renderers_.size()) < count + 1) renderers_.push_back(factory_());
    std::vector<PresentationRenderer*> helpers;
    for (int k = 1; k <= count; ++k) helpers.push_back(renderers_[static_cast<std::size_t>(k)].get());
    return helpers;
}

void OfficeApplication::Quit() {
    // The application is released here; its process is kept so that the
    // next job does not pay for a new start.
}

void OfficeApplication::Shutdown() {
    // Renderers live as long as this object, so the list can be let go of
    // while they quit: an Abort meanwhile is not held up.
    std::vector<PresentationRenderer*> renderers;
    {
        std::lock_guard lock(mutex_);
        for (auto& renderer : renderers_) renderers.push_back(renderer.get());
    }
    for (PresentationRenderer* renderer : renderers) renderer->quit();
}

void OfficeApplication::Abort() {
    std::lock_guard lock(mutex_);
    for (auto& renderer : renderers_) renderer->abort();
}

int OfficeApplication::RunningProcesses() const {
    std::lock_guard lock(mutex_);
    int running = 0;
    for (const auto& renderer : renderers_) running += renderer->running() ? 1 : 0;
    return running;
}

}  // namespace slidemint
