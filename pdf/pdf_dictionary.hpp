// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// A dictionary's entries as they are written, framed explicitly by the one
// who writes it: as an indirect object ("<<" CR LF entries CR LF ">>", the
// way every dictionary object of the document looks) or inline ("<<"
// entries ">>", inside another object's text).
class TvePDFDictionary {
public:
    TvePDFDictionary() = default;

    // "/Key" followed by the value's text. A value that is not a name, a
    // string, an array or a dictionary needs a blank in front: Add("Count",
    // " 3"). Names are given without their slash.
    TvePDFDictionary& Add(std::string_view key, std::string_view value);
    // Entries that are already written ("/Type/Page/Parent 2 0 R").
    TvePDFDictionary& AddEntries(std::string_view entries);

    bool Empty() const { return entries_.empty(); }
    const std::string& Entries() const { return entries_; }

    // "<<" CR LF entries CR LF ">>".
    std::string ObjectText() const;
    // "<<" entries ">>".
    std::string InlineText() const;

private:
    std::string entries_;
};

}  // namespace slidemint
