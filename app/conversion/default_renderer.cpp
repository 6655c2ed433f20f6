// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/export_run.hpp"
#include "app/renderer/libreoffice_renderer.hpp"

namespace slidemint {

// The timeouts are captured by value; each call of the factory builds a new LibreOfficeRenderer
// with both limits.
RendererFactory DefaultRendererFactory(std::chrono::milliseconds timeout, std::chrono::milliseconds startTimeout) {
    return [timeout, startTimeout]() -> std::unique_ptr<PresentationRenderer> {
        LibreOfficeOptions options;
        options.timeLimit = timeout;
        options.startLimit = startTimeout;
        return std::make_unique<LibreOfficeRenderer>(options);
    };
}

}  // namespace slidemint
