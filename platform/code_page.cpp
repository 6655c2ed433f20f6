// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/code_page.hpp"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace slidemint {
namespace {

// An open iconv descriptor, closed on scope exit.
class Converter {
public:
    // Throws when iconv cannot open the pair. The message names whichever side is not "UTF-16LE",
    // so both directions report the code page.
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::invalid_argument("Unknown code page: " + (to == "UTF-16LE" ? from : to));
    }
    // Closes the descriptor opened in the constructor; the deleted copy operations below keep it
    // to a single owner.
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible; returns false at an input sequence that
    // cannot be converted (in points at it) or an incomplete tail.
    bool convert(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, sizeof buffer - outLeft);
            // E2BIG only means the 256-byte buffer filled, so the loop goes on. Any other error
            // stops with in left at the failing byte, after the converted part has already been
            // appended.
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

// Reads little-endian byte pairs; an odd trailing byte is dropped by the size / 2.
std::u16string fromUtf16LeBytes(const std::string& bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

std::string toUtf16LeBytes(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

}  // namespace

CodePage::CodePage(std::string iconvName) : name_(std::move(iconvName)) {
    // Opened only so that the constructor throws on an unknown name. Each conversion opens its own
    // converter, so no shift state carries over between calls.
    Converter probe("UTF-16LE", name_);
}

std::u16string CodePage::toUtf16(std::string_view bytes) const {
    Converter converter("UTF-16LE", name_);
    std::u16string result;
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        std::string out;
        bool complete = converter.convert(in, left, out);
        result += fromUtf16LeBytes(out);
        // The failing byte becomes the code unit of equal value (a byte 0x9D gives u'\x9D').
        // Conversion then resumes at the next byte with the same converter.
        if (!complete) {
            result.push_back(static_cast<char16_t>(static_cast<unsigned char>(*in)));
            ++in;
            --left;
        }
    }
    return result;
}

std::string CodePage::fromUtf16(std::u16string_view text) const {
    Converter converter(name_, "UTF-16LE");
    const std::string bytes = toUtf16LeBytes(text);
    std::string result;
    const char* in = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        bool complete = converter.convert(in, left, result);
        if (!complete) {
            // Each unconvertible character gives one '?', then its bytes are skipped: 2 for a
            // single unit, or 4 when a high surrogate starts it, so D83D DE00 yields a single '?'.
            result.push_back('?');
            // Skip the unconvertible character (a surrogate pair counts as one).
            std::size_t skip = 2;
            unsigned unit = static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8);
            if (unit >= 0xD800 && unit < 0xDC00 && left >= 4) skip = 4;
            // The cap keeps the skip from passing the end of the input.
            skip = std::min(skip, left);
            in += skip;
            left -= skip;
        }
    }
    return result;
}

}  // namespace slidemint
