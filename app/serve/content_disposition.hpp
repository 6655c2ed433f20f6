// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace slidemint {

// The PDF's file name for a presentation a client sent: the client's name
// without any folder part ('/' or '\'), cut before its first "." as the
// command line names its PDFs, with ".pdf" added. Control characters,
// quotes, backslashes and bytes that are not UTF-8 become "_"; a name left
// empty becomes "presentation.pdf".
std::string PdfFileNameFor(const std::string& clientFileName);

// The Content-Disposition value that offers that PDF for saving:
//   attachment; filename="Talk.pdf"
// An ASCII stand-in (other characters as "_") in filename, and for a name
// beyond ASCII the exact name in filename* as percent-encoded UTF-8.
std::string PdfContentDisposition(const std::string& clientFileName);

}  // namespace slidemint
