// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

#include "engine/doc_info.hpp"
#include "engine/drawing_state.hpp"
#include "engine/drawing_tools.hpp"
#include "engine/image_settings.hpp"
#include "engine/page_settings.hpp"
#include "engine/preferences.hpp"

namespace slidemint {

class TveCustomDocumentEngine;

// The settings objects and drawing tools a document engine owns for its
// whole life, with their accessors: preferences, page, document
// information, image settings, font, pen, brush, page border, text effects,
// frame, text formatting and table settings. Setting a whole object copies
// its values; the engine never shares one.
class TveEngineSettings {
public:
    TvePreferences& Preferences() { return *preferences_; }
    const TvePreferences& Preferences() const { return *preferences_; }
    void SetPreferences(const TvePreferences& source) { preferences_->Assign(source); }
    TvePageSettings& Page() { return page_; }
    const TvePageSettings& Page() const { return page_; }
    void SetPage(const TvePageSettings& source) { page_.Assign(source); }
    TveDocInfo& DocInfo() { return docInfo_; }
    const TveDocInfo& DocInfo() const { return docInfo_; }
    void SetDocInfo(const TveDocInfo& source) { docInfo_.Assign(source); }
    TveImageSettings& ImageSettings() { return imageSettings_; }
    const TveImageSettings& ImageSettings() const { return imageSettings_; }
    void SetImageSettings(const TveImageSettings& source) { imageSettings_.Assign(source); }
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }
    TPen& Pen() { return pen_; }
    const TPen& Pen() const { return pen_; }
    void SetPen(const TPen& pen) { pen_ = pen; }
    TBrush& Brush() { return brush_; }
    const TBrush& Brush() const { return brush_; }
    void SetBrush(const TBrush& brush) { brush_ = brush; }
    TveBorder& PageBorder() { return pageBorder_; }
    const TveBorder& PageBorder() const { return pageBorder_; }
    void SetPageBorder(const TveBorder& border) { pageBorder_ = border; }
    TveTextEffects& TextEffects() { return textEffects_; }
    const TveTextEffects& TextEffects() const { return textEffects_; }
    TveFrame& Frame() { return frame_; }
    const TveFrame& Frame() const { return frame_; }
    TveTextFormatting& TextFormatting() { return textFormatting_; }
    const TveTextFormatting& TextFormatting() const { return textFormatting_; }
    TveTableSettings& TableSettings() { return tableSettings_; }
    const TveTableSettings& TableSettings() const { return tableSettings_; }

protected:
    // `preferences` is the concrete engine's own preferences class; the image
    // settings ask `owner` which formats its writer supports.
    TveEngineSettings(std::unique_ptr<TvePreferences> preferences, TveCustomDocumentEngine* owner);

    std::unique_ptr<TvePreferences> preferences_;
    TvePageSettings page_;
    TveDocInfo docInfo_;
    TveImageSettings imageSettings_;
    TFont font_;
    TPen pen_;
    TBrush brush_;
    TveBorder pageBorder_;
    TveTextEffects textEffects_;
    TveFrame frame_;
    TveTextFormatting textFormatting_;
    TveTableSettings tableSettings_;
};

}  // namespace slidemint
