// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/quality_words.hpp"

namespace slidemint {

const std::map<std::string, int>& QualityWords() {
    // The map is built once, on the first call. Its order is by word, not by quality index.
    static const std::map<std::string, int> words{
        {"normal", 0}, {"high", 1}, {"very-high", 2}, {"default", 3}};
    return words;
}

std::optional<int> QualityIndexOf(const std::string& word) {
    const auto found = QualityWords().find(word);
    // The lookup is exact, so "High" or "high " gives nothing.
    if (found == QualityWords().end()) return std::nullopt;
    return found->second;
}

}  // namespace slidemint
