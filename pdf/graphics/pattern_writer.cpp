// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/pattern_writer.hpp"

#include "pdf/graphics/pattern_texts.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

// Registration happens once per name. The object number is reserved now and filled in when
// WriteHatchPatterns runs at the end.
std::string TvePDFPatternWriter::GetHatchPattern(TBrushStyle style) {
    std::string name = HatchPatternName(style);
    if (!name.empty() && !writer_.Resources().HasPattern(name))
        writer_.Resources().AddPattern(name, writer_.NewObjectNumber());
    return name;
}

void TvePDFPatternWriter::WriteHatchPatterns() {
    // Copied: the list must not move while the objects are written.
    const std::vector<TvePDFResourceEntry> patterns = writer_.Resources().Patterns();
    const bool compressed = writer_.StreamCompression().Enabled;
    for (const TvePDFResourceEntry& pattern : patterns) {
        const std::string stream = HatchPatternStream(pattern.Name);
        // The name decides which stream is written, so only the six hatch names produce objects.
        if (stream.empty()) continue;  // not a hatch: the background picture's pattern
        TvePDFStream object;
        object.objectNumber = pattern.ObjectNumber;
        object.data = stream;
        object.compress = true;
        // With compression enabled, the length entry refers to a separate object; otherwise the
        // length is written in the dictionary.
        object.length = compressed ? TveStreamLength::FollowingObject : TveStreamLength::Direct;
        // WriteStream calls this with the length text and whether the data is Flate-compressed;
        // AddPatternLength then picks the matching entries.
        object.dictionary = [](const std::string& length, bool flate) {
            TvePDFDictionary dictionary = HatchPatternDictionary();
            AddPatternLength(dictionary, flate, length);
            return dictionary;
        };
        writer_.WriteStream(object);
    }
}

}  // namespace slidemint
