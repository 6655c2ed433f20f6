// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/renderer/renderer_error.hpp"

namespace slidemint {

// The presentation program as the conversion job sees it: it opens a
// presentation file, reports its slides and their size, exports any slide as
// a bitmap or an enhanced metafile and reads the slide's title and notes. Each member stands for
// one member of the program's automation interface (named in the comments).
//
// Failures are raised as RendererError (renderer_error.hpp) and its kinds.
// One renderer serves one caller at a time; jobs running side by side each
// use a renderer of their own. A Presentation and its Slides must not outlive
// the renderer that opened them.

// Where a picture lies on its slide, as fractions of the slide's width and
// height from its top-left corner.
struct SlideArea {
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;
};

// One of the metafiles a slide is drawn from, and where its frame lies.
struct MetafileLayer {
    std::filesystem::path file;
    SlideArea area;
};

// One slide of an open presentation (Slides.Item).
class Slide {
public:
    virtual ~Slide() = default;

    // Export(path, "BMP", width, height): writes a 24-bit Windows bitmap of
    // exactly width x height pixels to bitmapFile, replacing any file there.
    virtual void exportBitmap(const std::filesystem::path& bitmapFile, int width, int height) = 0;

    // Export(path, "EMF"): writes the slide as an enhanced metafile (vector
    // records, text as text) to metafileFile, replacing any file there.
    // Raises RendererError when no file was written; the caller checks the
    // bytes (ReadEmfFile) as it reads them.
    virtual void exportMetafile(const std::filesystem::path& metafileFile) = 0;

    // The slide as metafiles drawn one over the other, in the order given:
    // its background over the whole slide, its master page's shapes (logos,
    // bars, and the number, date and footer fields with the slide's own
    // values), its own shapes; each where it lies. Files are named after
    // stem; the caller removes them. Empty when the slide shows nothing of
    // its master page, or when the renderer's single metafile of the slide
    // (exportMetafile) holds it all. Raises RendererError.
    virtual std::vector<MetafileLayer> exportMetafileLayers(const std::filesystem::path& /*stem*/) { return {}; }

    // Shapes.Title.TextFrame.TextRange.Text: the text of the slide's title
    // shape, empty when the slide has none.
    virtual std::u16string title() = 0;

    // NotesPage.Shapes.Item(2).TextFrame.TextRange.Text: the text of the
    // slide's notes, empty when it has none.
    virtual std::u16string notes() = 0;

    // Everything the slide says, in reading order: its title first, then the
    // text of its other shapes (or a picture's own description) from top to
    // bottom and left to right, one shape per line; what a screen reader
    // reads for a slide placed as a picture. Without more to read than the
    // title, the title.
    virtual std::u16string text() { return title(); }
};

// Slide size in points (1/72 inch), as PageSetup.SlideWidth and SlideHeight.
struct SlideSize {
    double width = 0;
    double height = 0;
};

// An open presentation (the result of Presentations.Open).
class Presentation {
public:
    virtual ~Presentation() = default;

    // Slides.Count.
    virtual int slideCount() = 0;

    // PageSetup.SlideWidth and PageSetup.SlideHeight.
    virtual SlideSize slideSize() = 0;

    // Slides.Item(number), number counted from 1.
    virtual std::unique_ptr<Slide> slide(int number) = 0;

    // The deck's language as a language tag ("en-US", "de-DE"), from the
    // language its text is set in by default; empty when unknown.
    virtual std::string language() { return {}; }

    // The deck's title from its document properties; empty when it has none.
    virtual std::u16string title() { return {}; }

    // Close. Closing twice, or after the program ended, does nothing.
    virtual void close() = 0;

    // The whole presentation through the program's own PDF export into
    // pdfFile, replacing any file there: one page per slide in slide order,
    // hidden slides included, without bookmarks, notes pages or form
    // fields. Tagged, the pages carry the program's logical structure (its
    // structure tree and marked content) for screen readers. Raises
    // RendererError when no file was written; a renderer without a PDF
    // export raises it at once.
    virtual void exportPdf(const std::filesystem::path& /*pdfFile*/, bool /*tagged*/) {
        throw RendererError({}, "this renderer has no PDF export");
    }
};

// The presentation program itself (the application object).
class PresentationRenderer {
public:
    virtual ~PresentationRenderer() = default;

    // Presentations.Open(file, ...): opens the file read-only without a
    // window. Starts the program when it is not running.
    virtual std::unique_ptr<Presentation> open(const std::filesystem::path& file) = 0;

    // Quit: ends the program. The renderer may be used again afterwards
    // (the next open starts the program anew). Never raises.
    virtual void quit() = 0;

    // Starts the program now when it is not running, so that the next open
    // does not wait for it. Raises OfficeStartError. A renderer without a
    // program of its own has nothing to start.
    virtual void start() {}

    // True while the program runs and takes calls. Safe from any thread.
    virtual bool running() const { return true; }

    // Ends the program at once, from any thread, while its user may be
    // blocked in a call: that call then returns with a RendererError and the
    // next open starts the program anew. Never raises.
    virtual void abort() {}
};

}  // namespace slidemint
