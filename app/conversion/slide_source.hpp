// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/conversion/conversion_options.hpp"
#include "app/renderer/presentation_renderer.hpp"
#include "platform/imaging/bitmap.hpp"

namespace slidemint {

// One of the metafiles a slide is drawn from, and where on the slide it lies.
struct SlideLayer {
    std::vector<std::uint8_t> metafile;
    SlideArea area;
};

// One slide as the office application rendered it: as a metafile in
// vector mode, otherwise (and when the metafile could not be had) as a
// bitmap.
struct RenderedSlide {
    Bitmap bitmap;                      // empty when the slide came as a metafile
    std::vector<std::uint8_t> metafile;  // the slide's EMF records; empty in bitmap mode and with layers
    std::vector<SlideLayer> layers;      // or the slide as metafiles drawn one over the other
    std::string fallbackCause;          // why a vector slide came as a bitmap; empty otherwise
    std::u16string title;  // read only when asked for; raw, not cleaned
    std::u16string notes;
    std::u16string text;   // what the slide says, in reading order (tagged documents)
    double loadSeconds = 0;  // time spent reading the bitmap or metafile file
};

// What to fetch of every slide.
struct SlideRequest {
    std::string workFolder;  // where the slide bitmaps pass through
    SlidePixelSize size;
    bool withTitle = false;
    bool withNotes = false;
    bool vector = false;  // a metafile first, the bitmap only when that fails
    bool drawing = true;  // false: only the texts asked for (the page is drawn from elsewhere)
    bool withText = false;  // the slide's text in reading order
};

// Hands out the slides of an open presentation in order, 1 to count.
class SlideSource {
public:
    virtual ~SlideSource() = default;
    // Slide number; numbers come in order. Raises the renderer's or the
    // bitmap reader's error.
    virtual RenderedSlide Next(int number) = 0;
};

// Every slide from the presentation itself, one after the other.
std::unique_ptr<SlideSource> MakeSequentialSource(Presentation& presentation, SlideRequest request);

// Slides shared out among the presentation and helper renderers that open
// the same file: helper k renders the slides k+2, k+2+(helpers+1), ...
// ahead on its own thread while the caller takes them in order.
std::unique_ptr<SlideSource> MakeParallelSource(Presentation& presentation,
                                                std::vector<PresentationRenderer*> helpers,
                                                const std::string& file, SlideRequest request, int count);

}  // namespace slidemint
