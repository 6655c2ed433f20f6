// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>
#include <string>

#include "app/conversion/conversion_options.hpp"

namespace slidemint {

class Presentation;
class TvePDFEngine;
class TveImportedPdf;

// The name of the office's drawing of the deck in the work folder.
inline constexpr const char* kOfficePagesFile = "Slides.pdf";

// The deck's slides as the office's own PDF export draws them, one page per
// slide, written into the work folder and opened; tagged, with the office's
// logical structure of the slides. When the office cannot
// export them or the file cannot be read, the result is empty and cause says
// why; a timed-out or dead office raises as for any other office call.
std::shared_ptr<TveImportedPdf> ExportOfficePages(Presentation& presentation, const std::string& workFolder,
                                                  bool tagged, std::string& cause);

// Draws slide number's page over the whole page of the given size. Returns
// the empty text, or why the page cannot be taken (nothing is drawn then).
std::string PlaceOfficePage(TvePDFEngine& engine, const std::shared_ptr<TveImportedPdf>& pages, int number,
                            SlidePixelSize size);

}  // namespace slidemint
