// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/conversion_job.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/conversion/engine_setup.hpp"
#include "app/conversion/office_pages.hpp"
#include "app/conversion/office_application.hpp"
#include "app/conversion/pdf_output_file.hpp"
#include "app/renderer/presentation_renderer.hpp"
#include "app/renderer/renderer_error.hpp"
#include "app/conversion/slide_source.hpp"
#include "app/conversion/job_work_folder.hpp"
#include "app/conversion/slide_text.hpp"
#include "engine/graphic.hpp"
#include "pdf/pdf_engine.hpp"

namespace slidemint {

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock seconds measured on a steady clock, so a change of the system time while a job runs
// cannot skew the timings.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Formats one string and up to two ints. The first snprintf, given no buffer, returns the length.
// The second writes into a string one byte longer, for the terminating zero that pop_back then
// drops. For example, "Files %s Total %d slides." with "a.pdf" and 12 measures 28 characters and
// uses a 29-byte buffer.
std::string Format(const char* pattern, const std::string& text, int a, int b = 0) {
    const int size = std::snprintf(nullptr, 0, pattern, text.c_str(), a, b);
    std::string result(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(result.data(), result.size(), pattern, text.c_str(), a, b);
    result.pop_back();
    return result;
}

// The slide's layers one over the other, each stretched over its area of
// the page.
void PlayLayers(TvePDFEngine& engine, std::vector<SlideLayer>& layers, const SlidePixelSize& size) {
    // Each layer's area is a fraction of the page, scaled by the pixel size: a width of 0.5 on an
    // 800-pixel page gives 400. An area that rounds below one pixel is skipped. Each metafile is
    // moved into the engine's TMetafile, so a list of layers can be played only once.
    for (SlideLayer& layer : layers) {
        const SlideArea& area = layer.area;
        const int width = static_cast<int>(std::lround(area.width * size.width));
        const int height = static_cast<int>(std::lround(area.height * size.height));
        if (width < 1 || height < 1) continue;
        engine.PlayMetafileAt(TMetafile(std::move(layer.metafile), width, height), area.left * size.width,
                              area.top * size.height);
    }
}

}  // namespace

ConversionJob::ConversionJob(OfficeApplication& office, TvePDFEngine& engine, ConversionObserver& observer,
                             JobEnvironment environment)
    : office_(office), engine_(engine), observer_(observer), environment_(std::move(environment)) {}

ConversionOutcome ConversionJob::ConvertPresentation(const std::string& InputFile, const std::string& OutputFile) {
    const auto jobStart = Clock::now();
    // Both counters are reset first, so a failure report never shows the figures of an earlier
    // job.
    pagesKept_ = 0;
    slideCount_ = 0;
    // Conflicting options are refused before the office starts, so there is nothing to quit or
    // close.
    if (const std::string conflict = OptionsConflict(Options); !conflict.empty()) throw ConversionError(conflict);
    std::unique_ptr<Presentation> presentation;
    JobTimings timings;
    try {
        // officeStart covers both starting the office and opening the deck.
        presentation = office_.Start().open(InputFile);
        timings.officeStart = SecondsSince(jobStart);
    } catch (const OfficeStartError& error) {
        office_.Quit();
        observer_.ShowMessage(std::string(kCannotOpenApplication) + "\n" + error.cause());
        return ConversionOutcome::ApplicationUnavailable;
    } catch (...) {
        office_.Quit();
        throw;
    }

    // Created outside the try block so that the closing steps can either abandon or commit it
    // whatever happened.
    PdfOutputFile output(OutputFile);
    std::optional<JobWorkFolder> workFolder;
    // Holds the first failure. The closing steps still run, and the failure is raised only after
    // them.
    std::exception_ptr failure;
    // Records whether BeginDoc ran, so that EndDoc is called only on a document that was started.
    bool begun = false;
    // Slides fully placed on their pages; this decides whether a partial file can be kept.
    int placed = 0;
    try {
        // Built inside the try block, so a work folder that cannot be made takes the same closing
        // path as any other failure.
        workFolder.emplace(environment_.tempFolder, environment_.localTime());
        const int count = presentation->slideCount();
        slideCount_ = count;
        observer_.ShowStatus(Format("Files %s Total %d slides.", OutputFile, count));
        // Only DefaultSlide reads the deck's size. A slide of 720 by 540 points then gives 720 by
        // 540 pixel pages, while the fixed qualities ignore the points.
        const SlidePixelSize size =
            Options.qualityIndex == static_cast<int>(SlideQuality::DefaultSlide)
                ? SlideSizeFor(Options.qualityIndex, presentation->slideSize().width,
                               presentation->slideSize().height)
                : SlideSizeFor(Options.qualityIndex, 0, 0);
        ApplyJobSettings(engine_, size, OutputFile);
        ApplyOptionSettings(engine_, Options);
        if (Options.tagged)
            ApplyTaggedDocument(engine_, ReadDeckTitle(*presentation), InputFile, ReadDeckLanguage(*presentation));
        output.Open();
        // The engine writes into the output's sink, not to the file it was named; begun is set
        // only once BeginDoc has returned.
        engine_.SetUserStream(&output.Sink());
        engine_.Preferences().SetOutputToUserStream(true);
        engine_.BeginDoc();
        begun = true;

        // A tagged document places a slide the office's pages lack as a
        // picture with the slide's text, not through the metafile player.
        const bool metafiles = Options.vectorSlides && !Options.tagged;
        const char* const otherwise = metafiles ? "; drawn through the metafile player" : "; placed as a picture";
        std::shared_ptr<TveImportedPdf> officePages;
        // The office export runs only for vector slides on the OfficePages route with at least one
        // slide. If it fails, officePages stays null and every slide is drawn by the source
        // instead.
        if (Options.vectorSlides && Options.vectorRoute == VectorRoute::OfficePages && count > 0) {
            const auto exportStart = Clock::now();
            std::string cause;
            officePages = ExportOfficePages(*presentation, workFolder->Path(), Options.tagged, cause);
            timings.pdfExport = SecondsSince(exportStart);
            if (!officePages) observer_.ShowWarning(InputFile + ": " + cause + otherwise);
        }
        SlideRequest request{workFolder->Path(), size, Options.addToc, Options.addSlideNotes, metafiles};
        request.withText = Options.tagged;
        // The source draws slides only when there are no office pages, so a slide is never drawn
        // twice.
        request.drawing = !officePages;
        // Slides are rendered in parallel only with RenderAhead, more than one slide and no office
        // pages; otherwise they are rendered one at a time.
        auto source = RenderAhead > 0 && count > 1 && !officePages
                          ? MakeParallelSource(*presentation, office_.Helpers(RenderAhead), InputFile,
                                               request, count)
                          : MakeSequentialSource(*presentation, request);
        for (int number = 1; number <= count; ++number) {
            if (interrupted()) throw ConversionError(kInterrupted);
            const auto waitStart = Clock::now();
            RenderedSlide slide = source->Next(number);
            // slideWait leaves out the file reading, which is counted in bitmapLoad instead.
            timings.slideWait += SecondsSince(waitStart) - slide.loadSeconds;
            timings.bitmapLoad += slide.loadSeconds;
            const auto pageStart = Clock::now();
            // The next page is started only once its slide is at hand, so a
            // failure leaves no empty page behind the slides made so far.
            if (number > 1) engine_.NewPage();
            if (officePages) {
                const auto importStart = Clock::now();
                // An empty cause means the office's page was placed.
                const std::string cause = PlaceOfficePage(engine_, officePages, number, size);
                timings.pageImport += SecondsSince(importStart);
                if (!cause.empty()) {
                    observer_.ShowWarning(InputFile + ": slide " + std::to_string(number) + ": " + cause +
                                          otherwise);
                    // Only this slide is drawn again, without its title and notes. Those the
                    // source already gave, and they stay in slide because only the drawing fields
                    // are copied over.
                    SlideRequest drawing = request;
                    drawing.drawing = true;
                    drawing.withTitle = drawing.withNotes = false;
                    RenderedSlide drawn = RenderSlide(*presentation, number, drawing);
                    slide.metafile = std::move(drawn.metafile);
                    slide.layers = std::move(drawn.layers);
                    slide.bitmap = std::move(drawn.bitmap);
                    slide.fallbackCause = std::move(drawn.fallbackCause);
                    timings.bitmapLoad += drawn.loadSeconds;
                }
            }
            // If a metafile cannot be played, the slide is rendered as a bitmap instead, and its
            // cause is warned about below.
            if (!slide.metafile.empty() || !slide.layers.empty()) {
                try {
                    PlayLayers(engine_, slide.layers, size);
                    // The metafile's frame is stretched over the whole page.
                    if (!slide.metafile.empty())
                        engine_.PlayMetafileAt(TMetafile(std::move(slide.metafile), size.width, size.height), 0, 0);
                } catch (const std::exception& error) {
                    slide.fallbackCause = std::string("its metafile cannot be played: ") + error.what();
                    std::unique_ptr<Slide> fallback = presentation->slide(number);
                    slide.bitmap = RenderSlideBitmap(*fallback, number, request, &timings.bitmapLoad);
                }
            }
            if (!slide.bitmap.empty()) {
                const int index = engine_.AddImage(TBitmap(slide.bitmap));
                // In a tagged document the picture is read as the slide's text.
                if (Options.tagged) engine_.SetImageAlternateText(slide.text);
                engine_.DrawImage(
                    TveRect{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)}, index);
                // The alternate text is cleared so that it does not carry over to a later picture.
                engine_.SetImageAlternateText(std::nullopt);
            }
            if (!slide.fallbackCause.empty()) {
                observer_.ShowWarning(InputFile + ": slide " + std::to_string(number) + ": " +
                                      slide.fallbackCause + "; placed as a picture");
            }
            // Counted only after the page content is drawn, before the per-slide options.
            ++placed;
            observer_.ShowSlide(slide.bitmap, number, count);
            ApplySlideOptions(engine_, Options, slide, number, size);
            timings.pages += SecondsSince(pageStart);
            observer_.ShowStatus(Format("Process file %s images %d of %d", InputFile, number, count));
        }
    } catch (...) {
        // Any exception is kept here, so that the office is closed and the document is ended
        // before it is raised.
        failure = std::current_exception();
    }

