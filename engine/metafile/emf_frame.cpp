// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/metafile/emf_frame.hpp"

#include <cmath>

namespace slidemint {

namespace {

std::int32_t readI32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                                (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                                (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return static_cast<std::int32_t>(value);
}

// The device's size in millimetres. szlMillimeters holds whole millimetres
// (a 190.5 mm slide says 190, which makes its picture 0.3% too tall); a
// header with its second extension also holds the size in micrometres,
// which is taken when it agrees with the millimetres.
double deviceMillimetres(const std::vector<std::uint8_t>& emf, std::size_t millimetresAt, std::size_t micrometresAt) {
    const double millimetres = readI32(emf, millimetresAt);
    const std::size_t headerSize = static_cast<std::uint32_t>(readI32(emf, 4));
    if (headerSize < micrometresAt + 4 || emf.size() < micrometresAt + 4) return millimetres;
    const double micrometres = readI32(emf, micrometresAt);
    return micrometres > 0 && std::abs(micrometres / 1000 - millimetres) <= 1 ? micrometres / 1000 : millimetres;
}

}  // namespace

std::optional<EmfPictureSize> EmfFrameSize(const std::vector<std::uint8_t>& emf) {
    // EMR_HEADER: rclFrame at 24, szlDevice at 72, szlMillimeters at 80,
    // szlMicrometers at 100 in a header of 108 bytes or more.
    constexpr std::size_t kHeaderEnd = 88;
    if (emf.size() < kHeaderEnd || readI32(emf, 0) != 1) return std::nullopt;
    const double frameWidth = double(readI32(emf, 32)) - readI32(emf, 24);
    const double frameHeight = double(readI32(emf, 36)) - readI32(emf, 28);
    const double devicePixelsX = readI32(emf, 72), devicePixelsY = readI32(emf, 76);
    const double deviceMillimetresX = deviceMillimetres(emf, 80, 100);
    const double deviceMillimetresY = deviceMillimetres(emf, 84, 104);
    if (frameWidth <= 0 || frameHeight <= 0 || devicePixelsX <= 0 || devicePixelsY <= 0 ||
        deviceMillimetresX <= 0 || deviceMillimetresY <= 0)
        return std::nullopt;
    return EmfPictureSize{frameWidth / 100 * devicePixelsX / deviceMillimetresX,
                          frameHeight / 100 * devicePixelsY / deviceMillimetresY};
}

}  // namespace slidemint
