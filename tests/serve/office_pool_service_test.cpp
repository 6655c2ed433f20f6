// SPDX-License-Identifier: GPL-2.0-or-later
// The pool of office processes behind the conversion service, with pretend
// offices: the queue and its cap, the request deadline, office replacement,
// shutdown, and a request folder that never outlives its answer.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/serve/request_folder.hpp"
#include "serve_fixture.hpp"

namespace slidemint::testing {
namespace {

using namespace std::chrono_literals;

// Two offices let both callers run at once, and the slide count comes from the upload itself:
// "slides 3" makes the pretend office hand back a deck of three slides, so the expected value of 3
// is traced from the content, not from the file name.
TEST_F(ServeTest, ConvertsEachDeckIntoItsPdf) {
    OfficePoolService& service = Start(Settings(2, 4, 30s));
    Caller first(service, Upload("talk.pptx", "slides 3"));
    Caller second(service, Upload("other.odp", "slides 1"));
    // Answer joins the caller's thread before returning, so every check below reads a finished
    // result; the PDF is checked only by its header and its end-of-file marker.
    const ServiceResult& a = first.Answer();
    ASSERT_EQ(a.outcome, ServiceOutcome::Converted) << a.error;
    EXPECT_EQ(a.slides, 3);
    EXPECT_EQ(a.pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(a.pdf.find("%%EOF"), std::string::npos);
    EXPECT_EQ(second.Answer().outcome, ServiceOutcome::Converted) << second.Answer().error;
    EXPECT_EQ(second.Answer().slides, 1);
}

TEST_F(ServeTest, TheUploadGetsAPrivateFolderAndOnlyItsExtension) {
    OfficePoolService& service = Start(Settings(1, 4, 30s));
    // The name climbs with "../../", holds a space and an upper-case extension; the office must
    // still be given a file named input.pptx directly inside a request folder that sits inside the
    // work folder, and only the owner may read, write or enter that folder.
    const ServiceResult result = service.Convert(Upload("../../etc/Secret Deck.PPTX", "slides 1"));
    ASSERT_EQ(result.outcome, ServiceOutcome::Converted) << result.error;
    // TestOffice::open writes lastFile and lastFolderPermissions under this mutex, so reading them
    // needs it too.
    std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->lastFile.filename(), "input.pptx");
    // File, then its request folder, then the work folder: two steps up must land on the fixture's
    // folder.
    EXPECT_EQ(log_->lastFile.parent_path().parent_path(), workFolder_);
    EXPECT_EQ(log_->lastFolderPermissions, std::filesystem::perms::owner_all);
}

TEST_F(ServeTest, FileNamesOutsideThePresentationFormatsNeverReachAnOffice) {
    OfficePoolService& service = Start(Settings(1, 4, 30s));
    // None of these ends in a presentation extension: a PDF, no extension, an extension after it,
    // a bare word, a trailing slash and an empty name. Each refusal must name the accepted
    // extensions, and opens staying 0 shows no office saw any of them.
    for (const char* name : {"deck.pdf", "deck", "deck.pptx.exe", "pptx", "../deck.ppt/", ""}) {
        const ServiceResult result = service.Convert(Upload(name, "slides 1"));
        EXPECT_EQ(result.outcome, ServiceOutcome::NotPresentation) << name;
        EXPECT_NE(result.error.find(".pptx"), std::string::npos) << result.error;
    }
    std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->opens, 0);
}

TEST_F(ServeTest, FailuresAnswerWithTheirCauseAndNoPath) {
    struct Case {
        const char* content;
        ServiceOutcome outcome;
        const char* error;
    };
    // "refuse" makes the pretend office throw PresentationOpenError, and "fail" gives a deck whose
    // first slide export throws. Both errors are built with the file's path, yet the expected
    // texts hold only the cause.
    const std::vector<Case> cases = {
        {"refuse", ServiceOutcome::NotPresentation, "cannot open the presentation: it is not a presentation"},
        {"fail", ServiceOutcome::Failed, "exporting slide 1 failed"},
    };
    OfficePoolService& service = Start(Settings(1, 4, 30s));
    for (const Case& c : cases) {
        // A name that must not appear in the answer, so a leaked name or path would fail the exact
        // error comparison.
        const ServiceResult result = service.Convert(Upload("client-name.ppt", c.content));
        EXPECT_EQ(result.outcome, c.outcome) << c.content;
        EXPECT_EQ(result.error, c.error) << c.content;
        EXPECT_TRUE(result.pdf.empty());
    }
}

TEST_F(ServeTest, QueueAtItsCapRefusesAtOnce) {
    // One office and room for one waiting request.
    OfficePoolService& service = Start(Settings(1, 1, 30s));
    ASSERT_TRUE(Eventually([&] { return service.Ready(); }));
    // "hold" blocks inside open until Release. WaitUntilHeld makes sure the only office is busy
    // before the second request arrives, so that request has to queue.
    Caller running(service, Upload("a.ppt", "hold"));
    log_->WaitUntilHeld(1);
    Caller waiting(service, Upload("b.ppt", "slides 1"));
    // The waiting caller runs on its own thread, so its arrival in the queue is awaited rather
    // than assumed.
    ASSERT_TRUE(Eventually([&] { return service.State().queued == 1; }));
    EXPECT_EQ(service.State().busy, 1);
    EXPECT_FALSE(service.Ready()) << "the queue is at its cap";

    // Convert is called on this thread; with the office busy and the queue full it must answer at
    // once instead of blocking.
    const ServiceResult refused = service.Convert(Upload("c.ppt", "slides 1"));
    EXPECT_EQ(refused.outcome, ServiceOutcome::QueueFull);

    // Release also frees every later hold, so both callers finish and the service turns ready
    // again.
    log_->Release();
    EXPECT_EQ(running.Answer().outcome, ServiceOutcome::Converted) << running.Answer().error;
    EXPECT_EQ(waiting.Answer().outcome, ServiceOutcome::Converted) << waiting.Answer().error;
    EXPECT_TRUE(service.Ready());
}

TEST_F(ServeTest, WithoutAQueueOnlyAFreeOfficeTakesARequest) {
    // A cap of 0 means nothing may wait: only a free office takes a request.
    OfficePoolService& service = Start(Settings(1, 0, 30s));
    ASSERT_TRUE(Eventually([&] { return service.Ready(); }));
    Caller running(service, Upload("a.ppt", "hold"));
    log_->WaitUntilHeld(1);
    EXPECT_FALSE(service.Ready());
    EXPECT_EQ(service.Convert(Upload("b.ppt", "slides 1")).outcome, ServiceOutcome::QueueFull);
    log_->Release();
    EXPECT_EQ(running.Answer().outcome, ServiceOutcome::Converted);
    // The office may be reported free only after its caller has its answer, so readiness is
    // awaited.
    ASSERT_TRUE(Eventually([&] { return service.Ready(); })) << "the office is free again";
    EXPECT_EQ(service.Convert(Upload("b.ppt", "slides 1")).outcome, ServiceOutcome::Converted);
}

TEST_F(ServeTest, RequestStillQueuedAtItsDeadlineIsNotConverted) {
    // One office and a deadline of 1 s.
    OfficePoolService& service = Start(Settings(1, 2, 1s));
    // An office that ignores the abort keeps the only worker busy.
    Caller stuck(service, Upload("a.ppt", "stubborn"));
    log_->WaitUntilHeld(1);
    // b waits behind the stuck office until its 1 s deadline passes. It must then be answered as
    // expired with the cause named, and it must be gone from the queue.
    const ServiceResult waited = service.Convert(Upload("b.ppt", "slides 1"));
    EXPECT_EQ(waited.outcome, ServiceOutcome::DeadlineExceeded);
    EXPECT_NE(waited.error.find("no office was free"), std::string::npos) << waited.error;
    EXPECT_EQ(service.State().queued, 0);

    // The stubborn open ignores abort and returns a deck once released. Its caller is past its
    // deadline by then and must still be told so.
    log_->Release();
    EXPECT_EQ(stuck.Answer().outcome, ServiceOutcome::DeadlineExceeded) << stuck.Answer().error;
    std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->opens, 1) << "the expired request never reached an office";
}

