// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/form_options.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "app/conversion/encryption_words.hpp"
#include "app/conversion/quality_words.hpp"
#include "app/conversion/utf8_text.hpp"
#include "app/serve/request_error.hpp"

namespace slidemint {

namespace {

constexpr int kBadRequest = 400;

// Each char goes through unsigned char because std::tolower is undefined for negative values other
// than EOF. Bytes above 127 give such values where char is signed.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Case is ignored, so "TRUE", "On" and "1" all give true. Anything else, an empty value included,
// gives nothing, and the caller refuses it.
std::optional<bool> YesOrNo(const std::string& value) {
    const std::string word = LowerCase(value);
    if (word == "true" || word == "1" || word == "on") return true;
    if (word == "false" || word == "0" || word == "off") return false;
    return std::nullopt;
}

// [[noreturn]] lets callers dereference an optional right after the check, with no path left where
// it is empty.
[[noreturn]] void RefuseValue(const std::string& field, const std::string& why) {
    throw RequestError(kBadRequest, "the field " + field + " " + why);
}

bool FlagValue(const FormField& field) {
    const std::optional<bool> value = YesOrNo(field.second);
    if (!value) RefuseValue(field.first, "takes true or false, 1 or 0, on or off");
    return *value;
}

// The typed password as the bytes its method hashes, once the method is known.
void EncodePassword(const char* field, std::string& password, TvePDFEncryptionLevel level) {
    try {
        password = TypedPasswordBytes(password, level);
    } catch (const std::invalid_argument& error) {
        RefuseValue(field, std::string("is refused: ") + error.what());
    }
}

using FieldSetter = std::function<void(ConversionOptions&, const FormField&)>;

// A function-local static, built once on first use and shared by all requests; the language makes
// that first build happen once even under concurrent calls. Each setter parses one field's value
// into the options and refuses a bad value itself.
const std::map<std::string, FieldSetter>& FieldSetters() {
    static const std::map<std::string, FieldSetter> setters{
        {"quality",
         [](ConversionOptions& o, const FormField& f) {
             const std::optional<int> index = QualityIndexOf(f.second);
             if (!index) RefuseValue(f.first, "takes normal, high, very-high or default");
             o.qualityIndex = *index;
         }},
        {"toc", [](ConversionOptions& o, const FormField& f) { o.addToc = FlagValue(f); }},
        {"notes", [](ConversionOptions& o, const FormField& f) { o.addSlideNotes = FlagValue(f); }},
        {"vector",
         [](ConversionOptions& o, const FormField& f) {
             // true (or pages): the office's PDF pages; metafile: the metafile player.
             const std::string word = LowerCase(f.second);
             // Compared in lower case, so "Metafile" also picks the metafile player. Both words
             // also turn vector slides on.
             if (word == "pages" || word == "metafile") {
                 o.vectorSlides = true;
                 o.vectorRoute = word == "metafile" ? VectorRoute::MetafilePlayer : VectorRoute::OfficePages;
                 return;
             }
             const std::optional<bool> value = YesOrNo(f.second);
             if (!value) RefuseValue(f.first, "takes true or false, 1 or 0, on or off, pages or metafile");
             // A yes or no sets only vectorSlides; the route keeps its default.
             o.vectorSlides = *value;
         }},
        {"tagged", [](ConversionOptions& o, const FormField& f) { o.tagged = FlagValue(f); }},
        {"full-screen", [](ConversionOptions& o, const FormField& f) { o.fullScreen = FlagValue(f); }},
        {"animation", [](ConversionOptions& o, const FormField& f) { o.animation = FlagValue(f); }},
        {"hide-toolbar", [](ConversionOptions& o, const FormField& f) { o.hideToolBar = FlagValue(f); }},
        {"encrypt", [](ConversionOptions& o, const FormField& f) { o.encrypt = FlagValue(f); }},
        {"author", [](ConversionOptions& o, const FormField& f) { o.author = f.second; }},
        {"creator", [](ConversionOptions& o, const FormField& f) { o.creator = f.second; }},
        {"encryption",
         [](ConversionOptions& o, const FormField& f) {
             const auto level = EncryptionLevelOf(f.second);
             if (!level) RefuseValue(f.first, "takes rc4-40, rc4-128, aes-128 or aes-256");
             o.encryptionLevel = *level;
         }},
        {"user-password", [](ConversionOptions& o, const FormField& f) { o.userPassword = f.second; }},
        {"owner-password", [](ConversionOptions& o, const FormField& f) { o.ownerPassword = f.second; }},
    };
    return setters;
}

}  // namespace

// Fields are applied in form order onto the defaults of ConversionOptions. The rules that span
// several fields run only after every field is set.
ConversionOptions OptionsFromForm(const std::vector<FormField>& fields) {
    ConversionOptions options;
    std::set<std::string> seen;
    for (const FormField& field : fields) {
        // Looked up before the duplicate check, so an unknown field given twice is reported as
        // unknown.
        const auto setter = FieldSetters().find(field.first);
        if (setter == FieldSetters().end()) {
            // A client's name is cut short, so that the answer stays one short line.
            constexpr std::size_t kShownLength = 64;
            // A 100-character name is shown as its first 64 characters followed by "...".
            const bool cut = field.first.size() > kShownLength;
            throw RequestError(kBadRequest,
                               "unknown field " + field.first.substr(0, kShownLength) + (cut ? "..." : ""));
        }
        // seen records each known field once, so a second "toc" gives 400 "the field toc is given
        // twice", even when both values are the same.
        if (!seen.insert(field.first).second) RefuseValue(field.first, "is given twice");
        setter->second(options, field);
    }
    EncodePassword("user-password", options.userPassword, options.encryptionLevel);
    EncodePassword("owner-password", options.ownerPassword, options.encryptionLevel);
    // A password or a method asks for encryption.
    const bool hasPassword = !options.userPassword.empty() || !options.ownerPassword.empty();
    // An explicit encrypt=false that contradicts a password or a method is refused rather than
    // overridden. When encrypt is not given, encryption is turned on just below.
    if (hasPassword && seen.count("encrypt") && !options.encrypt) {
        RefuseValue("encrypt", "is false, but a password asks for encryption");
    }
    if (seen.count("encryption") && seen.count("encrypt") && !options.encrypt) {
        RefuseValue("encrypt", "is false, but an encryption method is named");
    }
    // A user-password field alone thus gives encrypt true, while encrypt=true with no password or
    // method is kept as given.
    if (hasPassword || seen.count("encryption")) options.encrypt = true;
    // OptionsConflict returns an empty string when the options agree. Any text it returns is
    // answered 400 under the tagged field.
    if (const std::string conflict = OptionsConflict(options); !conflict.empty())
        throw RequestError(kBadRequest, "field tagged: " + conflict);
    return options;
}

}  // namespace slidemint
