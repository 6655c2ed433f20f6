// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/serve/office_pool_service.hpp"
#include "test_office.hpp"

namespace slidemint::testing {

inline ServiceRequest Upload(std::string fileName, std::string content) {
    ServiceRequest request;
    request.fileName = std::move(fileName);
    request.content = std::move(content);
    return request;
}

// Waits for a state the service reaches by itself; false after a minute.
// Not a time limit on the service: only a guard against a test that hangs.
inline bool Eventually(const std::function<bool()>& reached) {
    for (int k = 0; k < 6000; ++k) {
        if (reached()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return reached();
}

// A service of pretend offices with a work folder of its own.
class ServeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "slidemint-serve-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        workFolder_ = pattern;
    }
    void TearDown() override {
        service_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(workFolder_, ignored);
    }

    OfficePoolSettings Settings(int offices, int queueCap, std::chrono::milliseconds requestTimeout) const {
        OfficePoolSettings settings;
        settings.offices = offices;
        settings.queueCap = queueCap;
        settings.requestTimeout = requestTimeout;
        settings.restartAfter = 0;
        settings.workFolder = workFolder_.string();
        settings.factory = TestOfficeFactory(log_);
        return settings;
    }

    OfficePoolService& Start(const OfficePoolSettings& settings) {
        service_ = std::make_unique<OfficePoolService>(settings);
        return *service_;
    }

    // What the work folder holds now.
    std::vector<std::filesystem::path> LeftInWorkFolder() const {
        std::vector<std::filesystem::path> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(workFolder_))
            left.push_back(entry.path());
        return left;
    }

    std::filesystem::path workFolder_;
    std::shared_ptr<TestOfficeLog> log_ = std::make_shared<TestOfficeLog>();
    std::unique_ptr<OfficePoolService> service_;
};

// Runs Convert on a thread of its own, as the HTTP server does.
class Caller {
public:
    Caller(ConversionService& service, ServiceRequest request)
        : request_(std::move(request)), thread_([this, &service] { result_ = service.Convert(request_); }) {}
    ~Caller() {
        if (thread_.joinable()) thread_.join();
    }
    const ServiceResult& Answer() {
        if (thread_.joinable()) thread_.join();
        return result_;
    }

private:
    ServiceRequest request_;
    ServiceResult result_;
    std::thread thread_;
};

}  // namespace slidemint::testing
