// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace slidemint {

class Bitmap;
class Presentation;
class Slide;
struct RenderedSlide;
struct SlideRequest;

// The slide's title and notes texts; any failure of the office application
// gives the empty text.
std::u16string ReadSlideTitle(Slide& slide);
std::u16string ReadSlideNotes(Slide& slide);
// What the slide says in reading order (Slide::text), line breaks as LF and
// other control characters as blanks.
std::u16string ReadSlideText(Slide& slide);
// The deck's language tag and title; any failure gives the empty text.
std::string ReadDeckLanguage(Presentation& presentation);
std::u16string ReadDeckTitle(Presentation& presentation);

// Exports slide number as a bitmap into the request's work folder, loads it,
// deletes the file and reads the texts the request asks for. A bitmap that
// cannot be read raises EInvalidImageFile. For a vector request the slide is
// exported as a metafile instead; when the office fails to write a sound one
// (and is still there), the slide comes as a bitmap with fallbackCause set.
RenderedSlide RenderSlide(Presentation& presentation, int number, const SlideRequest& request);

// Slide number as a bitmap of the request's size, through the work folder.
Bitmap RenderSlideBitmap(Slide& slide, int number, const SlideRequest& request, double* loadSeconds = nullptr);

}  // namespace slidemint
