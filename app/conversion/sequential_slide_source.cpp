// SPDX-License-Identifier: GPL-2.0-or-later
#include <chrono>
#include <filesystem>
#include <system_error>

#include "app/conversion/conversion_job.hpp"
#include "app/renderer/emf_check.hpp"
#include "app/renderer/presentation_renderer.hpp"
#include "app/renderer/renderer_error.hpp"
#include "app/conversion/slide_source.hpp"
#include "app/conversion/slide_text.hpp"
#include "engine/image_errors.hpp"
#include "platform/imaging/bmp_codec.hpp"

namespace slidemint {

namespace {

// The steady clock is used so that changes to the wall clock do not distort load times.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Errors are ignored; an absent file is the expected case after a failed export.
void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The slide in layers (background, master page's shapes, own shapes) where
// it shows shapes of its master page, which its single metafile leaves out.
std::vector<SlideLayer> ReadLayers(Slide& slide, const std::string& metafilePath, double* loadSeconds) {
    const std::vector<MetafileLayer> files =
        slide.exportMetafileLayers(std::filesystem::path(metafilePath).replace_extension());
    std::vector<SlideLayer> layers;
    try {
        const auto loadStart = std::chrono::steady_clock::now();
        for (const MetafileLayer& file : files) layers.push_back({ReadEmfFile("", file.file.string()), file.area});
        *loadSeconds += SecondsSince(loadStart);
    } catch (...) {
        // On any failure every layer file is removed before rethrowing, so none stays in the work
        // folder.
        for (const MetafileLayer& file : files) RemoveFile(file.file.string());
        throw;
    }
    for (const MetafileLayer& file : files) RemoveFile(file.file.string());
    return layers;
}

}  // namespace

Bitmap RenderSlideBitmap(Slide& slide, int number, const SlideRequest& request, double* loadSeconds) {
    const std::string bitmapPath = SlideBitmapPath(request.workFolder, number);
    // The office application writes the bitmap file at the requested pixel size. RenderSlideBitmap
    // then reads it and deletes it again.
    slide.exportBitmap(bitmapPath, request.size.width, request.size.height);
    const auto loadStart = std::chrono::steady_clock::now();
    Bitmap bitmap;
    try {
        bitmap = WithEngineImageErrors([&] { return readBmpFile(bitmapPath); });
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(bitmapPath, ignored);
        throw;
    }
    // loadSeconds may be null, its default, and then no time is recorded.
    if (loadSeconds) *loadSeconds += SecondsSince(loadStart);
    std::error_code ignored;
    std::filesystem::remove(bitmapPath, ignored);  // the page keeps its own copy
    return bitmap;
}

RenderedSlide RenderSlide(Presentation& presentation, int number, const SlideRequest& request) {
    std::unique_ptr<Slide> slide = presentation.slide(number);
    RenderedSlide rendered;
    // Vector output is tried only when the slide is to be drawn at all.
    if (request.drawing && request.vector) {
        const std::string metafilePath = SlideMetafilePath(request.workFolder, number);
        try {
            rendered.layers = ReadLayers(*slide, metafilePath, &rendered.loadSeconds);
            // Layered export comes first. The single metafile is exported only when the slide
            // gives no layers.
            if (rendered.layers.empty()) {
                slide->exportMetafile(metafilePath);
                const auto loadStart = std::chrono::steady_clock::now();
                rendered.metafile = ReadEmfFile("", metafilePath);
                rendered.loadSeconds += SecondsSince(loadStart);
            }
        } catch (const RendererTimeoutError&) {
            RemoveFile(metafilePath);
            throw;  // the office is gone: nothing left to fall back on
        } catch (const OfficeDiedError&) {
            RemoveFile(metafilePath);
            throw;
        } catch (const RendererError& error) {
            rendered.metafile.clear();
            rendered.layers.clear();
            rendered.fallbackCause = error.cause();
        }
        // The metafile is removed after both success and fallback.
        RemoveFile(metafilePath);
    }
    // This also covers non-vector requests, which skip straight to the bitmap.
    if (request.drawing && rendered.metafile.empty() && rendered.layers.empty())
        rendered.bitmap = RenderSlideBitmap(*slide, number, request, &rendered.loadSeconds);
    // Texts come after the drawing. Their failures give empty text, except a timeout or a dead
    // office, which propagate.
    if (request.withNotes) rendered.notes = ReadSlideNotes(*slide);
    if (request.withTitle) rendered.title = ReadSlideTitle(*slide);
    if (request.withText) rendered.text = ReadSlideText(*slide);
    return rendered;
}

namespace {

class SequentialSlideSource : public SlideSource {
public:
    SequentialSlideSource(Presentation& presentation, SlideRequest request)
        : presentation_(presentation), request_(std::move(request)) {}

    // Renders on the calling thread. The number is passed through unchecked.
    RenderedSlide Next(int number) override { return RenderSlide(presentation_, number, request_); }

private:
    // The presentation is held by reference and must outlive the source. The request is a copy
    // owned by the source.
    Presentation& presentation_;
    SlideRequest request_;
};

}  // namespace

std::unique_ptr<SlideSource> MakeSequentialSource(Presentation& presentation, SlideRequest request) {
    return std::make_unique<SequentialSlideSource>(presentation, std::move(request));
}

}  // namespace slidemint
