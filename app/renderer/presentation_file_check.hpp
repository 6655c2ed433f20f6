// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace slidemint {

// Looks at a presentation file before the office suite gets it, so that a
// file it cannot use fails with a cause the user can act on, whatever the
// office suite would make of it (it opens an empty file as a new, blank
// presentation). Returns the cause, or an empty text when the file may be a
// presentation: "the file does not exist", "it is a folder, not a file",
// "it is not a file", "permission denied", "empty file" or "cannot read it:
// <system cause>".
std::string PresentationFileProblem(const std::filesystem::path& file);

// True when the file begins like one of the containers presentations come
// in: an OLE2 compound file, a zip archive or an XML text.
bool HasPresentationSignature(const std::filesystem::path& file);

}  // namespace slidemint
