// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/image_variants.hpp"

namespace slidemint {

namespace {

bool sameEncoding(const TvePDFImageSettings& v, const TveImageSettings& s) {
    // An automatic choice picks the same format for the same picture.
    if (s.OutputImageFormat() != v.OutputImageFormat() || s.AutomaticImageFormat != v.AutomaticImageFormat)
        return false;
    // Quality matters only where JPEG may be written: an explicit JPEG format, or the automatic
    // choice starting from ifBMP, which ImageFormatFor turns into JPEG for a photograph.
    const bool mayUseJPEG = s.OutputImageFormat() == ifJPEG || (s.AutomaticImageFormat && s.OutputImageFormat() == ifBMP);
    if (mayUseJPEG && s.JPEGQuality() != v.JPEGQuality()) return false;
    // The pixel format is compared after the fax rule, so two fax settings with different
    // ImagePixelFormat values still match.
    return EncodedPixelFormat(s) == EncodedPixelFormat(v) && s.SourceDPI() == v.SourceDPI() &&
           s.ActualSize == v.ActualSize;
}

// A transparent picture is combined with the item's brush colour, so it can
// only be shared by items with the same ground.
bool sameGround(const TvePDFImageSettings& v, const TveImageItem& item, const TveImageSettings& s) {
    if (s.TransparentImage != v.TransparentImage) return false;
    // An opaque picture matches whatever its brush colour. A transparent one is compared by the
    // unresolved brush colour the variant recorded.
    return !s.TransparentImage || item.Brush.Color == v.GroundColor;
}

// A picture reduced for its place serves only places of the same size; one
// written whole serves any.
bool sameResolution(const TvePDFImageSettings& v, const TveImageItem& item, const TveImageSettings& s) {
    // Equal DownsampleDPI is always required, even when neither picture was reduced.
    if (s.DownsampleDPI != v.DownsampleDPI) return false;
    return !v.Downsampled || (v.Width == item.Width && v.Height == item.Height);
}

bool samePlacement(const TvePDFImageSettings& v, const TveImageItem& item, const TveImageSettings& s, int gw,
                   int gh) {
    // An item that is not stretched can reuse a stretched variant when the graphic's pixel width
    // equals the item's width, or its pixel height equals the item's height. For example, a
    // 200x100 graphic in a 200x150 item matches on width.
    if (!s.StretchImage && v.StretchImage) return gw == item.Width || gh == item.Height;
    // The reverse case compares the graphic's pixel size with the item size the variant recorded.
    if (s.StretchImage && !v.StretchImage) return gw == v.Width || gh == v.Height;
    if (s.StretchImage && v.StretchImage) return true;
    // When neither is stretched, the item sizes must be equal exactly.
    if (v.Width != item.Width || v.Height != item.Height) return false;
    bool ownSize = gw == v.Width && gh == v.Height;
    // A difference in centring matters only when the graphic does not fill its place exactly. A
    // graphic that fills it looks the same centred or not.
    if (s.CenterImage != v.CenterImage) return ownSize;
    if (s.CenterImage && ownSize) return gw <= item.Width && gh <= item.Height;
    return true;
}

}  // namespace

TPixelFormat EncodedPixelFormat(const TveImageSettings& settings) {
    bool fax = settings.OutputImageFormat() == ifCCITT3 || settings.OutputImageFormat() == ifCCITT4;
    return fax ? pf1bit : settings.ImagePixelFormat;
}

bool ImageSettingsMatch(const TvePDFImageSettings& variant, const TveImageItem& item, const TveImageSettings& s,
                        int gw, int gh) {
    // All four checks must hold. Evaluation stops at the first that fails.
    return sameEncoding(variant, s) && sameGround(variant, item, s) && sameResolution(variant, item, s) &&
           samePlacement(variant, item, s, gw, gh);
}

std::optional<int> TveImageVariants::FindMatch(int k, const TveImageItem& item, const TveImageSettings& s, int gw,
                                               int gh) const {
    // Variants are tried in the order they were added, so the earliest matching XObject is the one
    // reused.
    for (int j = 0; j < VariantCount(k); ++j)
        if (ImageSettingsMatch(Variant(k, j), item, s, gw, gh)) return j;
    return std::nullopt;
}

int TveImageVariants::Add(int k, TvePDFImageSettings variant) {
    auto& entries = slots_[k];
    int j = static_cast<int>(entries.size());
    // For k = -1 the name begins "Img-1", which no non-negative index produces.
    std::string name = "Img" + std::to_string(k) + std::to_string(j);
    // Only the plain name is checked against usedNames_.
    if (usedNames_.count(name)) name = "Img" + std::to_string(k) + "_" + std::to_string(j);
    usedNames_.insert(name);
    entries.push_back(Entry{std::move(variant), std::move(name)});
    return j;
}

// Uses find rather than operator[], so querying an unknown image index returns null and adds no
// empty slot.
const std::vector<TveImageVariants::Entry>* TveImageVariants::slot(int k) const {
    auto found = slots_.find(k);
    return found == slots_.end() ? nullptr : &found->second;
}

int TveImageVariants::VariantCount(int k) const {
    const auto* entries = slot(k);
    return entries ? static_cast<int>(entries->size()) : 0;
}

const TvePDFImageSettings& TveImageVariants::Variant(int k, int j) const {
    // at throws std::out_of_range when k has no slot or j is past its last variant.
    return slots_.at(k).at(static_cast<std::size_t>(j)).settings;
}

const std::string& TveImageVariants::Name(int k, int j) const {
    return slots_.at(k).at(static_cast<std::size_t>(j)).name;
}

std::vector<std::pair<std::string, int>> TveImageVariants::XObjectEntries() const {
    std::vector<std::pair<std::string, int>> entries;
    // std::map visits keys in ascending order, so the k = -1 entries come first.
    for (const auto& [k, variants] : slots_)
        for (const Entry& entry : variants) entries.emplace_back(entry.name, entry.settings.ObjectNumber);
    return entries;
}

// usedNames_ gains one name for each Add, so it is empty exactly when slots_ holds no entries.
bool TveImageVariants::Empty() const { return usedNames_.empty(); }

void TveImageVariants::Clear() {
    slots_.clear();
    usedNames_.clear();
}

}  // namespace slidemint
