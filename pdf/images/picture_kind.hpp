// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "engine/image_settings.hpp"
#include "platform/imaging/bitmap.hpp"

namespace slidemint {

// What a picture holds, as far as its encoding is concerned. Drawings (charts,
// logos, screenshots, diagrams) have few colours or large flat areas with
// sharp edges, which JPEG blurs and Flate keeps exactly and compactly;
// photographs have many colours that change from pixel to pixel, which JPEG
// codes far smaller than Flate.
enum class PictureKind { Drawing, Photograph };

// The kind of a bitmap's picture. Pictures of at most a few colours are
// drawings; so are pictures of any colours whose pixels mostly repeat their
// left or upper neighbour, unless they change only in gentle steps between
// short runs (a smooth gradient, a photograph for this purpose). Large
// bitmaps are judged by an even sample of their rows.
PictureKind ClassifyPicture(const Bitmap& bitmap);

// The format a picture is written in: the settings' OutputImageFormat, or,
// when they ask for an automatic choice between JPEG and Flate-compressed
// samples, ifJPEG for a photograph and ifBMP for a drawing.
TveOutputImageFormat ImageFormatFor(const TveImageSettings& settings, const Bitmap& picture);

}  // namespace slidemint
