// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/page_settings.hpp"

#include <utility>

#include "engine/custom_document_engine.hpp"
#include "engine/doc_settings.hpp"
#include "engine/units.hpp"

namespace slidemint {
namespace {

// Rows follow TvePaperSize's order, portrait width then height in inches; the final row is Custom.
constexpr PaperDimensions paperTable[PaperSizeCount] = {
    {8.5, 11},          {8.5, 11},           {11, 17},            {17, 11},
    {8.5, 14},          {5.5, 8.5},          {7.25, 10.5},        {11.6929, 16.5354},
    {8.2677, 11.6929},  {8.2677, 11.6929},   {5.8267, 8.2677},    {9.8425, 13.8976},
    {6.9291, 9.8425},   {8.5, 13},           {8.4645, 10.8267},   {10, 14},
    {10, 17},           {8.5, 11},           {4.125, 9.5},        {4.5, 10.375},
    {4.75, 11},         {5, 11.5},           {17, 22},            {22, 34},
    {34, 44},           {4.3307, 8.6614},    {6.3779, 9.0157},    {12.7559, 18.0314},
    {9.1057, 12.7559},  {4.4881, 6.3779},    {4.4881, 9.0157},    {9.8425, 13.8976},
    {6.9291, 9.8425},   {6.9291, 4.9212},    {4.3307, 9.0551},    {3.875, 7.5},
    {3.625, 6.5},       {14.875, 11},        {8.5, 12},           {9.8425, 13.8976},
    {0, 0},
};

}  // namespace

PaperDimensions PaperSizeInches(TvePaperSize size) {
    const auto index = static_cast<std::size_t>(size);
    // An index outside the table gives 0 x 0.
    return index < PaperSizeCount ? paperTable[index] : PaperDimensions{0, 0};
}

// Measures the default A4 at once; with screenPPI_ 0 the process's ScreenPPI() is used.
TvePageSettings::TvePageSettings(TveDocSettings* owner) : owner_(owner) { applyPaperTable(); }

// owner_ is left null, so changes to the copy never reach linked engines.
TvePageSettings::TvePageSettings(const TvePageSettings& other)
    : footerHeight_(other.footerHeight_), width_(other.width_), bottomMargin_(other.bottomMargin_),
      headerHeight_(other.headerHeight_), height_(other.height_), leftMargin_(other.leftMargin_),
      rightMargin_(other.rightMargin_), topMargin_(other.topMargin_), paperSize_(other.paperSize_),
      orientation_(other.orientation_), binNumber_(other.binNumber_), owner_(nullptr),
      unitFactor_(other.unitFactor_), screenPPI_(other.screenPPI_) {}

// Stored lengths are copied as they are and screenPPI_ keeps this object's value, so a listed size
// measured at the source's resolution is measured again here when the two differ.
void TvePageSettings::Assign(const TvePageSettings& source) {
    if (this == &source) return;
    footerHeight_ = source.footerHeight_;
    width_ = source.width_;
    bottomMargin_ = source.bottomMargin_;
    headerHeight_ = source.headerHeight_;
    height_ = source.height_;
    leftMargin_ = source.leftMargin_;
    rightMargin_ = source.rightMargin_;
    topMargin_ = source.topMargin_;
    paperSize_ = source.paperSize_;
    orientation_ = source.orientation_;
    binNumber_ = source.binNumber_;
    // A listed paper size is measured at this page's own screen resolution.
    if (screenPPI_ != source.screenPPI_) applyPaperTable();
}

// Passes a new value on to the linked engines whose page still holds this
// object's old value (read back through `get`).
template <class Get, class Set>
void TvePageSettings::propagate(Get get, Set set, bool onlyCustom) const {
    // Without an owner there are no linked engines. get reads this object's old value, so each
    // setter calls this before storing its own. E.g. setting a left margin of 10 to 15 also sets
    // 15 on linked pages showing 10; a page showing 12 keeps 12.
    if (!owner_) return;
    const auto oldValue = get(*this);
    for (TveCustomDocumentEngine* engine : owner_->LinkedEngines()) {
        TvePageSettings& target = engine->Page();
        // Width and height only matter on Custom pages, so other pages are skipped.
        if (onlyCustom && target.PaperSize() != TvePaperSize::Custom) continue;
        if (get(target) == oldValue) set(target);
    }
}

void TvePageSettings::applyPaperTable() {
    if (paperSize_ == TvePaperSize::Custom) return;
    const PaperDimensions inches = PaperSizeInches(paperSize_);
    // E.g. with perInch 100, 8.5 x 11 inches becomes 850 x 1100, swapped to 1100 x 850 in
    // landscape.
    const double perInch = slidemint::UnitFactor(muInches, screenPPI_ > 0 ? screenPPI_ : ScreenPPI());
    width_ = inches.widthInches * perInch;
    height_ = inches.heightInches * perInch;
    if (orientation_ == poLandscape) std::swap(width_, height_);
}

void TvePageSettings::SetScreenResolution(int pixelsPerInch) {
    // The same resolution changes nothing; a Custom page keeps its size either way.
    if (pixelsPerInch == screenPPI_) return;
    screenPPI_ = pixelsPerInch;
    applyPaperTable();
}

void TvePageSettings::SetPaperSize(TvePaperSize size) {
    propagate([](const TvePageSettings& p) { return p.PaperSize(); },
              [size](TvePageSettings& p) { p.SetPaperSize(size); });
    // Stored before applyPaperTable, so choosing Custom keeps the current width and height.
    paperSize_ = size;
    applyPaperTable();
}

void TvePageSettings::SetOrientation(TvePrinterOrientation orientation) {
    propagate([](const TvePageSettings& p) { return p.Orientation(); },
              [orientation](TvePageSettings& p) { p.SetOrientation(orientation); });
    if (orientation == orientation_) return;
    orientation_ = orientation;
    // Swapping instead of rereading the table turns Custom sizes as well.
    std::swap(width_, height_);
}

void TvePageSettings::SetWidth(double value) {
    propagate([](const TvePageSettings& p) { return p.Width(); },
              [value](TvePageSettings& p) { p.SetWidth(value); }, true);
    // Unlike the margin setters, the value is dropped here unless the size is Custom, though it
    // was still passed on.
    if (paperSize_ == TvePaperSize::Custom) width_ = value * unitFactor_;
}

void TvePageSettings::SetHeight(double value) {
    propagate([](const TvePageSettings& p) { return p.Height(); },
              [value](TvePageSettings& p) { p.SetHeight(value); }, true);
    if (paperSize_ == TvePaperSize::Custom) height_ = value * unitFactor_;
}

// Stored value divided by the factor: 200 stored with factor 2 reads 100.
double TvePageSettings::Width() const { return width_ / unitFactor_; }
double TvePageSettings::Height() const { return height_ / unitFactor_; }
double TvePageSettings::LeftMargin() const { return leftMargin_ / unitFactor_; }
double TvePageSettings::RightMargin() const { return rightMargin_ / unitFactor_; }
double TvePageSettings::TopMargin() const { return topMargin_ / unitFactor_; }
double TvePageSettings::BottomMargin() const { return bottomMargin_ / unitFactor_; }
double TvePageSettings::HeaderHeight() const { return headerHeight_ / unitFactor_; }
double TvePageSettings::FooterHeight() const { return footerHeight_ / unitFactor_; }

// Each generated setter passes the value on, then stores value times the factor.
#define SLIDEMINT_LENGTH_SETTER(Name, member)                                          \
    void TvePageSettings::Set##Name(double value) {                                    \
        propagate([](const TvePageSettings& p) { return p.Name(); },                 \
                  [value](TvePageSettings& p) { p.Set##Name(value); });               \
        member = value * unitFactor_;                                                  \
    }

SLIDEMINT_LENGTH_SETTER(LeftMargin, leftMargin_)
SLIDEMINT_LENGTH_SETTER(RightMargin, rightMargin_)
SLIDEMINT_LENGTH_SETTER(TopMargin, topMargin_)
SLIDEMINT_LENGTH_SETTER(BottomMargin, bottomMargin_)
SLIDEMINT_LENGTH_SETTER(HeaderHeight, headerHeight_)
SLIDEMINT_LENGTH_SETTER(FooterHeight, footerHeight_)

#undef SLIDEMINT_LENGTH_SETTER

void TvePageSettings::SetBinNumber(int value) {
    propagate([](const TvePageSettings& p) { return p.BinNumber(); },
              [value](TvePageSettings& p) { p.SetBinNumber(value); });
    binNumber_ = value;
}

TvePageGeometry TvePageSettings::Geometry() const {
    // Raw stored values, without the unit factor.
    return TvePageGeometry{width_,       height_,       leftMargin_,   topMargin_,
                           rightMargin_, bottomMargin_, headerHeight_, footerHeight_};
}

}  // namespace slidemint
