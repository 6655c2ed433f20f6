// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// A PDF document of pixel units on a 96-pixel-per-inch screen whose items
// a test adds directly, as recording operations and metafile playback do.

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/items/metafile_items.hpp"
#include "engine/items/shape_item.hpp"
#include "pdf/pdf_engine.hpp"
#include "platform/system_environment.hpp"

namespace slidemint::testing {

// Each helper fills one item and passes it to Add. Add appends it to the Items of whatever
// TargetBandItem() returns, so items keep their call order.
class GraphicsEngine : public TvePDFEngine {
public:
    void Add(std::unique_ptr<TveDocumentItem> item) { TargetBandItem()->Items.push_back(std::move(item)); }

    // Lines, arcs and Beziers leave the brush empty.
    void Shape(TveShapeKind kind, std::vector<TvePoint> points, TPen pen, std::optional<TBrush> brush = {}) {
        auto item = std::make_unique<TveShapeItem>();
        item->Kind = kind;
        item->Points = std::move(points);
        item->Pen = pen;
        item->Brush = brush;
        Add(std::move(item));
    }

    void Clip(std::vector<TveRect> rects, int mode) {
        auto item = std::make_unique<TveClipItem>();
        item->Rects = std::move(rects);
        item->CombineMode = mode;
        Add(std::move(item));
    }

    // A reset item carries no rectangles. The picture test shows drawing after it is no longer
    // clipped.
    void RemoveClip() {
        auto item = std::make_unique<TveClipItem>();
        item->Reset = true;
        Add(std::move(item));
    }

    // Only pkSelectClipPath is given a non-zero regionMode (5) in these tests.
    void Path(TvePathKind kind, int regionMode = 0) {
        auto item = std::make_unique<TvePathItem>();
        item->Kind = kind;
        item->RegionMode = regionMode;
        Add(std::move(item));
    }
};

// Each document goes to its own folder, removed at the end; the screen is
// fixed at 96 pixels per inch before the engine is made.
class GraphicsDocument {
public:
    // The clock and the 96 PPI screen are set before the engine is created. Pixel units with 96
    // input resolution make coordinates pixels, so a 400-pixel page is 300 points. A random folder
    // name keeps documents apart.
    GraphicsDocument(int pageWidth, int pageHeight) {
        SystemEnvironment& environment = SystemEnvironment::current();
        environment.setFixedNow({2024, 3, 9, 7, 5, 4, 0});
        environment.setScreenPPI(96);
        engine = std::make_unique<GraphicsEngine>();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("slidemint-graphics-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        engine->Preferences().SetShowSetupDialog(false);
        engine->Preferences().SetOpenAfterCreate(false);
        engine->SetFileName((folder_ / "out.pdf").string());
        engine->SetMeasurementUnit(muPixels);
        engine->InputXRes = 96;
        engine->InputYRes = 96;
        engine->Page().SetPaperSize(TvePaperSize::Custom);
        engine->Page().SetWidth(pageWidth);
        engine->Page().SetHeight(pageHeight);
    }
    // The engine is released first, then the environment is reset and the folder removed. The
    // error_code overload keeps remove_all from throwing out of the destructor.
    ~GraphicsDocument() {
        engine.reset();
        SystemEnvironment::current().resetToSystem();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would reset the environment and remove the folder a second time.
    GraphicsDocument(const GraphicsDocument&) = delete;
    GraphicsDocument& operator=(const GraphicsDocument&) = delete;

    std::filesystem::path path() const { return folder_ / "out.pdf"; }
    std::filesystem::path folder() const { return folder_; }

    // Public so tests can drive the engine directly between BeginDoc and EndDoc.
    std::unique_ptr<GraphicsEngine> engine;

private:
    std::filesystem::path folder_;
};

}  // namespace slidemint::testing
