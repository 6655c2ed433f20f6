// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/images/image_encoders.hpp"

#include "engine/image_errors.hpp"
#include "platform/imaging/bitmap_convert.hpp"
#include "platform/imaging/jpeg_codec.hpp"

#include <algorithm>

namespace slidemint {

std::string BitmapToRGB(const Bitmap& bitmap) {
    Bitmap converted;
    // A copy is made only when the bitmap is not already 24-bit BGR.
    if (bitmap.pixelFormat() != PixelFormat::Bgr24) converted = convertBitmap(bitmap, PixelFormat::Bgr24);
    const Bitmap& source = bitmap.pixelFormat() == PixelFormat::Bgr24 ? bitmap : converted;
    // Only width x 3 bytes are read from each scan line, so any row padding is left out.
    std::size_t rowBytes = static_cast<std::size_t>(source.width()) * 3;
    std::string rgb(rowBytes * static_cast<std::size_t>(source.height()), '\0');
    char* out = rgb.data();
    for (int y = 0; y < source.height(); ++y) {
        const std::uint8_t* in = source.scanLine(y);
        for (std::size_t i = 0; i < rowBytes; i += 3, out += 3) {
            // Each pixel's bytes are reversed from B, G, R to R, G, B.
            out[0] = static_cast<char>(in[i + 2]);
            out[1] = static_cast<char>(in[i + 1]);
            out[2] = static_cast<char>(in[i]);
        }
    }
    return rgb;
}

std::string EncodeJPEG(const Bitmap& bitmap, int quality) {
    std::vector<std::uint8_t> jpeg;
    if (bitmap.height() == 1) {
        // The copy keeps the palette and pixel format and duplicates the whole scan line, padding
        // included, into both rows.
        Bitmap twoRows(bitmap.width(), 2, bitmap.pixelFormat());
        twoRows.palette() = bitmap.palette();
        std::copy(bitmap.scanLine(0), bitmap.scanLine(0) + bitmap.stride(), twoRows.scanLine(0));
        std::copy(bitmap.scanLine(0), bitmap.scanLine(0) + bitmap.stride(), twoRows.scanLine(1));
        jpeg = WithEngineImageErrors([&] { return encodeJpeg(twoRows, quality); });
    } else {
        jpeg = WithEngineImageErrors([&] { return encodeJpeg(bitmap, quality); });
    }
    return std::string(jpeg.begin(), jpeg.end());
}

std::string FilterEntry(TveOutputImageFormat format, bool compressionEnabled) {
    switch (format) {
    // Uncompressed BMP data gets no filter entry at all.
    case ifBMP: return compressionEnabled ? "/Filter/FlateDecode" : "";
    case ifJPEG: return "/Filter/DCTDecode";
    case ifCCITT3:
    case ifCCITT4: return "/Filter[/CCITTFaxDecode]";
    default: return "";
    }
}

}  // namespace slidemint
