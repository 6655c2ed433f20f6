// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/text/link_finder.hpp"

#include <algorithm>
#include <cctype>

namespace slidemint {
namespace {

constexpr auto npos = std::string::npos;

bool IsAsciiAlnum(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    // Bytes of 128 and above never count, so the result does not depend on the C locale's
    // high-byte table.
    return byte < 128 && std::isalnum(byte);
}

bool IsAddressNameChar(char ch) { return IsAsciiAlnum(ch) || ch == '.' || ch == '-' || ch == '_'; }

bool IsMailLinkChar(char ch) {
    return IsAsciiAlnum(ch) || std::string_view("%&+-./:=?@_").find(ch) != npos;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return lower;
}

}  // namespace

std::optional<TveTextLink> FindNextLink(std::string_view text) {
    // The lowercased copy has the same length as text, so positions found in it index the original
    // text directly.
    const std::string lower = Lower(text);
    std::size_t mailStart = npos;
    const std::size_t at = lower.find('@');
    // An "@" in the last position starts no address. An "@" with no later "." returns nothing even
    // when a drive path exists.
    if (at != npos && at + 1 < lower.size()) {
        if (lower.find('.', at + 1) == npos) return std::nullopt;
        mailStart = at;
        while (mailStart > 0 && IsAddressNameChar(lower[mailStart - 1])) --mailStart;
    }
    std::size_t fileStart = npos;
    // The search starts at 1 so that a drive letter can precede ":\". fileStart is that letter's
    // position.
    const std::size_t drive = lower.find(":\\", 1);
    if (drive != npos) fileStart = drive - 1;

    if (mailStart == npos && fileStart == npos) return std::nullopt;
    std::size_t end = 0;
    // Because npos is the largest value, min picks whichever candidate starts first.
    const std::size_t start = std::min(mailStart, fileStart);
    if (start == mailStart) {
        end = start;
        while (end < lower.size() && IsMailLinkChar(lower[end])) ++end;
    } else {
        // A path ends at the first blank after the first "." that follows the last backslash in
        // the whole text. For example, "see c:\docs\a.pdf now" gives "c:\docs\a.pdf" at Position
        // 5.
        const std::size_t lastBackslash = lower.rfind('\\');
        const std::size_t dot = lower.find('.', lastBackslash);
        if (dot == npos) return std::nullopt;
        end = lower.find(' ', dot);
        if (end == npos) end = lower.size();
    }
    return TveTextLink{std::string(text.substr(start, end - start)), start + 1};
}

std::string LaunchPath(std::string_view path) {
    std::string result(path);
    const std::size_t drive = result.find(":\\");
    // Only the first ":\" becomes "/", so "C:\docs\a.pdf" becomes "C/docs/a.pdf" before the
    // leading "/" is added.
    if (drive != npos) result.replace(drive, 2, "/");
    for (char& ch : result)
        if (ch == '\\') ch = '/';
    if (result.find('/') != npos && result.find("..") == npos) result.insert(0, "/");
    return result;
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A text made only of blanks, or an empty text, gives an empty string.
    if (first == npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace slidemint
