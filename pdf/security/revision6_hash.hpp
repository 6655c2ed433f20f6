// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace slidemint {

// The hash of revision 6 of the Standard security handler (the
// ISO 32000-2 algorithm 2.B): SHA-256 of password, salt and extra (the 48
// bytes of /U for the owner's hashes, empty for the user's), then at least
// 64 rounds of AES-128-CBC over the repeated input, each round's digest
// chosen among SHA-256, -384 and -512 by the encrypted bytes. Returns 32
// bytes. password: at most 127 bytes of UTF-8; salt: 8 bytes.
std::string Revision6Hash(std::string_view password, std::string_view salt, std::string_view extra);

}  // namespace slidemint
