// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// The 16 bytes of a document's file identifier (the trailer's /ID) derived
// from its name and creation date: the MD5 digest of the two, one after the
// other. The same name and date always give the same identifier.
std::string DerivedFileIdentifier(std::string_view name, std::string_view creationDate);

}  // namespace slidemint
