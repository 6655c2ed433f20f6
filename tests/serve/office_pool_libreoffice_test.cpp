// SPDX-License-Identifier: GPL-2.0-or-later
// The pool with real LibreOffice processes: decks converted side by side in
// two offices, and no office left behind after Shutdown.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/renderer/libreoffice_renderer.hpp"
#include "serve_fixture.hpp"
#include "tests/support/demo_decks.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/process_check.hpp"

namespace slidemint::testing {
namespace {

using namespace std::chrono_literals;

// The file is read whole as binary bytes. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The LibreOffice renderers the service made, to find their processes.
struct MadeRenderers : std::enable_shared_from_this<MadeRenderers> {
    // The mutex guards renderers, because the service may call the factory while the test reads
    // Groups.
    std::mutex mutex;
    // These pointers are not owned; the renderers belong to whoever called the factory.
    std::vector<LibreOfficeRenderer*> renderers;

    // Renderers that report group 0 are left out, so the set is expected empty after Shutdown.
    std::set<pid_t> Groups() {
        std::lock_guard lock(mutex);
        std::set<pid_t> groups;
        for (LibreOfficeRenderer* renderer : renderers)
            if (pid_t group = renderer->officeProcessGroup(); group != 0) groups.insert(group);
        return groups;
    }

    // Makes the real renderers and keeps a note of each; the service may
    // make one after the test's own reference is gone.
    RendererFactory Factory() {
        // The factory captures a shared_ptr to this record, keeping it alive as long as any copy
        // of the factory exists. shared_from_this needs the record to already be owned by a
        // shared_ptr, as make_shared does below.
        return [self = shared_from_this()]() -> std::unique_ptr<PresentationRenderer> {
            auto renderer = std::make_unique<LibreOfficeRenderer>();
            // The lock covers only the push; the renderer is built before it is taken.
            std::lock_guard lock(self->mutex);
            self->renderers.push_back(renderer.get());
            return renderer;
        };
    }
};

TEST_F(ServeTest, RealOfficesConvertDemoDecksSideBySideAndEndWithShutdown) {
    const std::filesystem::path decks = test_support::DemoDeckFolder();
    // Without the demo decks the test is skipped.
    if (decks.empty()) GTEST_SKIP() << "the demo deck formats were not made (no LibreOffice at build time)";
    SLIDEMINT_SKIP_UNLESS_TOOL("qpdf");
    SLIDEMINT_SKIP_UNLESS_TOOL("pdfinfo");

    auto made = std::make_shared<MadeRenderers>();
    OfficePoolSettings settings = Settings(2, 4, 300s);
    settings.factory = made->Factory();
    OfficePoolService& service = Start(settings);
    // The wait is for both offices to be alive before their groups are read.
    ASSERT_TRUE(Eventually([&] { return service.State().officesAlive == 2; })) << "both offices start";
    EXPECT_TRUE(service.Ready());
    const std::set<pid_t> groups = made->Groups();
    // Each office has its own process group.
    ASSERT_EQ(groups.size(), 2u);

    Caller pptx(service, Upload("My Talk.pptx", ReadBytes(decks / "slidemint-demo.pptx")));
    Caller odp(service, Upload("other.odp", ReadBytes(decks / "slidemint-demo.odp")));
    for (Caller* caller : {&pptx, &odp}) {
        const ServiceResult& result = caller->Answer();
        ASSERT_EQ(result.outcome, ServiceOutcome::Converted) << result.error;
        EXPECT_EQ(result.slides, 3);
        // Each answer goes to the same file, which is removed at once, so the work folder is empty
        // for the check below.
        const std::filesystem::path pdf = workFolder_ / "answer.pdf";
        std::ofstream(pdf, std::ios::binary) << result.pdf;
        EXPECT_TRUE(pdf_tools::QpdfCheckPasses(pdf));
        EXPECT_EQ(pdf_tools::ReadPdfInfo(pdf).pages, 3);
        std::filesystem::remove(pdf);
    }
    EXPECT_EQ(LeftInWorkFolder(), std::vector<std::filesystem::path>{});

    service.Shutdown();
    EXPECT_EQ(service.State().officesAlive, 0);
    // After Shutdown, no renderer reports a group, and each group recorded before is gone.
    EXPECT_EQ(made->Groups(), std::set<pid_t>{});
    for (pid_t group : groups) EXPECT_FALSE(test::processGroupAlive(group)) << "office group " << group;
}

TEST_F(ServeTest, RealOfficeThatHangsIsEndedAtTheDeadlineAndReplaced) {
    const std::filesystem::path decks = test_support::DemoDeckFolder();
    if (decks.empty()) GTEST_SKIP() << "the demo deck formats were not made (no LibreOffice at build time)";

    auto made = std::make_shared<MadeRenderers>();
    OfficePoolSettings settings = Settings(1, 4, 10s);
    settings.factory = made->Factory();
    OfficePoolService& service = Start(settings);
    ASSERT_TRUE(Eventually([&] { return service.State().officesAlive == 1; }));
    const std::set<pid_t> groups = made->Groups();
    ASSERT_EQ(groups.size(), 1u);
    // Only one office exists, so its group is the one to stop.
    const pid_t hung = *groups.begin();
    ASSERT_EQ(::kill(-hung, SIGSTOP), 0);  // the office takes calls and never answers

    const std::string deck = ReadBytes(decks / "slidemint-demo.pptx");
    const ServiceResult result = service.Convert(Upload("deck.pptx", deck));
    EXPECT_EQ(result.outcome, ServiceOutcome::DeadlineExceeded) << result.error;
    // The pool must end the stopped group by itself.
    EXPECT_TRUE(Eventually([&] { return !test::processGroupAlive(hung); })) << "the hung office is ended";
    EXPECT_EQ(LeftInWorkFolder(), std::vector<std::filesystem::path>{});

    // The pool must start a replacement office before it reports ready again.
    ASSERT_TRUE(Eventually([&] { return service.Ready(); })) << "a fresh office";
    const ServiceResult next = service.Convert(Upload("deck.pptx", deck));
    EXPECT_EQ(next.outcome, ServiceOutcome::Converted) << next.error;
    EXPECT_EQ(next.slides, 3);
    // Replacing the hung office counts as exactly one restart.
    EXPECT_EQ(service.State().officeRestarts, 1u);
}

TEST_F(ServeTest, RealOfficeAnswersAFileThatIsNoPresentation) {
    if (test_support::DemoDeckFolder().empty()) GTEST_SKIP() << "no LibreOffice at build time";
    OfficePoolSettings settings = Settings(1, 4, 300s);
    settings.factory = {};  // the installed LibreOffice
    OfficePoolService& service = Start(settings);
    // The name passes the extension check, so it is the office that rejects the content.
    const ServiceResult result = service.Convert(Upload("notes.ppt", "just some text, no slides"));
    EXPECT_EQ(result.outcome, ServiceOutcome::NotPresentation) << result.error;
    // The error must name neither the work folder nor the client's file name.
    EXPECT_EQ(result.error.find(workFolder_.string()), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("notes.ppt"), std::string::npos) << result.error;
    EXPECT_EQ(LeftInWorkFolder(), std::vector<std::filesystem::path>{});
}

}  // namespace
}  // namespace slidemint::testing
