// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/conversion/conversion_options.hpp"

namespace slidemint {

class RequestFolder;

// One presentation sent to the service: its bytes, or the file in its
// request folder they were stored in as they arrived; the name the client
// gave it (used for its extension and the answer's file name only, never for
// a path on disk) and the conversion options.
struct ServiceRequest {
    std::string fileName;
    std::string content;
    // When set, the upload is the file storedFile in this folder (the
    // caller's; the conversion runs in it, and the caller removes it) and
    // content is not used.
    const RequestFolder* folder = nullptr;
    std::string storedFile;
    ConversionOptions options;
    // When the request began (its upload included); the deadline counts
    // from here. Nothing: from the call of Convert.
    std::optional<std::chrono::steady_clock::time_point> arrival;
};

enum class ServiceOutcome {
    Converted,         // pdf holds the document
    QueueFull,         // the queue is at its cap: refused at once (429)
    DeadlineExceeded,  // not done within the request deadline (503)
    NotPresentation,   // not a presentation, or the office refused it (422)
    ShuttingDown,      // the service stops and takes no more work (503)
    Failed,            // anything else (500)
};

struct ServiceResult {
    ServiceOutcome outcome = ServiceOutcome::Failed;
    std::string pdf;         // the PDF's bytes when Converted
    std::string error;       // one line, without the client's file name
    int slides = 0;          // slides converted
    double seconds = 0;      // conversion time, queue wait excluded
    double queueSeconds = 0; // time spent waiting in the queue
};

// What /ready and /metrics read of the service.
struct ServiceState {
    int queued = 0;          // requests waiting for an office
    int queueCap = 0;
    int busy = 0;            // conversions running now
    int officesAlive = 0;    // office processes running now
    std::uint64_t officeRestarts = 0;  // restarts after N conversions, deaths and deadlines
    std::uint64_t officeDeaths = 0;    // offices found dead, idle or converting
    int officesStarting = 0;           // successors starting beside the offices they replace
    bool stopping = false;
};

// Converts presentations for the HTTP server, a bounded number at a time.
// Convert is called from many threads at once and blocks until the request
// is answered; it never raises.
class ConversionService {
public:
    virtual ~ConversionService() = default;
    virtual ServiceResult Convert(const ServiceRequest& request) = 0;
    virtual ServiceState State() const = 0;
    // Ready: an office process is up and the queue is below its cap.
    virtual bool Ready() const = 0;
    // Takes no new requests (they get ShuttingDown), waits for the ones
    // queued and running to be answered (each within its deadline), then
    // ends every office process.
    virtual void Shutdown() = 0;
};

}  // namespace slidemint