TEST_F(ServeTest, RunningRequestPastItsDeadlineEndsItsOfficeWhichIsReplaced) {
    // The "hold" here is never released. Only the service's abort, which wakes a non-stubborn
    // hold, can end the open.
    OfficePoolService& service = Start(Settings(1, 2, 2s));
    const ServiceResult hung = service.Convert(Upload("a.ppt", "hold"));
    EXPECT_EQ(hung.outcome, ServiceOutcome::DeadlineExceeded);
    // The figure in the message comes from requestTimeout: 2s here gives "2 s".
    EXPECT_EQ(hung.error, "not converted within the request deadline of 2 s");
    {
        std::lock_guard lock(log_->mutex);
        EXPECT_GE(log_->aborts, 1);
    }
    const ServiceResult next = service.Convert(Upload("b.ppt", "slides 1"));
    EXPECT_EQ(next.outcome, ServiceOutcome::Converted) << next.error;
    EXPECT_EQ(service.State().officeRestarts, 1u);
    std::lock_guard lock(log_->mutex);
    // One start for the ended office and one for its replacement.
    EXPECT_EQ(log_->starts, 2) << "a fresh office for the next request";
}

TEST_F(ServeTest, OfficeIsReplacedAfterItsConversions) {
    OfficePoolSettings settings = Settings(1, 4, 30s);
    // Replace each office after two conversions.
    settings.restartAfter = 2;
    OfficePoolService& service = Start(settings);
    // Traced: conversions 1 and 2 run on the first process, 3 and 4 on the second and 5 on the
    // third. That gives two restarts and at most two opens per process.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(service.Convert(Upload("deck.ppt", "slides 1")).outcome, ServiceOutcome::Converted);
    service.Shutdown();
    EXPECT_EQ(service.State().officeRestarts, 2u);
    std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->mostOpensPerStart, 2);
}

