// SPDX-License-Identifier: GPL-2.0-or-later
// The office process behind the LibreOffice renderer: it never outlives its
// use, and a lost or hung office costs one file, not the run.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/renderer/libreoffice_renderer.hpp"
#include "app/renderer/office_cleanup.hpp"
#include "app/renderer/renderer_error.hpp"
#include "tests/support/test_decks.hpp"
#include "tests/support/process_check.hpp"

namespace slidemint {
namespace {

using namespace std::chrono_literals;
using test::processGroupAlive;
using test_support::TestDeck;

// SIGKILL arrives asynchronously; give the group a moment to go.
bool groupEndsSoon(pid_t group) {
    // The group is polled up to 100 times at 20 ms intervals, about two seconds, before it counts
    // as still alive.
    for (int i = 0; i < 100 && processGroupAlive(group); ++i) std::this_thread::sleep_for(20ms);
    return !processGroupAlive(group);
}

using OfficeLifecycle = ::testing::Test;

// The office starts on the first open, quit ends its whole group, and the next open starts a new
// one. The renderer's destructor ends that office too.
TEST_F(OfficeLifecycle, QuitAndDestructionLeaveNoOfficeBehind) {
    pid_t second = 0;
    {
        LibreOfficeRenderer renderer;
        EXPECT_EQ(renderer.officeProcessGroup(), 0) << "the office starts on the first open";
        renderer.open(TestDeck("empty.ppt"));
        pid_t first = renderer.officeProcessGroup();
        ASSERT_TRUE(processGroupAlive(first));
        renderer.quit();
        EXPECT_FALSE(processGroupAlive(first));
        EXPECT_EQ(renderer.officeProcessGroup(), 0);

        auto presentation = renderer.open(TestDeck("SampleShow.ppt"));
        second = renderer.officeProcessGroup();
        EXPECT_NE(second, first) << "a fresh office after quit";
        EXPECT_EQ(presentation->slideCount(), 2);
    }
    // This check runs after the renderer has left scope, so it tests the destructor.
    EXPECT_FALSE(processGroupAlive(second));
}

TEST_F(OfficeLifecycle, KilledOfficeFailsTheCallCleanlyAndIsStartedAgain) {
    LibreOfficeRenderer renderer;
    auto presentation = renderer.open(TestDeck("SampleShow.ppt"));
    auto slide = presentation->slide(1);
    pid_t group = renderer.officeProcessGroup();
    killAllOfficeGroups();  // what the signal handler does
    // Waiting until the group is gone keeps the next call from still reaching a live office.
    ASSERT_TRUE(groupEndsSoon(group));

    // The first call after the death throws OfficeDiedError and clears the recorded group. Later
    // calls on the old presentation still throw, while close stays silent.
    EXPECT_THROW(slide->title(), OfficeDiedError);
    EXPECT_EQ(renderer.officeProcessGroup(), 0);
    EXPECT_THROW(presentation->slideCount(), RendererError) << "its presentation is gone with it";
    EXPECT_NO_THROW(presentation->close());

    // The next open starts a new office, which gets a new group id.
    auto again = renderer.open(TestDeck("SampleShow.ppt"));
    EXPECT_EQ(again->slide(1)->title(), u"Title of the first slide");
    EXPECT_NE(renderer.officeProcessGroup(), group);
}

TEST_F(OfficeLifecycle, OverrunningCallEndsTheOfficeAndFailsAsTimedOut) {
    LibreOfficeRenderer renderer;
    auto presentation = renderer.open(TestDeck("SampleShow.ppt"));
    auto slide = presentation->slide(1);
    pid_t group = renderer.officeProcessGroup();
    // The group id keeps this bitmap's name apart from those of other runs.
    auto bitmap = std::filesystem::temp_directory_path() / ("slidemint-timeout-" + std::to_string(group) + ".bmp");

    // A stopped office takes the call and never answers it.
    ASSERT_EQ(::kill(-group, SIGSTOP), 0);
    // The one-second limit is what the export overruns while the office is stopped.
    renderer.setTimeLimit(1s);
    try {
        slide->exportBitmap(bitmap, 640, 480);
        ADD_FAILURE() << "a stopped office answered";
    } catch (const RendererTimeoutError& error) {
        EXPECT_NE(std::string(error.what()).find("timed out"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(TestDeck("SampleShow.ppt")), std::string::npos);
    }
    // The overrun ends the stopped group itself; abandoning the call is not enough.
    EXPECT_FALSE(processGroupAlive(group));
    EXPECT_EQ(renderer.officeProcessGroup(), 0);

    // The limit is raised again so that starting a fresh office and exporting have room.
    renderer.setTimeLimit(60s);
    auto again = renderer.open(TestDeck("SampleShow.ppt"));
    again->slide(1)->exportBitmap(bitmap, 64, 48);
    EXPECT_TRUE(std::filesystem::exists(bitmap));
    std::filesystem::remove(bitmap);
}

// start() launches the office before any open, and abort() from another thread ends it. The next
// open then starts a new office.
TEST_F(OfficeLifecycle, StartedEarlyAndAbortedFromAnotherThread) {
    LibreOfficeRenderer renderer;
    EXPECT_FALSE(renderer.running());
    renderer.start();
    EXPECT_TRUE(renderer.running()) << "started before any open";
    auto presentation = renderer.open(TestDeck("SampleShow.ppt"));
    pid_t group = renderer.officeProcessGroup();
    // Joining makes abort complete before any check that follows.
    std::thread([&renderer] { renderer.abort(); }).join();
    ASSERT_TRUE(groupEndsSoon(group));
    // The leader may show as ended while its other threads still exit; the
    // office reads as ended once the whole process has.
    for (int i = 0; i < 100 && renderer.running(); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(renderer.running());

    // The old presentation's calls throw after the abort, while its close does not.
    EXPECT_THROW(presentation->slideCount(), RendererError);
    EXPECT_NO_THROW(presentation->close());
    auto again = renderer.open(TestDeck("SampleShow.ppt"));
    EXPECT_EQ(again->slideCount(), 2);
    EXPECT_TRUE(renderer.running());
    EXPECT_NE(renderer.officeProcessGroup(), group);
}

// Starting a missing program must fail the open with OfficeStartError. Its cause joins the
// renderer's message to the system's text for the missing file, and no group is recorded.
TEST(OfficeStart, MissingProgramFailsWithItsCause) {
    LibreOfficeOptions options;
    options.officeProgram = "/nonexistent/office/soffice.bin";
    LibreOfficeRenderer renderer(options);
    // The deck exists, so the failure can only come from starting the office.
    auto deck = std::filesystem::path(__FILE__);  // any file that exists
    try {
        renderer.open(deck);
        ADD_FAILURE() << "opened without an office";
    } catch (const OfficeStartError& error) {
        EXPECT_EQ(error.file(), deck.string());
        EXPECT_NE(error.cause().find("cannot start the office suite"), std::string::npos) << error.what();
        EXPECT_NE(error.cause().find("No such file or directory"), std::string::npos) << error.what();
    }
    EXPECT_EQ(renderer.officeProcessGroup(), 0);
}

}  // namespace
}  // namespace slidemint
