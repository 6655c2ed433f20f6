// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/conversion/conversion_options.hpp"

namespace slidemint {

// One text field of a form: its name and value.
using FormField = std::pair<std::string, std::string>;

// The conversion options a /convert form asks for. Its fields are named like
// the command line's options: quality (normal, high, very-high, default),
// toc, notes, vector, tagged, full-screen, animation, hide-toolbar, encrypt (yes or
// no: true/false, 1/0, on/off), encryption (rc4-40, rc4-128, aes-128,
// aes-256; asks for encryption), author, creator, user-password and
// owner-password (a non-empty password asks for encryption; a character the
// method cannot take is refused). Fields left out
// keep the command line's defaults. A tagged PDF with the metafile route
// is refused (400). Throws RequestError (400) naming the
// field for an unknown field, a field given twice or a bad value.
ConversionOptions OptionsFromForm(const std::vector<FormField>& fields);

}  // namespace slidemint
