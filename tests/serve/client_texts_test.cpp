// SPDX-License-Identifier: GPL-2.0-or-later
// What of the client's file name is used, and what error texts tell it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/renderer/renderer_error.hpp"
#include "app/serve/client_texts.hpp"

namespace slidemint {
namespace {

TEST(ClientTexts, OnlyAPresentationExtensionIsTakenFromTheFileName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"deck.ppt", ".ppt"},        {"Deck.PPTX", ".pptx"},       {"a/b/show.pps", ".pps"},
        {"C:\\talks\\x.odp", ".odp"}, {"x.y.ppsx", ".ppsx"},         {"macro.pptm", ".pptm"},
        {"deck.pdf", ""},            {"deck", ""},                 {"ppt", ""},
        {"deck.ppt/", ""},           {"deck.ppt\\evil.sh", ""},    {"", ""},
    };
    for (const auto& [name, extension] : cases) EXPECT_EQ(PresentationExtensionOf(name), extension) << name;
}

TEST(ClientTexts, PathsOfTheRequestFolderNeverReachTheClient) {
    const std::string folder = "/tmp/slidemint-request-Ab12Cd/";
    const std::string input = folder + "input.pptx";
    // The full input path becomes "the presentation", and a path inside the folder keeps only its
    // file name.
    EXPECT_EQ(ClientText(input + ": cannot open", folder, input), "the presentation: cannot open");
    EXPECT_EQ(ClientText("cannot write " + folder + "output.pdf: disk full", folder, input),
              "cannot write output.pdf: disk full");
    // The folder on its own becomes "the request folder", and the newline before the system
    // message is turned into ": ".
    EXPECT_EQ(ClientText("cannot make the work folder in " + folder + "\nNo space", folder, input),
              "cannot make the work folder in the request folder: No space");
    // The folder is also matched without its trailing slash.
    EXPECT_EQ(ClientText("in /tmp/slidemint-request-Ab12Cd", folder, input), "in the request folder");
}

TEST(ClientTexts, OpenFailuresMeanNotAPresentation) {
    // Only an open failure means the upload is not a presentation. Office dying while opening it
    // still counts as Failed.
    EXPECT_EQ(FailureOutcome(PresentationOpenError("/x/input.ppt", "empty file")), ServiceOutcome::NotPresentation);
    EXPECT_EQ(FailureOutcome(OfficeDiedError("/x/input.ppt", "while opening it")), ServiceOutcome::Failed);
    EXPECT_EQ(FailureOutcome(std::runtime_error("anything")), ServiceOutcome::Failed);
    // The cause drops the input path and adds the "cannot open the presentation" prefix.
    EXPECT_EQ(FailureCause(PresentationOpenError("/x/input.ppt", "empty file")),
              "cannot open the presentation: empty file");
}

}  // namespace
}  // namespace slidemint
