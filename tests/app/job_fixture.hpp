// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/conversion/conversion_job.hpp"
#include "app/conversion/export_run.hpp"
#include "app/conversion/office_application.hpp"
#include "platform/system_environment.hpp"
#include "scripted_renderer.hpp"

namespace slidemint::testing {

// Records what a job or a run reports.
struct RecordingObserver : ExportObserver {
    // Each vector keeps its reports in the order they arrived.
    std::vector<std::string> statuses, messages, failures, events, warnings;
    std::vector<std::pair<std::string, std::string>> converted;  // input, output
    int slidesShown = 0;
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void ShowSlide(const Bitmap&, int, int) override { ++slidesShown; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    void RunStarted() override { events.push_back("started"); }
    void FileConverted(const std::string& input, const std::string& output) override {
        converted.emplace_back(input, output);
    }
    void FileFailed(const std::string& input, const std::string& cause) override {
        // Failures are kept as the input's file name, a colon and the cause, which is the form the
        // tests compare against.
        failures.push_back(std::filesystem::path(input).filename().string() + ": " + cause);
    }
    void RunFinished() override { events.push_back("finished"); }
};

// A scratch folder, a fixed clock, a screen of 96 pixels per inch and a
// scripted office suite.
class JobFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name make the scratch folder unique. Any folder left over from
        // an earlier run with the same name is removed first.
        root = std::filesystem::temp_directory_path() /
               ("slidemint-app-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "tmp");
        std::filesystem::create_directories(root / "out");
        // SystemEnvironment::current() is shared by the whole process, so every test here sees 96
        // pixels per inch.
        SystemEnvironment::current().setScreenPPI(96);
        // The trailing slash is part of the value.
        environment.tempFolder = (root / "tmp").string() + "/";
        // The clock always returns the same fixed day at midnight, so work folder names do not
        // depend on when the test runs.
        environment.localTime = [] {
            std::tm time{};
            time.tm_year = 107;
            time.tm_mon = 2;
            time.tm_mday = 14;
            return time;
        };
        // Documents that a job would open are only recorded.
        environment.openDocument = [this](const std::string& path) { opened.push_back(path); };
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Called by every job of a run, each on its own thread.
    RendererFactory Factory() {
        // Each call makes a new scripted renderer with a copy of decks and cannotStart as they are
        // at that moment, so later changes do not reach it.
        return [this]() -> std::unique_ptr<PresentationRenderer> {
            auto renderer = std::make_shared<ScriptedRenderer>();
            renderer->decks = decks;
            renderer->cannotStart = cannotStart;
            // The lock guards renderers against jobs calling the factory at the same time.
            std::lock_guard lock(renderersMutex);
            renderers.push_back(renderer);
            // The run owns the forwarding handle and may destroy it. renderers still holds the
            // scripted renderer, so tests can count its opens afterwards.
            return std::make_unique<ForwardingRenderer>(renderer);
        };
    }

    std::string Out(const std::string& name) const { return (root / "out" / name).string(); }
    bool WorkFoldersEmpty() const { return std::filesystem::is_empty(root / "tmp"); }

    std::filesystem::path root;
    JobEnvironment environment;
    std::map<std::string, ScriptedDeck> decks;
    bool cannotStart = false;
    std::vector<std::shared_ptr<ScriptedRenderer>> renderers;
    std::mutex renderersMutex;
    std::vector<std::string> opened;
    RecordingObserver observer;
};

}  // namespace slidemint::testing
