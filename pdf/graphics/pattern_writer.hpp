// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "engine/drawing_tools.hpp"

namespace slidemint {

class TvePDFWriterServices;

// The uncoloured hatch patterns of a document: a name is registered with
// the document's resources on its first use, and each registered hatch is
// written once at the end of the document.
class TvePDFPatternWriter {
public:
    explicit TvePDFPatternWriter(TvePDFWriterServices& writer) : writer_(writer) {}

    // The pattern name of a hatch brush ("PH" ... "PDC"); empty for solid
    // and clear brushes.
    std::string GetHatchPattern(TBrushStyle style);

    // Writes every registered hatch pattern, in order of first use.
    void WriteHatchPatterns();

private:
    TvePDFWriterServices& writer_;
};

}  // namespace slidemint
