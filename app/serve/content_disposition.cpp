// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/content_disposition.hpp"

#include <cstdio>
#include <string_view>

#include "app/serve/utf8_sequence.hpp"

namespace slidemint {

namespace {

// '%' is refused as well as control characters, DEL, quotes and backslashes.
bool IsRefusedAscii(unsigned char c) { return c < 0x20 || c == 0x7F || c == '"' || c == '\\' || c == '%'; }

// Valid UTF-8 without control characters, quotes or backslashes.
std::string CleanName(std::string_view name) {
    std::string clean;
    // A byte that starts no valid UTF-8 sequence becomes one "_" and the scan goes on from the
    // next byte, so "a\xFFb" becomes "a_b".
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const std::size_t length = Utf8SequenceLength(name, i);
        if (length == 0 || (length == 1 && IsRefusedAscii(c))) {
            clean += '_';
            ++i;
        } else {
            clean.append(name.substr(i, length));
            i += length;
        }
    }
    return clean;
}

// These are the bytes written unescaped in the filename* value.
bool IsAttributeChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Every other byte becomes %XX in uppercase hex, including each byte of a multi-byte character:
// "é" becomes "%C3%A9".
std::string PercentEncoded(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (IsAttributeChar(c)) {
            out += ch;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

std::string PdfFileNameFor(const std::string& clientFileName) {
    std::string_view name = clientFileName;
    const std::size_t folderEnd = name.find_last_of("/\\");
    if (folderEnd != std::string_view::npos) name.remove_prefix(folderEnd + 1);
    // The name is cut at its first dot: "Q3.final.pptx" gives "Q3.pdf", and ".pptx" leaves
    // nothing, which gives "presentation.pdf".
    name = name.substr(0, name.find('.'));
    const std::string clean = CleanName(name);
    return (clean.empty() ? std::string("presentation") : clean) + ".pdf";
}

std::string PdfContentDisposition(const std::string& clientFileName) {
    const std::string name = PdfFileNameFor(clientFileName);
    std::string ascii;
    bool beyondAscii = false;
    // CleanName has left only valid UTF-8. Each lead byte (0xC0 and up) gives one "_", and
    // continuation bytes are skipped, so "Café.pdf" gives filename "Caf_.pdf".
    for (const char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        beyondAscii = beyondAscii || byte >= 0x80;
        if (byte < 0x80) ascii += c;
        else if (byte >= 0xC0) ascii += '_';  // one stand-in per character
    }
    std::string value = "attachment; filename=\"" + ascii + "\"";
    // filename* is added only when some byte is beyond ASCII, for example "Caf%C3%A9.pdf".
    if (beyondAscii) value += "; filename*=UTF-8''" + PercentEncoded(name);
    return value;
}

}  // namespace slidemint
