// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pdf/pdf_dictionary.hpp"

namespace slidemint {

class TvePDFWriterServices;

// The document's numbers of the source objects written so far.
using TveImportedNumbers = std::map<QPDFObjGen, int>;

// Writes values of a source PDF as text of the document: references go to
// the objects' new numbers (an object that is not taken over becomes null),
// strings pass the security handler with the number of the object that now
// holds them, names and numbers stay as they are.
class TveImportedObjectText {
public:
    using KeyFilter = std::function<bool(std::string_view key)>;

    TveImportedObjectText(const TveImportedNumbers& numbers, TvePDFWriterServices& services)
        : numbers_(numbers), services_(services) {}

    // A value inside the object numbered holder.
    std::string Value(QPDFObjectHandle value, int holder) const;
    // The entries of a dictionary, without "<<" and ">>", leaving out the
    // keys that dropped names.
    std::string Entries(QPDFObjectHandle dictionary, int holder, const KeyFilter& dropped) const;
    // A dictionary object written under number.
    TvePDFDictionary Dictionary(QPDFObjectHandle dictionary, int number) const;
    // The whole text of an object written under number: its own value, a
    // dictionary framed as a dictionary object.
    std::string Body(QPDFObjectHandle object, int number) const;
    // The new reference of a source object, or "null".
    std::string Reference(QPDFObjGen id) const;

private:
    std::string Direct(QPDFObjectHandle value, int holder) const;

    const TveImportedNumbers& numbers_;
    TvePDFWriterServices& services_;
};

}  // namespace slidemint
