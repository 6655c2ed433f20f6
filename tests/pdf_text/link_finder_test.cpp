// SPDX-License-Identifier: GPL-2.0-or-later
// E-mail addresses and file paths found in a line, and the paths of launch
// actions.
#include <gtest/gtest.h>

#include "pdf/text/link_finder.hpp"

namespace slidemint {
namespace {

// Position is one-based: the address after "write to " starts at index 9 and is expected at 10.
struct LinkCase {
    const char* text;
    const char* link;  // nullptr: no link
    std::size_t position;
};

// Only the first link of a line is expected, whichever kind comes first; a path needs a drive
// letter and an extension.
const LinkCase kLinks[] = {
    {"write to John.Doe@Example.com today", "John.Doe@Example.com", 10},
    {"open C:\\docs\\a.pdf please", "C:\\docs\\a.pdf", 6},
    {"C:\\docs\\a.pdf", "C:\\docs\\a.pdf", 1},
    {"a@b.com or C:\\x.y", "a@b.com", 1},
    {"C:\\x.y or a@b.com", "C:\\x.y", 1},
    {"C:\\docs\\a.pdf, then me@home", nullptr, 0},
    {"ends with @", nullptr, 0},
    {"C:\\docs\\noextension", nullptr, 0},
    {"plain text", nullptr, 0},
    {":\\ at the start", nullptr, 0},
};

TEST(FindNextLinkTest, FindsTheFirstAddressOrPath) {
    for (const LinkCase& c : kLinks) {
        const auto link = FindNextLink(c.text);
        if (!c.link) {
            EXPECT_FALSE(link) << c.text;
            continue;
        }
        // ASSERT ends the test before a missing link would be dereferenced.
        ASSERT_TRUE(link) << c.text;
        EXPECT_EQ(link->Text, c.link) << c.text;
        EXPECT_EQ(link->Position, c.position) << c.text;
    }
}

TEST(LaunchPathTest, DriveAndBackslashesBecomeSlashes) {
    // An upper-case drive becomes a leading "/C" segment, ".." stays as written and a bare file
    // name is unchanged.
    EXPECT_EQ(LaunchPath("C:\\docs\\a.pdf"), "/C/docs/a.pdf");
    EXPECT_EQ(LaunchPath("c:\\docs\\..\\a.pdf"), "c/docs/../a.pdf");
    EXPECT_EQ(LaunchPath("a.pdf"), "a.pdf");
}

}  // namespace
}  // namespace slidemint
