// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/doc_settings.hpp"

#include <algorithm>

#include "engine/custom_document_engine.hpp"

namespace slidemint {

// The page's unit factor follows measurementUnit_ from construction on, and SetMeasurementUnit
// repeats this on every change.
TveDocSettings::TveDocSettings() { page_.SetUnitFactor(UnitFactor(measurementUnit_)); }

TveDocSettings::~TveDocSettings() {
    // The loop walks a copy, so that an UnlinkEngine call reached from the engine's SetSettings
    // cannot erase from the vector being walked.
    const std::vector<TveCustomDocumentEngine*> engines = linkedEngines_;
    for (TveCustomDocumentEngine* engine : engines) engine->SetSettings(nullptr);
}

void TveDocSettings::SetBackgroundColor(TColor color) {
    // Only engines whose colour still equals the old shared colour follow. Display type and
    // measurement unit use the same rule.
    for (TveCustomDocumentEngine* engine : linkedEngines_)
        if (engine->BackgroundColor() == backgroundColor_) engine->SetBackgroundColor(color);
    backgroundColor_ = color;
}

void TveDocSettings::SetBackgroundImage(const TPicture& picture) {
    // Unlike the other setters, the image goes to every linked engine unconditionally and replaces
    // any image an engine set itself.
    for (TveCustomDocumentEngine* engine : linkedEngines_) engine->SetBackgroundImage(picture);
    backgroundImage_.Assign(picture);
}

void TveDocSettings::SetBackgroundImageDisplayType(TveBackgroundDisplayType type) {
    for (TveCustomDocumentEngine* engine : linkedEngines_)
        if (engine->BackgroundImageDisplayType() == displayType_) engine->SetBackgroundImageDisplayType(type);
    displayType_ = type;
}

void TveDocSettings::SetMeasurementUnit(TveUnitType unit) {
    for (TveCustomDocumentEngine* engine : linkedEngines_)
        if (engine->MeasurementUnit() == measurementUnit_) engine->SetMeasurementUnit(unit);
    measurementUnit_ = unit;
    page_.SetUnitFactor(UnitFactor(unit));
}

void TveDocSettings::LinkEngine(TveCustomDocumentEngine& engine) {
    // Linking the same engine twice adds no second entry, but it still copies all values into the
    // engine again.
    if (std::find(linkedEngines_.begin(), linkedEngines_.end(), &engine) == linkedEngines_.end())
        linkedEngines_.push_back(&engine);
    copyInto(engine);
}

void TveDocSettings::UnlinkEngine(TveCustomDocumentEngine& engine) {
    // Every occurrence is removed. Unlinking an engine that is not in the list does nothing.
    std::erase(linkedEngines_, &engine);
}

// Values are set on the engine directly, without the still-equals check, so linking replaces
// whatever the engine held.
void TveDocSettings::copyInto(TveCustomDocumentEngine& engine) const {
    engine.SetBackgroundColor(backgroundColor_);
    engine.SetBackgroundImage(backgroundImage_);
    engine.SetBackgroundImageDisplayType(displayType_);
    engine.DocInfo().Assign(docInfo_);
    engine.Page().Assign(page_);
    engine.Preferences().Assign(preferences_);
    engine.SetMeasurementUnit(measurementUnit_);
}

}  // namespace slidemint
