// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/image_settings.hpp"

#include <algorithm>
#include <string>

#include "engine/custom_document_engine.hpp"
#include "engine/units.hpp"
#include "platform/desktop_shell.hpp"

namespace slidemint {

// SourceDPI takes ScreenPPI's value at construction, not when it is read.
TveImageSettings::TveImageSettings(TveCustomDocumentEngine* engine) : sourceDPI_(ScreenPPI()), engine_(engine) {}

// engine_ is left null, so a copy, such as the one a saved engine state holds, checks no format
// against any engine.
TveImageSettings::TveImageSettings(const TveImageSettings& other)
    : AutomaticImageFormat(other.AutomaticImageFormat), DownsampleDPI(other.DownsampleDPI),
      ImagePixelFormat(other.ImagePixelFormat), CenterImage(other.CenterImage), ActualSize(other.ActualSize),
      StretchImage(other.StretchImage), TransparentImage(other.TransparentImage),
      KeepAspectRatio(other.KeepAspectRatio), DrawFrame(other.DrawFrame), sourceDPI_(other.sourceDPI_),
      outputImageFormat_(other.outputImageFormat_), jpegQuality_(other.jpegQuality_), engine_(nullptr) {}

void TveImageSettings::Assign(const TveImageSettings& source) {
    if (this == &source) return;
    // A refused format keeps this object's old format, and every other value below is still
    // copied.
    SetSourceDPI(source.SourceDPI());
    SetOutputImageFormat(source.OutputImageFormat());
    AutomaticImageFormat = source.AutomaticImageFormat;
    DownsampleDPI = source.DownsampleDPI;
    ImagePixelFormat = source.ImagePixelFormat;
    jpegQuality_ = source.jpegQuality_;
    CenterImage = source.CenterImage;
    ActualSize = source.ActualSize;
    StretchImage = source.StretchImage;
    TransparentImage = source.TransparentImage;
    KeepAspectRatio = source.KeepAspectRatio;
    DrawFrame = source.DrawFrame;
}

void TveImageSettings::SetSourceDPI(int dpi) { sourceDPI_ = dpi; }

void TveImageSettings::SetOutputImageFormat(TveOutputImageFormat format) {
    // Without an owning engine any format is taken; otherwise SupportsImageFormat decides and
    // fills message, and a refusal returns before the stored format changes.
    if (engine_) {
        std::string message;
        if (!engine_->SupportsImageFormat(format, message)) {
            DesktopShell::current().showErrorMessage(message);
            return;
        }
    }
    outputImageFormat_ = format;
}

// Out-of-range values are clamped: 0 becomes 1 and 150 becomes 100.
void TveImageSettings::SetJPEGQuality(int quality) { jpegQuality_ = std::clamp(quality, 1, 100); }

}  // namespace slidemint
