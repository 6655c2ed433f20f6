// SPDX-License-Identifier: GPL-2.0-or-later
// Throughput of stream encryption and the cost of one short string.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pdf/security/pdf_encryption.hpp"
#include "pdf/security/security_handlers.hpp"

namespace slidemint {
namespace {

// A fixed file name, date string and passwords give the same handler setup on every run.
TvePDFEncryption Handler(TvePDFEncryptionLevel level) {
    TvePDFEncryptionSettings settings;
    settings.Enabled = true;
    settings.Level = level;
    settings.UserPassword = "reader";
    settings.OwnerPassword = "owner";
    return TvePDFEncryption("/out/deckpdf", "D:20240131120000+01'00'", settings);
}

void EncryptStream64MiB(benchmark::State& state) {
    const auto handler = Handler(static_cast<TvePDFEncryptionLevel>(state.range(0)));
    // 64 << 20 is 67,108,864 bytes, filled with the low byte of i × 31.
    std::vector<std::uint8_t> stream(64u << 20);
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<std::uint8_t>(i * 31);
    for (auto _ : state) {
        // The same buffer is passed to every iteration with object number 7, so its contents are
        // not reset between passes.
        handler.EncryptStream(stream, 7);
        benchmark::DoNotOptimize(stream.data());
    }
    // The bytes are reported as processed so the library shows bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(EncryptStream64MiB)
    ->Arg(static_cast<int>(TvePDFEncryptionLevel::el40bit))
    ->Arg(static_cast<int>(TvePDFEncryptionLevel::el128bit))
    ->Unit(benchmark::kMillisecond);

// Every method through the writer's handler interface, side by side in one
// run: RC4 40 and 128, AES-128 and AES-256 (bytes_per_second is the
// throughput). A 16 MiB stream, about a large slide picture.
void EncryptStreamByMethod(benchmark::State& state) {
    TvePDFEncryptionSettings settings;
    settings.Enabled = true;
    settings.Level = static_cast<TvePDFEncryptionLevel>(state.range(0));
    settings.UserPassword = "reader";
    settings.OwnerPassword = "owner";
    // MakeSecurityHandler picks the method from settings.Level. The file identifier is derived
    // from the same settings, file name and date.
    const auto handler = MakeSecurityHandler(FileIdentifierFor(settings, "/out/deckpdf", "D:20240131"), settings);
    std::string source(16u << 20, '\0');
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 31);
    for (auto _ : state) {
        // Copying the source each iteration makes every pass start from the same plaintext. The
        // cost of the copy falls inside the timing.
        std::string stream = source;
        handler->EncryptStream(stream, 7);
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(source.size()));
    // The label is chosen by the level's integer value, so these names must follow the numeric
    // order of the four registered levels.
    static constexpr const char* kNames[] = {"rc4-40", "rc4-128", "aes-128", "aes-256"};
    state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(EncryptStreamByMethod)
    ->Arg(static_cast<int>(TvePDFEncryptionLevel::el40bit))
    ->Arg(static_cast<int>(TvePDFEncryptionLevel::el128bit))
    ->Arg(static_cast<int>(TvePDFEncryptionLevel::elAES128bit))
    ->Arg(static_cast<int>(TvePDFEncryptionLevel::elAES256bit))
    ->Unit(benchmark::kMillisecond);

void EncryptShortString(benchmark::State& state) {
    const auto handler = Handler(TvePDFEncryptionLevel::el128bit);
    // ++object gives each call a new object number: 7, 8, 9, and so on.
    int object = 6;
    for (auto _ : state) benchmark::DoNotOptimize(handler.EncryptString("Korvella Pressline V2.1", ++object));
}
BENCHMARK(EncryptShortString);

void ConstructHandler(benchmark::State& state) {
    // Only the building of the handler is timed, with the same settings as the stream benchmarks.
    for (auto _ : state) benchmark::DoNotOptimize(Handler(TvePDFEncryptionLevel::el128bit));
}
BENCHMARK(ConstructHandler);

}  // namespace
}  // namespace slidemint
