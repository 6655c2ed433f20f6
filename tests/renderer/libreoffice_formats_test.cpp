// SPDX-License-Identifier: GPL-2.0-or-later
// The LibreOffice renderer on the demo deck saved in every presentation
// format: the same slides, titles and notes from each.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/renderer/libreoffice_renderer.hpp"
#include "tests/support/demo_decks.hpp"

namespace slidemint {
namespace {

// The demo deck's texts are plain ASCII.
std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

TEST(LibreOfficeFormats, SlidesTitlesAndNotesAreTheSameInEveryFormat) {
    const std::filesystem::path folder = test_support::DemoDeckFolder();
    if (folder.empty()) GTEST_SKIP() << "the demo deck formats were not made (LibreOffice missing at build time)";
    LibreOfficeRenderer renderer;
    for (const std::string& extension : test_support::DemoDeckExtensions()) {
        SCOPED_TRACE(extension);
        auto presentation = renderer.open(folder / ("slidemint-demo" + extension));
        ASSERT_EQ(presentation->slideCount(), 3);
        EXPECT_NEAR(presentation->slideSize().width, 720, 0.05);
        EXPECT_NEAR(presentation->slideSize().height, 540, 0.05);
        for (int number = 1; number <= 3; ++number) {
            auto slide = presentation->slide(number);
            const auto index = static_cast<std::size_t>(number - 1);
            EXPECT_EQ(slide->title(), Wide(test_support::DemoDeckTitles()[index])) << "slide " << number;
            EXPECT_EQ(slide->notes(), Wide(test_support::DemoDeckNotes()[index])) << "slide " << number;
        }
        presentation->close();
    }
}

}  // namespace
}  // namespace slidemint
