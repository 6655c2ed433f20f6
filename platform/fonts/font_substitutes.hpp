// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace slidemint {

// Faces that stand in for fonts this system lacks where fontconfig's own
// choice draws no letters: fontconfig files Impact and three other display
// faces under the "fantasy" generic, and Debian's URW fonts make a Dingbats
// face (D050000L) that generic's first choice, so their text came out as
// dingbats, in the office's slide pictures as in our own pages. The rules
// put a sans face after each of them, so an installed face still wins.
// As the body of a <fontconfig> element.
std::string FontSubstituteRules();

// A whole fontconfig file for another program (the office): the system's
// configuration (the file fontconfig reads by default), then the rules.
// Empty when that file is not where fontconfig's settings say, so that the
// program is never given a configuration without the system's fonts.
std::string FontConfigFileWithSubstitutes();

}  // namespace slidemint
