// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "app/conversion/conversion_options.hpp"

namespace slidemint {

class TvePDFEngine;
struct RenderedSlide;

// The job's own engine settings before BeginDoc: a custom page of size
// pixels, the output file, no setup dialog, pixel units, maximum
// compression and JPEG images.
// `fileName` is the PDF's own name (its file identifier comes from it);
// the job hands the engine the working file's stream itself.
void ApplyJobSettings(TvePDFEngine& engine, SlidePixelSize size, const std::string& fileName);

// The user's options before BeginDoc: viewer preferences, transition,
// encryption, document information and, for vector slides, font subsets.
// Settings of unchecked options are put back to their defaults, so nothing
// carries over from an earlier job.
void ApplyOptionSettings(TvePDFEngine& engine, const ConversionOptions& options);

// The user's per-slide options once slide number is on its page: the notes
// as a note annotation near the lower-right corner, the title as a
// top-level outline entry.
// A tagged document's title and language: the deck's title or, lacking one,
// the presentation file's name without its folder and extension; the deck's
// language or, lacking one, the system's.
void ApplyTaggedDocument(TvePDFEngine& engine, const std::u16string& deckTitle, const std::string& inputFile,
                         const std::string& deckLanguage);

void ApplySlideOptions(TvePDFEngine& engine, const ConversionOptions& options, const RenderedSlide& slide,
                       int number, SlidePixelSize size);

}  // namespace slidemint
