// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/fonts/font_program_cache.hpp"

namespace slidemint {

// Entries are keyed by program source, so requests that one face serves share one read. An empty
// program is stored too and is not read again. std::map nodes keep the returned reference valid
// across later inserts.
const std::vector<std::uint8_t>& FontProgramCache::Program(const FontRequest& request) {
    const std::string source = fonts_.fontProgramSource(request);
    const auto found = programs_.find(source);
    if (found != programs_.end()) return found->second;
    return programs_.emplace(source, fonts_.fontProgram(request)).first->second;
}

}  // namespace slidemint
