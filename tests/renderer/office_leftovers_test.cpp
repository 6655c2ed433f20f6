// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/renderer/office_leftovers.hpp"

namespace slidemint {
namespace {

// The id of a process that has just ended.
pid_t endedProgram() {
    // The child is reaped before its id is returned, so right afterwards no process holds that id.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The first two paths carry the id of an ended process and the last two carry this process's id.
// The cleanup must tell them apart only by the id inside each name.
TEST(OfficeLeftovers, RemovesOnlyWhatEndedProgramsLeft) {
    const auto temp = std::filesystem::temp_directory_path();
    const std::string uid = std::to_string(::getuid());
    const std::string dead = std::to_string(endedProgram());
    const std::string alive = std::to_string(::getpid());
    const std::filesystem::path paths[] = {
        temp / ("slidemint-office-" + dead + "-abc123"),
        std::filesystem::path("/tmp") / ("OSL_PIPE_" + uid + "_slidemint_" + dead + "_1_42"),
        temp / ("slidemint-office-" + alive + "-abc123"),
        std::filesystem::path("/tmp") / ("OSL_PIPE_" + uid + "_slidemint_" + alive + "_1_42"),
    };
    // The profile gets a subfolder so that only a recursive removal can clear it.
    std::filesystem::create_directories(paths[0] / "user");
    std::ofstream(paths[1]).put('x');
    std::filesystem::create_directories(paths[2]);
    std::ofstream(paths[3]).put('x');

    removeLeftoversOfEndedPrograms();

    EXPECT_FALSE(std::filesystem::exists(paths[0]));
    EXPECT_FALSE(std::filesystem::exists(paths[1]));
    EXPECT_TRUE(std::filesystem::exists(paths[2])) << "this program is still running";
    EXPECT_TRUE(std::filesystem::exists(paths[3]));
    // removeOfficeFiles takes the profile and the bare pipe name, and it finds the socket as
    // /tmp/OSL_PIPE_<uid>_<name>, which is paths[3] here.
    removeOfficeFiles(paths[2], "slidemint_" + alive + "_1_42");
    EXPECT_FALSE(std::filesystem::exists(paths[2]));
    EXPECT_FALSE(std::filesystem::exists(paths[3]));
}

TEST(OfficeLeftovers, RemovesTheSocketGuardingTheProfile) {
    // Name seen beside a real office started with this profile.
    const std::filesystem::path profile = "/tmp/slidemint-office-10619-jsriiV";
    // A guard socket with this name must go with the profile even though no pipe name is given.
    const std::filesystem::path guard =
        "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_SingleOfficeIPC_676fb9e6d1f031d26d9a2747792e704a";
    std::filesystem::create_directories(profile / "user");
    std::ofstream(guard).put('x');
    // An empty pipe name still removes the profile and its guard socket.
    removeOfficeFiles(profile, "");
    EXPECT_FALSE(std::filesystem::exists(profile));
    EXPECT_FALSE(std::filesystem::exists(guard));
}

TEST(OfficeLeftovers, NamesCarryTheProgramAndNeverRepeat) {
    const std::string pid = std::to_string(::getpid());
    // Pipe names start with slidemint_<pid>_, the form that the leftover cleanup parses, and
    // successive calls differ.
    auto first = makeOfficePipeName();
    EXPECT_EQ(first.rfind("slidemint_" + pid + "_", 0), 0u) << first;
    EXPECT_NE(makeOfficePipeName(), first);
    // Profile folders are created on disk with names starting slidemint-office-<pid>-, so they are
    // removed by hand below.
    auto profile = makeOfficeProfileFolder();
    EXPECT_TRUE(std::filesystem::is_directory(profile));
    EXPECT_EQ(profile.filename().string().rfind("slidemint-office-" + pid + "-", 0), 0u);
    auto another = makeOfficeProfileFolder();
    EXPECT_NE(another, profile);
    std::filesystem::remove_all(profile);
    std::filesystem::remove_all(another);
}

}  // namespace
}  // namespace slidemint
