// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

#include "pdf/security/encryption_settings.hpp"
#include "pdf/security/user_permissions.hpp"

namespace slidemint {

// Key length in bytes of the RC4-style document key that belongs to a level:
// 5 at 40 bits, 16 otherwise (AES-128's key is made the same way; AES-256
// keeps its own 32-byte key).
constexpr int KeyLengthOf(TvePDFEncryptionLevel level) {
    return level == TvePDFEncryptionLevel::el40bit ? 5 : 16;
}

// Revision 3's rules (its key computation and permission bits, which the
// AES revisions keep) hold for keys longer than 5 bytes, revision 2's
// otherwise.
constexpr bool UsesRevision3(TvePDFEncryptionLevel level) { return KeyLengthOf(level) > 5; }

// The /P value of the encryption dictionary for a permission set.
std::int32_t PermissionFlagsOf(TvePDFEncryptionLevel level, TveUserPermissions permissions);

}  // namespace slidemint
