// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// One-page PDF documents that show text in several fonts, assembled from
// the font objects' texts in the order and numbering the writer uses, with
// streams compressed and encrypted the writer's way. They let the font
// objects be checked with qpdf, pdffonts and pdftotext before the writer
// itself writes fonts.

#include <string>
#include <vector>

#include "pdf/fonts/font_objects.hpp"
#include "pdf/security/encryption_settings.hpp"

namespace slidemint::test_support {

struct FontDocumentText {
    TFont font;
    std::u16string text;
};

struct FontDocumentOptions {
    FontWriteSettings fonts;
    TvePDFEncryptionSettings encryption;
};

// The bytes of the document: each text on a line of its own.
std::string FontDocument(const std::vector<FontDocumentText>& texts, const FontDocumentOptions& options);

}  // namespace slidemint::test_support