    // Closing steps, also after a failure.
    try {
        // Close failures are swallowed, so that Quit and EndDoc still run.
        presentation->close();
    } catch (...) {
        // a dead office process has nothing left to close
    }
    presentation.reset();
    office_.Quit();
    // EndDoc runs even after a failure, so that the pages made so far can be written; if it fails
    // itself, nothing is kept.
    if (begun) {
        const auto writeStart = Clock::now();
        try {
            engine_.EndDoc();
            timings.write = SecondsSince(writeStart);
        } catch (...) {
            // An earlier failure takes precedence over the EndDoc failure.
            if (!failure) failure = std::current_exception();
            placed = 0;  // the file is unusable
        }
    }
    timings.total = SecondsSince(jobStart);
    // Timings are reported on failure too, before the error is raised.
    observer_.ReportTimings(timings);
    if (failure) {
        // An interruption replaces whatever cause was caught, so the error reads "interrupted".
        if (interrupted()) failure = std::make_exception_ptr(ConversionError(kInterrupted));
        // A partial file is kept only with KeepPartial, at least one placed page and no
        // interruption. pagesKept_ is set only when Abandon reports the file kept.
        const bool keep = KeepPartial && placed > 0 && !interrupted();
        if (output.Abandon(keep)) pagesKept_ = placed;
        std::rethrow_exception(failure);
    }
    // Reached only on success; the finished file is opened only after it is committed under its
    // final name.
    output.Commit();
    observer_.ShowStatus("Export Complete : " + OutputFile);
    if (Options.openAfterConversion && environment_.openDocument) environment_.openDocument(OutputFile);
    return ConversionOutcome::Converted;
}

}  // namespace slidemint
