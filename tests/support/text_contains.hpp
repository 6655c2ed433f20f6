// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>

namespace slidemint::test_support {

// True when part occurs anywhere in text; an empty part is always found.
inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace slidemint::test_support
