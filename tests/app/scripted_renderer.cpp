// SPDX-License-Identifier: GPL-2.0-or-later
#include "scripted_renderer.hpp"

#include <filesystem>

#include <fstream>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "app/renderer/fake/fake_presentation_renderer.hpp"
#include "platform/imaging/bmp_codec.hpp"

namespace slidemint::testing {

namespace {

// Pages of 720 x 540 points, each with "Slide N" in Helvetica; page broken
// loses the keyword that ends its content.
void WritePdfPages(const std::filesystem::path& file, int pages, int broken) {
    QPDF pdf;
    pdf.emptyPDF();
    // One font object is shared by every page's resources.
    QPDFObjectHandle font =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFPageDocumentHelper helper(pdf);
    for (int number = 1; number <= pages; ++number) {
        QPDFObjectHandle page = pdf.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 720 540] /Resources << >> >>"));
        page.getKey("/Resources").replaceKey("/Font", QPDFObjectHandle::newDictionary({{"/F1", font}}));
        // The page's "(Slide N)" text in the content stream is what the broken-page search below
        // looks for.
        const std::string text = "BT /F1 40 Tf 100 300 Td (Slide " + std::to_string(number) + ") Tj ET";
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, text));
        helper.addPage(page, false);
    }
    QPDFWriter writer(pdf, file.string().c_str());
    // A static ID and uncompressed streams keep the file's bytes predictable, so the text can be
    // found by plain search.
    writer.setStaticID(true);
    writer.setCompressStreams(false);  // the pages' text stands in the file
    writer.write();
    // A broken value of 0 or less leaves the file as written.
    if (broken < 1) return;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Finds the first "endstream" after the page's text, which ends that page's content stream.
    // When the text is missing, both finds give npos and the file is rewritten unchanged.
    const std::size_t at = bytes.find("endstream", bytes.find("(Slide " + std::to_string(broken) + ")"));
    // Changing the keyword's first letter leaves the stream without its end keyword.
    if (at != std::string::npos) bytes[at] = 'x';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ScriptedSlide : public Slide {
public:
    ScriptedSlide(const ScriptedDeck& deck, int number, std::string file)
        : deck_(deck), number_(number), file_(std::move(file)) {}

    void exportBitmap(const std::filesystem::path& bitmapFile, int width, int height) override {
        // Fails before writing anything when this slide is the deck's failExportAt.
        if (number_ == deck_.failExportAt) throw RendererError(file_, "slide export failed");
        Bitmap bitmap(width, height, PixelFormat::Bgr24);
        // Every byte of every row is 30 times the slide number, giving solid grey. The cast to a
        // byte wraps, so slide 9 gives 14, not 270.
        for (int y = 0; y < height; ++y)
            for (std::size_t x = 0; x < static_cast<std::size_t>(width) * 3; ++x)
                bitmap.scanLine(y)[x] = static_cast<std::uint8_t>(30 * number_);
        writeBmpFile(bitmapFile.string(), bitmap);
        // Cuts the last byte from the written file so that the bitmap is short.
        if (number_ == deck_.cutBitmapAt)
            std::filesystem::resize_file(bitmapFile, std::filesystem::file_size(bitmapFile) - 1);
    }
    void exportMetafile(const std::filesystem::path& metafileFile) override {
        if (number_ == deck_.failMetafileAt) throw RendererError(file_, "metafile export failed");
        // The damaged case writes plain text under the metafile's name.
        if (number_ == deck_.damagedMetafileAt) {
            std::ofstream(metafileFile, std::ios::binary | std::ios::trunc) << "no metafile";
            return;
        }
        WriteSolidMetafile(metafileFile, 960, 720, 0x00FF8000);
    }
    std::vector<MetafileLayer> exportMetafileLayers(const std::filesystem::path& stem) override {
        // Only the slide numbered layeredAt has layers; every other slide returns an empty list.
        if (number_ != deck_.layeredAt) return {};
        // The background takes a default SlideArea. The three files share the stem and differ only
        // in suffix.
        const std::vector<MetafileLayer> layers = {
            {stem.string() + "-background.emf", SlideArea{}},
            {stem.string() + "-master.emf", SlideArea{0, 0.9, 1, 0.1}},
            {stem.string() + "-shapes.emf", SlideArea{0.1, 0.1, 0.5, 0.5}},
        };
        for (const MetafileLayer& layer : layers) WriteSolidMetafile(layer.file, 96, 72, 0x00FF8000);
        return layers;
    }
    std::u16string title() override { return Lookup(deck_.titles); }
    std::u16string notes() override { return Lookup(deck_.notes); }
    // text calls title, so a slide without a title throws even when it has a body. A body is
    // joined after a newline.
    std::u16string text() override {
        const auto body = deck_.bodies.find(number_);
        return title() + (body == deck_.bodies.end() ? u"" : u"\n" + body->second);
    }

private:
    std::u16string Lookup(const std::map<int, std::u16string>& texts) const {
        auto found = texts.find(number_);
        // A missing entry throws rather than returning an empty string.
        if (found == texts.end()) throw RendererError(file_, "no such shape");
        return found->second;
    }

    // This is a reference into the renderer's deck map, so the renderer must outlive the slide.
    const ScriptedDeck& deck_;
    int number_;
    std::string file_;
};

class ScriptedPresentation : public Presentation {
public:
    ScriptedPresentation(const ScriptedDeck& deck, std::string file, std::atomic<int>& open)
        : deck_(deck), file_(std::move(file)), open_(open) {
        // Counts open presentations in the renderer's shared counter.
        ++open_;
    }
    ~ScriptedPresentation() override { close(); }

    int slideCount() override { return deck_.slides; }
    SlideSize slideSize() override { return deck_.size; }
    std::string language() override { return deck_.language; }
    std::u16string title() override { return deck_.title; }
    std::unique_ptr<Slide> slide(int number) override {
        return std::make_unique<ScriptedSlide>(deck_, number, file_);
    }
    // closed_ makes close count down only once, whether it is called directly, by the destructor
    // or both.
    void close() override {
        if (!closed_) --open_;
        closed_ = true;
    }
    void exportPdf(const std::filesystem::path& pdfFile, bool /*tagged*/) override {
        // A negative pdfPages means the deck has no PDF export.
        if (deck_.pdfPages < 0) throw RendererError(file_, "PDF export failed");
        WritePdfPages(pdfFile, deck_.pdfPages, deck_.brokenPdfPageAt);
    }

private:
    const ScriptedDeck& deck_;
    std::string file_;
    std::atomic<int>& open_;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<Presentation> ScriptedRenderer::open(const std::filesystem::path& file) {
    // This is checked before counting, so a suite that cannot start leaves opens at zero.
    if (cannotStart) throw OfficeStartError(file.string(), "soffice is not installed");
    ++opens;
    // Decks are found by file name only, so the same name in two folders opens the same deck.
    auto found = decks.find(file.filename().string());
    // An unknown name fails the same way as a refused deck.
    if (found == decks.end() || found->second.refuseOpen)
        throw PresentationOpenError(file.string(), "the file is encrypted or damaged");
    return std::make_unique<ScriptedPresentation>(found->second, file.string(), openPresentations);
}

}  // namespace slidemint::testing
