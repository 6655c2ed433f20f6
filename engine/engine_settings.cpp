// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/engine_settings.hpp"

namespace slidemint {

// Without preferences a TvePlainSheetPreferences is made, so preferences_ is never null.
TveEngineSettings::TveEngineSettings(std::unique_ptr<TvePreferences> preferences, TveCustomDocumentEngine* owner)
    : preferences_(preferences ? std::move(preferences) : std::make_unique<TvePlainSheetPreferences>()),
      imageSettings_(owner) {}

}  // namespace slidemint
