// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/pdf_dictionary.hpp"

namespace slidemint {

// The value is appended exactly as given, so Add("Count", " 3") gives "/Count 3" and Add("Type",
// "/Page") gives "/Type/Page".
TvePDFDictionary& TvePDFDictionary::Add(std::string_view key, std::string_view value) {
    entries_ += '/';
    entries_ += key;
    entries_ += value;
    return *this;
}

TvePDFDictionary& TvePDFDictionary::AddEntries(std::string_view entries) {
    entries_ += entries;
    return *this;
}

// Always frames the dictionary with the brackets on their own lines, whatever framing_ is set to.
std::string TvePDFDictionary::ObjectText() const { return "<<\r\n" + entries_ + "\r\n>>"; }

std::string TvePDFDictionary::InlineText() const { return "<<" + entries_ + ">>"; }

}  // namespace slidemint
