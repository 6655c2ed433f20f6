// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/writer_services.hpp"

namespace slidemint {

// Where a link found in text points and the box it covers, in PDF
// coordinates before the page's scaling.
struct TvePDFLinkArea {
    std::string target;  // an e-mail address (holds "@") or a file to launch
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The dictionary of a link annotation written as object `objectNumber`: a
// mailto: URI action for an address, a launch action for a file; the
// target string is encrypted with that number. In a tagged document the
// link also takes its place in the page's section as a Link element.
TvePDFDictionary LinkAnnotationDictionary(const TvePDFLinkArea& link, int objectNumber, TvePDFWriterServices& services);

}  // namespace slidemint
