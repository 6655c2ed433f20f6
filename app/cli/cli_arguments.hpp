// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/conversion/conversion_options.hpp"
#include "app/conversion/quality_words.hpp"
#include "app/serve/serve_arguments.hpp"

namespace slidemint {

// What the command line asked for.
struct CliArguments {
    enum class Command { Convert, Watch, Serve, None };
    Command command = Command::None;
    ConversionOptions options;
    std::string outputDir;            // empty: the default export folder
    int jobs = 1;                     // files at once
    int renderAhead = -1;             // extra office processes per file; -1: chosen by the run
    double timeoutSeconds = 60;       // per office call
    double startTimeoutSeconds = 120; // per office start
    bool keepPartial = false;         // a failed file keeps the pages made so far
    std::vector<std::string> inputs;  // files and folders (convert) or the folder (watch)
    ServeArguments serve;             // the service's arguments (serve)
};

// The result of parsing: arguments to run, or text to print and an exit code
// (help and version give 0, a usage error 2).
struct ParseResult {
    std::optional<CliArguments> arguments;
    std::string output;
    int exitCode = 0;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace slidemint
