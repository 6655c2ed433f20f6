// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Small source PDFs made with qpdf for the import tests: pages with text in
// a standard font, a picture and a font that two pages share, a link, and
// pages turned or cropped.

#include <filesystem>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace slidemint::import_test {

inline constexpr const char* kMarker = "shared picture";
inline constexpr const char* kLinkTarget = "https://example.org/slides";

// One page of a source PDF.
struct SourcePage {
    std::string mediaBox = "[0 0 300 200]";
    std::string cropBox;  // none when empty
    int rotate = 0;
    std::string content;  // the content stream's operators
    bool shared = true;   // uses the shared font and picture
    bool link = false;    // has a link over its lower-left corner
    int linkToPage = 0;   // has a link to that page (1-based) over its upper-left corner
};

// Writes the pages into file, streams compressed (so the import has
// filtered data to carry over) and object numbers as qpdf gives them.
inline void WriteSourcePdf(const std::filesystem::path& file, const std::vector<SourcePage>& pages,
                           bool compress = true) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    QPDFObjectHandle picture = QPDFObjectHandle::newStream(&pdf, std::string("\xFF\x00\x00\x00\x00\xFF", 6));
    picture.replaceDict(QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8 >>"));
    picture.getDict().replaceKey("/Marker", QPDFObjectHandle::newString(kMarker));
    QPDFPageDocumentHelper helper(pdf);
    std::vector<QPDFObjectHandle> made;
    for (std::size_t i = 0; i < pages.size(); ++i)
        made.push_back(pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page >>")));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const SourcePage& source = pages[i];
        QPDFObjectHandle page = made[i];
        page.replaceKey("/MediaBox", QPDFObjectHandle::parse(source.mediaBox));
        if (!source.cropBox.empty()) page.replaceKey("/CropBox", QPDFObjectHandle::parse(source.cropBox));
        if (source.rotate != 0) page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(source.rotate));
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        if (source.shared) {
            resources.replaceKey("/Font", QPDFObjectHandle::newDictionary({{"/F1", font}}));
            resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary({{"/Im1", picture}}));
        }
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, source.content));
        if (source.link) {
            QPDFObjectHandle link = pdf.makeIndirectObject(
                QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [0 0 60 30] /Border [0 0 0] >>"));
            QPDFObjectHandle action = QPDFObjectHandle::parse("<< /S /URI >>");
            action.replaceKey("/URI", QPDFObjectHandle::newString(kLinkTarget));
            link.replaceKey("/A", action);
            link.replaceKey("/P", page);
            page.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
        }
        if (source.linkToPage > 0) {
            QPDFObjectHandle link = pdf.makeIndirectObject(
                QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [0 170 60 200] >>"));
            QPDFObjectHandle target = made[static_cast<std::size_t>(source.linkToPage - 1)];
            link.replaceKey("/Dest", QPDFObjectHandle::newArray({target, QPDFObjectHandle::newName("/XYZ"),
                                                                 QPDFObjectHandle::newNull(),
                                                                 QPDFObjectHandle::newNull(),
                                                                 QPDFObjectHandle::newNull()}));
            page.replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
        }
        helper.addPage(page, false);
    }
    QPDFWriter writer(pdf, file.string().c_str());
    writer.setCompressStreams(compress);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.setStaticID(true);
    writer.write();
}

// A page's text in the standard font, and the shared picture under it.
inline std::string TextAndPicture(const std::string& text) {
    return "q 40 0 0 20 10 10 cm /Im1 Do Q BT /F1 24 Tf 20 100 Td (" + text + ") Tj ET";
}

// Four quarters of the box (x0 y0 x1 y1) in four colours: red lower left,
// green lower right, blue upper left, black upper right.
inline std::string Quarters(double x0, double y0, double x1, double y1) {
    const double mx = (x0 + x1) / 2;
    const double my = (y0 + y1) / 2;
    auto rect = [](const char* colour, double a, double b, double c, double d) {
        return std::string(colour) + " rg " + std::to_string(a) + " " + std::to_string(b) + " " +
               std::to_string(c - a) + " " + std::to_string(d - b) + " re f ";
    };
    return rect("1 0 0", x0, y0, mx, my) + rect("0 1 0", mx, y0, x1, my) + rect("0 0 1", x0, my, mx, y1) +
           rect("0 0 0", mx, my, x1, y1);
}

// A page with its text and the shared picture.
inline SourcePage TextPage(const std::string& text, bool link = false) {
    SourcePage page;
    page.content = TextAndPicture(text);
    page.link = link;
    return page;
}

// A page of four coloured quarters over its visible box (x0 y0 x1 y1).
inline SourcePage QuarterPage(const std::string& mediaBox, const std::string& cropBox, int rotate, double x0, double y0,
                              double x1, double y1) {
    SourcePage page;
    page.mediaBox = mediaBox;
    page.cropBox = cropBox;
    page.rotate = rotate;
    page.content = Quarters(x0, y0, x1, y1);
    page.shared = false;
    return page;
}

}  // namespace slidemint::import_test
