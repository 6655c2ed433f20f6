// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/content/form_xobject.hpp"

namespace slidemint {

TvePDFStream FormXObjectStream(const TvePDFFormXObject& form) {
    TvePDFStream stream;
    stream.objectNumber = form.objectNumber;
    stream.data = form.content.Text();
    stream.compress = form.compress;
    // entries is captured by copy, so the lambda stays usable after form is gone. The writer calls
    // it once the length is known and it knows whether compression was applied.
    stream.dictionary = [entries = form.entries](const std::string& length, bool compressed) {
        TvePDFDictionary dictionary;
        dictionary.Add("Type", "/XObject").Add("Subtype", "/Form").AddEntries(entries.Entries());
        if (compressed) dictionary.Add("Filter", "/FlateDecode");
        // The blank separates the key from the value text, which comes in without a leading space.
        return dictionary.Add("Length", " " + length);
    };
    return stream;
}

}  // namespace slidemint
