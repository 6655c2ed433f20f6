// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>

namespace slidemint {

// The words that name the slide sizes on the command line and in the
// service's forms: normal, high, very-high and default, by quality index.
const std::map<std::string, int>& QualityWords();

// The quality index of a quality word, or nothing for an unknown word.
std::optional<int> QualityIndexOf(const std::string& word);

}  // namespace slidemint
