// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The sample document of slidemint-demo: what the engine can draw, written
// as a PDF.

#include <string>

namespace slidemint {

struct DemoDocumentOptions {
    // Non-empty: the document is encrypted with this user password.
    std::string userPassword;
};

// Writes the sample to `output` (a path ending in ".pdf"): a page of text
// in several fonts, sizes, angles and styles, an ANSI, a Russian and a
// right-to-left line, text boxes, a table, hatched shapes and an e-mail
// link, and a paragraph that runs on to a second page. Throws the engine's
// errors.
void WriteDemoDocument(const std::string& output, const DemoDocumentOptions& options = {});

// The lines of the sample's text outs, as pdftotext gives them back.
extern const char16_t* const kDemoTextLines[];
extern const int kDemoTextLineCount;

}  // namespace slidemint
