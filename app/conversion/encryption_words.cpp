// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/encryption_words.hpp"

namespace slidemint {

namespace {

// Parallel to kEncryptionWords: the same index pairs a word with its method.
constexpr TvePDFEncryptionLevel kLevels[] = {TvePDFEncryptionLevel::el40bit, TvePDFEncryptionLevel::el128bit,
                                             TvePDFEncryptionLevel::elAES128bit, TvePDFEncryptionLevel::elAES256bit};

}  // namespace

// Only an exact, case-sensitive match counts.
std::optional<TvePDFEncryptionLevel> EncryptionLevelOf(const std::string& word) {
    for (std::size_t i = 0; i < std::size(kLevels); ++i)
        if (word == kEncryptionWords[i]) return kLevels[i];
    return std::nullopt;
}

// A level with no word gives the default word, "rc4-128".
std::string EncryptionWordOf(TvePDFEncryptionLevel level) {
    for (std::size_t i = 0; i < std::size(kLevels); ++i)
        if (level == kLevels[i]) return kEncryptionWords[i];
    return kDefaultEncryptionWord;
}

}  // namespace slidemint
