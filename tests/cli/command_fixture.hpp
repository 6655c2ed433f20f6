// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/command_runner.hpp"
#include "tests/support/file_contents.hpp"
#include "tests/support/pdf_tools.hpp"
#include "tests/support/test_decks.hpp"
#include "tests/support/text_contains.hpp"

namespace slidemint::testing {

namespace fs = std::filesystem;

struct CommandResult {
    int exitCode = -1;
    std::string out, err;
};

using test_support::Contains;

// Short names the command tests use for the shared helpers.
inline std::string Quoted(const std::string& text) { return test_support::ShellQuote(text); }
inline std::string RunCommand(const std::string& command) { return test_support::RunCommand(command).output; }
inline std::string PdfInfo(const std::string& pdf) { return pdf_tools::ReadPdfInfo(pdf).raw; }

using test_support::ReadFile;
using test_support::ShellQuote;

// Runs the slidemint command in a scratch folder of its own.
class SlidemintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Normalised as the command normalises the names it reports.
        decks = test_support::TestDeckFolder().lexically_normal();
        root = fs::temp_directory_path() /
               ("slidemint-cli-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "tmp");
        // UNO's generated type getters keep their type objects for the life of
        // the process; when two threads reach one first at the same moment, the
        // leak checker sees the loser's copy.
        std::ofstream(root / "lsan.supp") << "leak:cppu_detail_getUnoType\n";
    }
    void TearDown() override {
        if (!root.empty()) {
            EXPECT_EQ(OfficeProcessesLeft(), "");
            EXPECT_EQ(TemporaryFilesLeft(), "") << "slidemint and its office processes tidy their temporary folder";
            fs::remove_all(root);
        }
    }

    // Runs slidemint with its own temporary folder, so that its office
    // processes can be told apart from any other. wrapper, when given, is a
    // command that runs the program named by its next words.
    CommandResult Slidemint(const std::string& args, const std::string& wrapper = "") {
        const fs::path out = root / "stdout.txt", err = root / "stderr.txt";
        const std::string command = Environment() + " SLIDEMINT_SCREEN_PPI=96 " + wrapper + " " +
                                    SLIDEMINT_BINARY + " " + args + " >" + ShellQuote(out.string()) + " 2>" +
                                    ShellQuote(err.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
    }

    // Starts slidemint in the background (same environment as Slidemint);
    // its output goes to stdout.txt and stderr.txt of the scratch folder.
    pid_t Start(const std::string& args) {
        // The output of an earlier start must not be taken for this one's.
        fs::remove(Pdf("stdout.txt"));
        fs::remove(Pdf("stderr.txt"));
        const std::string command = "exec env " + Environment() + " " + SLIDEMINT_BINARY +
                                    " " + args + " >" + ShellQuote(Pdf("stdout.txt")) + " 2>" +
                                    ShellQuote(Pdf("stderr.txt"));
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // The exit code of a started slidemint (128 + n when signal n ended it).
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Waits up to limit for the text to appear in the started slidemint's output.
    bool WaitForOutput(const std::string& text, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!Contains(ReadFile(Pdf("stdout.txt")), text)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // A temporary folder of the test's own, so that its office processes can
    // be told apart from any other.
    std::string Environment() const {
        return "TMPDIR=" + ShellQuote((root / "tmp").string()) + " LSAN_OPTIONS=" +
               ShellQuote("print_suppressions=0:suppressions=" + (root / "lsan.supp").string());
    }

    std::string OfficeProcessesLeft() {
        const std::string command = "pgrep -a -f " + ShellQuote((root / "tmp").string()) + " | grep -v pgrep || true";
        return test_support::RunCommand(command).output;
    }

    // Sends signal to the office processes this test started, found by their
    // private profile folder in the test's temporary folder: SIGSTOP holds
    // them, so that a conversion cannot go on, SIGCONT lets them go on. (The
    // brackets keep the shell that runs pgrep from matching too.)
    void SignalOffices(int signal) {
        const std::string pids = RunCommand("pgrep -f " + Quoted((root / "tmp").string() + "/[s]lidemint-office"));
        for (std::size_t at = 0, end; (end = pids.find('\n', at)) != std::string::npos; at = end + 1)
            ::kill(std::stoi(pids.substr(at, end - at)), signal);
    }

    // Waits until the process has taken signal, which it waits for on a
    // thread of its own: until the signal is no longer pending.
    static bool WaitUntilSignalTaken(pid_t pid, int signal) {
        const unsigned long long bit = 1ULL << (signal - 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            std::ifstream status("/proc/" + std::to_string(pid) + "/status");
            unsigned long long pending = 0;
            for (std::string line; std::getline(status, line);)
                if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0)
                    pending |= std::stoull(line.substr(7), nullptr, 16);
            if ((pending & bit) == 0) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The names left in the temporary folder, one a line.
    std::string TemporaryFilesLeft() const {
        std::string names;
        for (const auto& entry : fs::directory_iterator(root / "tmp")) names += entry.path().filename().string() + "\n";
        return names;
    }

    std::string Deck(const std::string& name) const { return ShellQuote((decks / name).string()); }
    std::string LongDeck() const { return Deck(test_support::kLongDeck); }
    static std::string LongDeckProgress(int number) { return test_support::LongDeckProgress(number); }

    // The names in a folder of the scratch folder, sorted.
    std::vector<std::string> Listing(const std::string& relative) const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root / relative, error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Pdf(const std::string& relative) const { return (root / relative).string(); }

    fs::path decks, root;
};

}  // namespace slidemint::testing
