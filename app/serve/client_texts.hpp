// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <exception>
#include <string>

#include "app/serve/conversion_service.hpp"

namespace slidemint {

// The extension ("." and lower case) of the client's file name when it is a
// presentation format the converter takes; empty otherwise. Folders in the
// name, before a '/' or '\', are ignored.
std::string PresentationExtensionOf(const std::string& clientFileName);

// The error text of a refused file name: the formats taken.
std::string NotPresentationNameText();

// text as one line for the client: the input file's path replaced by "the
// presentation", any other path in the request folder by the file's own
// name, the folder itself by "the request folder", line breaks by ": ".
std::string ClientText(std::string text, const std::string& requestFolder, const std::string& inputFile);

// The outcome of a conversion that raised error: NotPresentation when the
// office could not open the file as a presentation, Failed otherwise.
ServiceOutcome FailureOutcome(const std::exception& error);

// The cause error gives, without the file name its renderer put in front.
std::string FailureCause(const std::exception& error);

}  // namespace slidemint
