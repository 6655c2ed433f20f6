// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// The language tag of a locale name: "de_DE.UTF-8" and "de_DE@euro" give
// "de-DE", "C" and "POSIX" give "en"; empty for an empty name.
std::string LanguageTagOfLocale(std::string_view locale);

// The user's language: the locale of LC_ALL, LC_MESSAGES or LANG, the first
// that is set, as a language tag; "en" when none is.
std::string SystemLanguageTag();

}  // namespace slidemint
