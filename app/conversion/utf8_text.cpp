// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/utf8_text.hpp"

#include "pdf/security/password_encoding.hpp"
#include "platform/code_page.hpp"

#include <stdexcept>

namespace slidemint {

std::u16string Utf8ToUtf16(const std::string& text) {
    // The converter is built once, on first use, and shared by later calls.
    static const CodePage utf8("UTF-8");
    return utf8.toUtf16(text);
}

std::string TypedPasswordBytes(const std::string& typed, TvePDFEncryptionLevel level) {
    try {
        return EncodePassword(level, Utf8ToUtf16(typed));
    } catch (const EPasswordEncodingError& error) {
        // The encoding error becomes std::invalid_argument with the same message, so callers need
        // only the standard exception type.
        throw std::invalid_argument(error.what());
    }
}

}  // namespace slidemint
