// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

#include "pdf/security/encryption_settings.hpp"

namespace slidemint {

// Slide sizes offered by the "Output Quality" choice, by item index.
enum class SlideQuality : int {
    Normal = 0,        // 640 x 480
    High = 1,          // 800 x 600
    VeryHigh = 2,      // 1024 x 768
    DefaultSlide = 3,  // the presentation's own slide size, points used as pixels
};

// How vector slides are drawn.
enum class VectorRoute : int {
    // The office's own PDF export of the deck: its page of each slide is
    // taken into the document as it is (fonts, pictures, transparency).
    OfficePages = 0,
    // Each slide's metafile played into its page.
    MetafilePlayer = 1,
};

// The user's output options, read once per conversion. A plain value: the
// window fills it from its controls, the command line from its arguments.
struct ConversionOptions {
    // Item index of the quality choice (see SlideQuality); any other value
    // means no item is selected and gives a 0 x 0 slide size.
    int qualityIndex = static_cast<int>(SlideQuality::Normal);

    bool openAfterConversion = false;  // "After Conversion": "Open PDF File"
    bool hideToolBar = false;          // "Hide Tool Bar"
    bool fullScreen = false;           // "Full Screen Mode"
    bool animation = false;            // "Animation": dissolve between pages
    bool encrypt = false;              // "Encrypt PDF File"
    // The method: RC4 at 40 or 128 bits, AES at 128 or 256 bits.
    TvePDFEncryptionLevel encryptionLevel = TvePDFEncryptionLevel::el128bit;
    std::string userPassword;          // the bytes the method hashes (TypedPasswordBytes)
    std::string ownerPassword;
    std::string author;                // document information Author
    std::string creator;               // document information Creator
    bool addSlideNotes = true;         // "Add Note": notes as a note annotation
    bool addToc = false;               // "Add TOC": slide titles as outline entries
    // "Vector Slides": every slide drawn as vector graphics with real text
    // and embedded fonts, by the route below; a slide that cannot be drawn
    // so is placed as a picture.
    bool vectorSlides = false;
    // OfficePages: a slide whose page the office's export lacks, or that
    // cannot be read, is drawn through the metafile player instead.
    VectorRoute vectorRoute = VectorRoute::OfficePages;
    // "Tagged PDF": a logical structure for screen readers. Off by default.
    bool tagged = false;
};

// Why the options cannot be converted together, empty when they can: a
// tagged PDF is refused with the metafile route. The metafile player draws
// a slide as loose paths and text runs, without the shapes they came from,
// so it has no title, list or picture to name for a screen reader; tagging
// its output would give a tree that reads as a jumble, worse than a picture
// with the slide's text as its alternate text.
std::string OptionsConflict(const ConversionOptions& options);

// Pixel size of the slide bitmaps and pages.
struct SlidePixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const SlidePixelSize&) const = default;
};

// The size chosen by qualityIndex; for DefaultSlide the slide's own size in
// points, each rounded to the nearest integer (ties to even).
SlidePixelSize SlideSizeFor(int qualityIndex, double slideWidthPoints, double slideHeightPoints);

// Item texts of the quality choice, in index order.
inline constexpr const char* kQualityItems[] = {"Normal", "High", "Very High", "Default Slide"};

}  // namespace slidemint
