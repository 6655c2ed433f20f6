// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/import/imported_object_text.hpp"

#include "pdf/import/imported_keys.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

// A source object missing from numbers_ has not been taken over, so references to it are written
// as null.
std::string TveImportedObjectText::Reference(QPDFObjGen id) const {
    const auto found = numbers_.find(id);
    return found == numbers_.end() ? std::string("null") : ObjectRef(found->second);
}

// Indirect values become references to their new objects; direct ones are written inline, with
// holder passed on for their strings.
std::string TveImportedObjectText::Value(QPDFObjectHandle value, int holder) const {
    if (value.isIndirect()) return Reference(value.getObjGen());
    return Direct(value, holder);
}

std::string TveImportedObjectText::Direct(QPDFObjectHandle value, int holder) const {
    // Strings are encrypted under the holding object's number and always written as hex, so
    // encrypted bytes need no escaping.
    if (value.isString()) return "<" + StrToHex(services_.EncryptString(value.getStringValue(), holder)) + ">";
    if (value.isArray()) {
        std::string text = "[";
        const int count = value.getArrayNItems();
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += ' ';
            text += Value(value.getArrayItem(i), holder);
        }
        return text + "]";
    }
    // Nested direct dictionaries drop the same keys as a top-level dictionary.
    if (value.isDictionary())
        return "<<" + Entries(value, holder, [](std::string_view key) { return IsDroppedKey(key, false); }) + ">>";
    if (value.isName() || value.isNumber() || value.isBool()) return value.unparse();
    return "null";  // null, and what cannot stand in an object
}

// No separator is written after a value, because the next key's leading slash already delimits it.
// Keys pass through newName(...).unparse() so that characters in the key are written in name
// syntax.
std::string TveImportedObjectText::Entries(QPDFObjectHandle dictionary, int holder, const KeyFilter& dropped) const {
    std::string text;
    for (const std::string& key : dictionary.getKeys()) {
        if (dropped(key)) continue;
        text += QPDFObjectHandle::newName(key).unparse();
        text += ' ';
        text += Value(dictionary.getKey(key), holder);
    }
    return text;
}

// holder and number are the same here: the dictionary's strings are encrypted under the object it
// is written as.
TvePDFDictionary TveImportedObjectText::Dictionary(QPDFObjectHandle dictionary, int number) const {
    return TvePDFDictionary().AddEntries(
        Entries(dictionary, number, [](std::string_view key) { return IsDroppedKey(key, false); }));
}

// A non-dictionary body, for example an array or a number, goes out as its direct text.
std::string TveImportedObjectText::Body(QPDFObjectHandle object, int number) const {
    if (object.isDictionary()) return Dictionary(object, number).Text();
    return Direct(object, number);
}

}  // namespace slidemint
