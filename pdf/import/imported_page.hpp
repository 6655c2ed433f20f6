// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace slidemint {

// A rectangle in a PDF's user space: lower-left and upper-right corners.
struct TvePDFBox {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
};

// PDF versions as ten times their number: 14 is PDF 1.4.
inline constexpr int kBasePdfVersion = 14;

// One page of another PDF, read and checked, ready to be written into the
// document: its drawing as the data of one form XObject, the source objects
// that its resources and links reach, and its link annotations.
struct TveImportedPage {
    int sourceIndex = 0;  // 0-based page index in the source PDF
    TvePDFBox box;        // the visible part: crop box within media box
    int rotate = 0;       // 0, 90, 180 or 270, clockwise
    // The content: one stream's data as stored, with its filter and decode
    // parameters, or (several streams) the decoded data joined.
    std::string content;
    bool contentDecoded = false;
    QPDFObjectHandle filter;        // null when the content is unfiltered or decoded
    QPDFObjectHandle decodeParms;   // null when there are none
    QPDFObjectHandle contents;      // the one content stream, or null
    QPDFObjectHandle resources;     // null when the page has none
    QPDFObjectHandle group;         // the page's transparency group, or null
    std::vector<QPDFObjectHandle> links;  // link annotation dictionaries kept
    bool linksToPages = false;            // some of them lead to a page of the source
    // Every indirect source object the page needs, in the order first met.
    std::vector<QPDFObjGen> reached;
    // The version its content needs (ten times), at least 1.4.
    int version = kBasePdfVersion;
};

}  // namespace slidemint