TEST_F(ServeTest, OfficeThatDiedIsCountedAndStartedAgain) {
    OfficePoolService& service = Start(Settings(1, 4, 30s));
    // "die" marks the pretend process as no longer running and throws OfficeDiedError. The answer
    // must be Failed, with the office's cause text kept word for word.
    const ServiceResult crashed = service.Convert(Upload("deck.ppt", "die"));
    EXPECT_EQ(crashed.outcome, ServiceOutcome::Failed);
    EXPECT_EQ(crashed.error, "the office process died while opening it (it was ended by signal 11)");
    // The next request needs a fresh office: one restart, and one office alive again.
    EXPECT_EQ(service.Convert(Upload("deck.ppt", "slides 1")).outcome, ServiceOutcome::Converted);
    EXPECT_EQ(service.State().officeRestarts, 1u);
    EXPECT_EQ(service.State().officesAlive, 1);
}

TEST_F(ServeTest, OfficesThatDieWhileIdleAreReplacedAtOnceAndCounted) {
    OfficePoolService& service = Start(Settings(2, 4, 30s));
    // Both offices must be up before the kill, or a late start would escape it.
    ASSERT_TRUE(Eventually([&] { return service.State().officesAlive == 2; }));
    // Raising the kill epoch makes running() false for both offices without any request. The
    // service must notice this by itself and start both again: two deaths, two restarts, 2 + 2 = 4
    // starts.
    log_->KillRunningOffices();
    EXPECT_TRUE(Eventually([&] {
        const ServiceState state = service.State();
        return state.officesAlive == 2 && state.officeDeaths == 2;
    }));
    EXPECT_EQ(service.State().officeRestarts, 2u);
    EXPECT_TRUE(service.Ready());
    EXPECT_EQ(service.Convert(Upload("deck.ppt", "slides 1")).outcome, ServiceOutcome::Converted);
    std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->starts, 4);
}

// A renewal never stalls the office it renews: its successor starts while
// it converts, and when the successor is late it goes on converting.
TEST_F(ServeTest, ARenewedOfficesSuccessorStartsWhileItStillConverts) {
    OfficePoolSettings settings = Settings(1, 4, 30s);
    // Renewal is due after two conversions.
    settings.restartAfter = 2;
    OfficePoolService& service = Start(settings);
    // Wait for the first office before holding starts, because start() holds only an office that
    // is not yet up in the current epoch.
    ASSERT_TRUE(Eventually([&] { return service.State().officesAlive == 1; }));
    log_->HoldStarts(true);
    EXPECT_EQ(service.Convert(Upload("deck.ppt", "slides 1")).outcome, ServiceOutcome::Converted);
    // The successor's start is under way; the old office goes on converting,
    // past its renewal point too.
    log_->WaitUntilStartsHeld(1);
    // Four conversions in all on the old office, past its limit of two, while its successor is
    // still held.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(service.Convert(Upload("deck.ppt", "slides 1")).outcome, ServiceOutcome::Converted);
    EXPECT_TRUE(service.Ready());
    EXPECT_EQ(service.State().officesAlive, 1);
    EXPECT_EQ(service.State().officesStarting, 1);
    EXPECT_EQ(service.State().officeRestarts, 0u);
    // Once started, the successor takes over before the next request.
    log_->HoldStarts(false);
    ASSERT_TRUE(Eventually([&] { return service.State().officeRestarts == 1; }));
    EXPECT_EQ(service.Convert(Upload("deck.ppt", "slides 1")).outcome, ServiceOutcome::Converted);
    EXPECT_EQ(service.State().officeDeaths, 0u);
    std::lock_guard lock(log_->mutex);
    // The old office's four opens are the most per process; the request after the handover went to
    // the successor. officeDeaths staying 0 shows that a renewal does not count as a death.
    EXPECT_EQ(log_->mostOpensPerStart, 4);
}

