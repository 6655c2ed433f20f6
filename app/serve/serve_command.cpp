// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/serve/serve_command.hpp"

#include <algorithm>
#include <cstdio>

#include "app/serve/access_token.hpp"
#include "app/serve/http_server.hpp"
#include "app/serve/request_folder.hpp"
#include "app/serve/request_log.hpp"
#include "engine/engine_error.hpp"

#ifndef SLIDEMINT_VERSION
// This version is used only when the build does not define SLIDEMINT_VERSION.
#define SLIDEMINT_VERSION "0.0.0"
#endif

namespace slidemint {

namespace {

// Request workers beyond the offices and queue places, so that the 429
// answers go on while every office is busy.
constexpr std::size_t kSpareWorkers = 4;
// At most this many request workers (threads) for the queue places: a long
// queue's further requests wait for a worker with their heads read.
constexpr int kMostQueueWorkers = 128;

}  // namespace

HttpServerSettings ServerSettingsFor(const ServeArguments& args, const std::string& token) {
    HttpServerSettings settings;
    // Megabytes are shifted left by 20 to give bytes: the default 100 gives 104857600.
    settings.maxUploadBytes = static_cast<std::size_t>(args.maxUploadMegabytes) << 20;
    settings.token = token;
    // Seconds become whole milliseconds, with any fraction below a millisecond dropped: 30 gives
    // 30000 ms.
    settings.uploadTimeout = std::chrono::milliseconds(static_cast<long long>(args.requestTimeoutSeconds * 1000));
    // The head's time limit is kept no longer than the whole upload's.
    settings.headTimeout = std::min(settings.headTimeout, settings.uploadTimeout);
    // With the defaults, 2 offices and 16 queue places give 2 + 16 + 4 = 22 workers. A queueCap of
    // 500 gives 2 + 128 + 4 = 134.
    settings.workers =
        static_cast<std::size_t>(args.offices + std::min(args.queueCap, kMostQueueWorkers)) + kSpareWorkers;
    // Unlike the worker count, this one uses the queue cap without the 128 limit: 2 + 500 + 4 =
    // 506 for a queueCap of 500.
    settings.waitingConnections = static_cast<std::size_t>(args.offices + args.queueCap) + kSpareWorkers;
    settings.drainDelay = std::chrono::milliseconds(static_cast<long long>(args.drainDelaySeconds * 1000));
    settings.version = SLIDEMINT_VERSION;
    return settings;
}

int RunServe(const ServeArguments& args, const ConversionServiceMaker& makeService,
             const std::function<void(HttpServer*)>& setActive) {
    std::unique_ptr<ConversionService> service;
    RequestLog log(stderr);
    try {
        const std::string token = args.tokenFile.empty() ? std::string() : ReadAccessToken(args.tokenFile);
        // The sweep runs before the service exists, when this program has no request folder yet
        // that it might remove. An empty parent means the system's temporary folder.
        if (const int swept = SweepRequestFolderLeftovers(""); swept > 0) {
            std::fprintf(stderr, "slidemint: removed %d request folder%s left by a program that was killed\n", swept,
                         swept == 1 ? "" : "s");
        }
        service = makeService(args);
        HttpServer server(*service, ServerSettingsFor(args, token), log);
        ListenAddress address = args.listen;
        // Bind returns the port actually bound, which is how a requested port 0 becomes a real
        // port in the message below.
        address.port = server.Bind(address);
        std::fprintf(stderr, "slidemint: serving on http://%s/\n", ListenAddressText(address).c_str());
        // The server is handed out only once it is bound, and taken back as soon as Run returns,
        // before it is destroyed at the end of the try block.
        setActive(&server);
        server.Run();
        setActive(nullptr);
    } catch (const EngineError& error) {
        // If the server was made, it is already destroyed by the time this handler runs, so the
        // pointer is cleared here too. Only EngineError is caught here; any other exception leaves
        // RunServe.
        setActive(nullptr);
        std::fprintf(stderr, "slidemint: %s\n", error.what());
        // service is still null when the failure came before makeService returned.
        if (service) service->Shutdown();
        return 1;
    }
    std::fprintf(stderr, "slidemint: every request is answered; ending the office processes\n");
    service->Shutdown();
    return 0;
}

}  // namespace slidemint
