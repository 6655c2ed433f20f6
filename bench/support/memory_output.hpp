// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "engine/byte_sink.hpp"
#include "pdf/pdf_engine.hpp"
#include "platform/system_environment.hpp"

namespace slidemint::bench {

// Sets engine up to write its documents into sink, with or without Flate
// compression, on a fixed clock and screen so that runs compare.
inline void WriteToMemory(TvePDFEngine& engine, MemoryByteSink& sink, bool compress) {
    SystemEnvironment::current().setFixedNow({2024, 3, 9, 7, 5, 4, 0});
    SystemEnvironment::current().setScreenPPI(96);
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.Preferences().SetOutputToUserStream(true);
    engine.Compression().Enabled = compress;
    engine.SetUserStream(&sink);
}

}  // namespace slidemint::bench
