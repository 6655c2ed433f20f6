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

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

Bitmap RenderSlideBitmap(Slide& slide, int number, const SlideRequest& request, double* loadSeconds) {
    const std::string bitmapPath = SlideBitmapPath(request.workFolder, number);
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
    if (loadSeconds) *loadSeconds += SecondsSince(loadStart);
    std::error_code ignored;
    std::filesystem::remove(bitmapPath, ignored);  // the page keeps its own copy
    return bitmap;
}

RenderedSlide RenderSlide(Presentation& presentation, int number, const SlideRequest& request) {
    std::unique_ptr<Slide> slide = presentation.slide(number);
    RenderedSlide rendered;
    if (request.drawing && request.vector) {
        const std::string metafilePath = SlideMetafilePath(request.workFolder, number);
        try {
            slide->exportMetafile(metafilePath);
            const auto loadStart = std::chrono::steady_clock::now();
            rendered.metafile = ReadEmfFile("", metafilePath);
            rendered.loadSeconds += SecondsSince(loadStart);
        } catch (const RendererTimeoutError&) {
            RemoveFile(metafilePath);
            throw;  // the office is gone: nothing left to fall back on
        } catch (const OfficeDiedError&) {
            RemoveFile(metafilePath);
            throw;
        } catch (const RendererError& error) {
            rendered.metafile.clear();
            rendered.fallbackCause = error.cause();
        }
        RemoveFile(metafilePath);
    }
    if (request.drawing && rendered.metafile.empty()) rendered.bitmap = RenderSlideBitmap(*slide, number, request, &rendered.loadSeconds);
    if (request.withNotes) rendered.notes = ReadSlideNotes(*slide);
    if (request.withTitle) rendered.title = ReadSlideTitle(*slide);
    return rendered;
}

namespace {

class SequentialSlideSource : public SlideSource {
public:
    SequentialSlideSource(Presentation& presentation, SlideRequest request)
        : presentation_(presentation), request_(std::move(request)) {}

    RenderedSlide Next(int number) override { return RenderSlide(presentation_, number, request_); }

private:
    Presentation& presentation_;
    SlideRequest request_;
};

}  // namespace

std::unique_ptr<SlideSource> MakeSequentialSource(Presentation& presentation, SlideRequest request) {
    return std::make_unique<SequentialSlideSource>(presentation, std::move(request));
}

}  // namespace slidemint