TEST_F(ServeTest, ADeadlineCountsFromTheRequestsArrival) {
    OfficePoolService& service = Start(Settings(1, 4, 1s));
    // Arrival set 2 s back against a 1 s deadline: the request is already expired on arrival, so
    // no office may open it.
    ServiceRequest late = Upload("deck.ppt", "slides 1");
    late.arrival = std::chrono::steady_clock::now() - 2s;  // its upload took the whole deadline
    const ServiceResult result = service.Convert(late);
    EXPECT_EQ(result.outcome, ServiceOutcome::DeadlineExceeded);
    std::lock_guard lock(log_->mutex);
    EXPECT_EQ(log_->opens, 0);
}

TEST_F(ServeTest, ShutdownFinishesQueuedAndRunningWorkThenRefuses) {
    OfficePoolService& service = Start(Settings(1, 4, 30s));
    Caller running(service, Upload("a.ppt", "hold"));
    log_->WaitUntilHeld(1);
    Caller waiting(service, Upload("b.ppt", "slides 2"));
    ASSERT_TRUE(Eventually([&] { return service.State().queued == 1; }));
    // Shutdown runs on its own thread because it is expected to return only after the held work
    // ends, and that needs Release from this thread.
    std::thread stopper([&] { service.Shutdown(); });
    // Shutdown is awaited until it has begun, so the refusal below is tested while work is still
    // held.
    ASSERT_TRUE(Eventually([&] { return service.State().stopping; }));

    // New requests are refused while the already queued one must still be converted, with its two
    // slides.
    EXPECT_EQ(service.Convert(Upload("c.ppt", "slides 1")).outcome, ServiceOutcome::ShuttingDown);
    EXPECT_FALSE(service.Ready());
    log_->Release();
    EXPECT_EQ(running.Answer().outcome, ServiceOutcome::Converted);
    EXPECT_EQ(waiting.Answer().outcome, ServiceOutcome::Converted);
    EXPECT_EQ(waiting.Answer().slides, 2);
    stopper.join();
    // After Shutdown returns, no office is alive and every later request is refused.
    EXPECT_EQ(service.State().officesAlive, 0);
    EXPECT_EQ(service.Convert(Upload("d.ppt", "slides 1")).outcome, ServiceOutcome::ShuttingDown);
}

TEST_F(ServeTest, RequestFoldersOfEndedProgramsAreSweptAtStart) {
    // This program's own pid belongs in the swept set, next to a pid expected to belong to no live
    // process. A "sub" folder in each checks that removal goes deep.
    const std::string own = "slidemint-request-" + std::to_string(::getpid()) + "-a1b2c3";
    const std::vector<std::string> swept = {own, "slidemint-request-999999999-d4e5f6"};
    // Kept: pid 1, which always runs, a name without a pid, and an unrelated folder.
    const std::vector<std::string> kept = {"slidemint-request-1-g7h8i9", "slidemint-request-x", "other"};
    for (const std::string& name : swept) std::filesystem::create_directories(workFolder_ / name / "sub");
    for (const std::string& name : kept) std::filesystem::create_directories(workFolder_ / name);
    // The return value counts the folders swept: the two in the swept list.
    EXPECT_EQ(SweepRequestFolderLeftovers(workFolder_.string()), 2);
    for (const std::string& name : swept) EXPECT_FALSE(std::filesystem::exists(workFolder_ / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(workFolder_ / name)) << name;
}

TEST_F(ServeTest, NothingOfARequestIsLeftOnDiskAfterItsAnswer) {
    struct Case {
        const char* name;
        const char* content;
        std::chrono::milliseconds deadline;
        ServiceOutcome outcome;
    };
    const std::vector<Case> cases = {
        {"deck.pptx", "slides 2", 30s, ServiceOutcome::Converted},
        {"deck.pptx", "refuse", 30s, ServiceOutcome::NotPresentation},
        {"deck.txt", "slides 2", 30s, ServiceOutcome::NotPresentation},
        {"deck.ppt", "fail", 30s, ServiceOutcome::Failed},
        {"deck.ppt", "hold", 1s, ServiceOutcome::DeadlineExceeded},
    };
    // Each case starts a fresh service; Start replaces and so destroys the previous one. The cases
    // cover every outcome, including a refusal by name and a "hold" that only the 1 s deadline
    // ends.
    for (const Case& c : cases) {
        OfficePoolService& service = Start(Settings(1, 4, c.deadline));
        EXPECT_EQ(service.Convert(Upload(c.name, c.content)).outcome, c.outcome) << c.content;
        EXPECT_EQ(LeftInWorkFolder(), std::vector<std::filesystem::path>{}) << c.content;
    }
}

}  // namespace
}  // namespace slidemint::testing
