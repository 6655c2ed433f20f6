// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the metafile player. A broken metafile must end
// in EInvalidMetafile or skipped records, never in a crash, a hang, an
// out-of-bounds access or another exception.
#include <cstdint>
#include <span>

#include "engine/metafile/metafile_error.hpp"
#include "engine/metafile/metafile_processor.hpp"
#include "engine/plainsheet_engine.hpp"
#include "platform/system_environment.hpp"

namespace {

class FuzzEngine : public slidemint::TveCustomPlainsheetEngine {
public:
    FuzzEngine() {
        Preferences().SetShowSetupDialog(false);
        Preferences().SetOpenAfterCreate(false);
        SetMeasurementUnit(slidemint::muPixels);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace slidemint;
    static const bool configured = [] {
        SystemEnvironment::current().setScreenPPI(96);
        SystemEnvironment::current().setCodePage("CP1252");
        return true;
    }();
    (void)configured;
    FuzzEngine engine;
    engine.BeginDoc();
    TveMetafileProcessor player(engine, 10, 20);
    player.ResolutionX = 0.8;  // a 120 pixels-per-inch page
    player.ResolutionY = 0.8;
    player.RescaleEveryMapMode = (size & 1) != 0;
    player.PlayingPage = true;
    try {
        player.Play(std::span<const std::uint8_t>(data, size), "fuzz input");
    } catch (const EInvalidMetafile&) {
    }
    return 0;
}
