// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/security/file_identifier.hpp"

#include "pdf/security/md5_digest.hpp"

namespace slidemint {

std::string DerivedFileIdentifier(std::string_view name, std::string_view creationDate) {
    // The two are concatenated with no separator, so name "ab" with date "c" gives the same digest
    // as "a" with "bc".
    const TMD5Digest digest = TMD5().Update(name).Update(creationDate).Final();
    return std::string(digest.begin(), digest.end());
}

}  // namespace slidemint
