// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// Where the brackets of a dictionary stand around its entries.
enum class TveDictionaryFraming {
    // "<<" CR LF entries CR LF ">>": each bracket on a line of its own, the
    // way the document's dictionary objects look.
    OwnLines,
    // "<<" CR LF entries ">>": the last line of entries ends with the
    // closing bracket.
    OpeningLine,
    // "<<" entries ">>", inside another object's text or on one line.
    Inline,
};

// A dictionary's entries as they are written, framed explicitly by the one
// who writes it: as an indirect object ("<<" CR LF entries CR LF ">>", the
// way every dictionary object of the document looks) or inline ("<<"
// entries ">>", inside another object's text). Header-only, so that the
// security handlers, below the writer, can build theirs.
class TvePDFDictionary {
public:
    TvePDFDictionary() = default;
    explicit TvePDFDictionary(TveDictionaryFraming framing) : framing_(framing) {}

    // "/Key" followed by the value's text. A value that is not a name, a
    // string, an array or a dictionary needs a blank in front: Add("Count",
    // " 3"). Names are given without their slash.
    TvePDFDictionary& Add(std::string_view key, std::string_view value) {
        entries_ += '/';
        entries_ += key;
        entries_ += value;
        return *this;
    }
    // Entries that are already written ("/Type/Page/Parent 2 0 R").
    TvePDFDictionary& AddEntries(std::string_view entries) {
        entries_ += entries;
        return *this;
    }
    // A CR LF between entries, where the dictionary goes on on a new line.
    TvePDFDictionary& LineBreak() { return AddEntries("\r\n"); }

    TveDictionaryFraming Framing() const { return framing_; }
    TvePDFDictionary& SetFraming(TveDictionaryFraming framing) {
        framing_ = framing;
        return *this;
    }

    bool Empty() const { return entries_.empty(); }
    const std::string& Entries() const { return entries_; }

    // The dictionary framed as set.
    std::string Text() const {
        switch (framing_) {
            case TveDictionaryFraming::OwnLines:
                return ObjectText();
            case TveDictionaryFraming::OpeningLine:
                return "<<\r\n" + entries_ + ">>";
            case TveDictionaryFraming::Inline:
                break;
        }
        return InlineText();
    }
    // What stands between the opening bracket (with the CR LF after it,
    // where there is one) and the closing one: the entries, and for
    // OwnLines the CR LF before ">>".
    std::string Body() const { return framing_ == TveDictionaryFraming::OwnLines ? entries_ + "\r\n" : entries_; }
    // "<<" CR LF entries CR LF ">>".
    std::string ObjectText() const { return "<<\r\n" + entries_ + "\r\n>>"; }
    // "<<" entries ">>".
    std::string InlineText() const { return "<<" + entries_ + ">>"; }

private:
    std::string entries_;
    TveDictionaryFraming framing_ = TveDictionaryFraming::OwnLines;
};

}  // namespace slidemint
