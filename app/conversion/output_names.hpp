// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <map>
#include <string>

namespace slidemint {

// Hands out the PDF paths of a run's presentations so that no two of them
// write the same file. A presentation's PDF is the folder + its base name
// (FileBaseName) + ".pdf"; when another presentation already got that path,
// it gets "NAME (2).pdf", then "NAME (3).pdf" and so on. A path stays with
// the presentation that got it first for the life of this object, so
// converting the same presentation again writes its own PDF again.
//
//   OutputNames names;
//   names.Claim("/out/", "/a/x.ppt");   // "/out/x.pdf"
//   names.Claim("/out/", "/b/x.pptx");  // "/out/x (2).pdf"
//   names.Claim("/out/", "/a/x.ppt");   // "/out/x.pdf" again
class OutputNames {
public:
    // folder ends with '/'; input is the presentation's full path.
    std::string Claim(const std::string& folder, const std::string& input);

private:
    std::map<std::string, std::string> ownerOf_;  // PDF path -> presentation
};

}  // namespace slidemint
