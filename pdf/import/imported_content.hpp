// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace slidemint {

// New names of an imported page's resources, by kind of resource ("/Font",
// "/XObject", "/ExtGState", "/ColorSpace", "/Pattern", "/Shading",
// "/Properties"): old name to new, both with their slash.
using TveResourceRenames = std::map<std::string, std::map<std::string, std::string>>;

// The content of an imported page (decoded operators) made fit to stand in
// the page's own content stream: every operand that names a resource is
// renamed by renames (names the map does not hold stay), and every
// marked-content id of a marked-content sequence (/MCID in the property list
// written in place) becomes markedContentId's. The rest passes token by
// token as it stands, inline images included.
std::string RewriteImportedContent(std::string_view content, const TveResourceRenames& renames,
                                   const std::function<int(int)>& markedContentId);

}  // namespace slidemint
