// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/make_conversion_service.hpp"

#include <chrono>

#include "app/serve/office_pool_service.hpp"

namespace slidemint {

namespace {

// The cast truncates toward zero, so 1.5 s gives 1500 ms and 0.0004 s gives 0 ms.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace

// Only the office count, queue cap, three limits and renewal count come from the arguments. The
// watch interval, patience, retry pause and work folder keep their defaults, and the empty factory
// makes the pool use its default renderer.
std::unique_ptr<ConversionService> MakeConversionService(const ServeArguments& args) {
    OfficePoolSettings settings;
    settings.offices = args.offices;
    settings.queueCap = args.queueCap;
    settings.requestTimeout = Milliseconds(args.requestTimeoutSeconds);
    settings.callTimeout = Milliseconds(args.callTimeoutSeconds);
    settings.startTimeout = Milliseconds(args.startTimeoutSeconds);
    settings.restartAfter = args.restartAfter;
    return std::make_unique<OfficePoolService>(std::move(settings));
}

}  // namespace slidemint
