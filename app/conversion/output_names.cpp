// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/output_names.hpp"

#include "app/conversion/export_run.hpp"

namespace slidemint {

std::string OutputNames::Claim(const std::string& folder, const std::string& input) {
    const std::string base = folder + FileBaseName(input);
    for (int number = 1;; ++number) {
        const std::string output = number == 1 ? base + ".pdf" : base + " (" + std::to_string(number) + ").pdf";
        // emplace adds only an unused path, and a used path is returned only to its owner. With
        // "x.pdf" and "x (2).pdf" taken, "/c/x.key" tries numbers 1 and 2, then gets "x (3).pdf".
        const auto [owner, added] = ownerOf_.emplace(output, input);
        if (added || owner->second == input) return output;
    }
}

}  // namespace slidemint
