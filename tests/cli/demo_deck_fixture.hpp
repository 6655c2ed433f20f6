// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "command_fixture.hpp"
#include "tests/support/demo_decks.hpp"

namespace slidemint::testing {

// A command test on the project's demo deck, which the build saves in every
// format the converter takes.
class DemoDeckCommandTest : public SlidemintCommandTest {
protected:
    void SetUp() override {
        demo = test_support::DemoDeckFolder();
        if (demo.empty()) GTEST_SKIP() << "the demo deck formats were not made (LibreOffice missing at build time)";
        SlidemintCommandTest::SetUp();
    }
    // Copies the demo deck of extension to the scratch folder's relative path.
    void CopyDemo(const std::string& extension, const std::string& relative) {
        fs::create_directories((root / relative).parent_path());
        fs::copy_file(demo / ("slidemint-demo" + extension), root / relative);
    }
    fs::path demo;
};

}  // namespace slidemint::testing
