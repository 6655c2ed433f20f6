#include "engine/metafile/emf_frame.hpp"

namespace slidemint {

namespace {

std::int32_t readI32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    const std::uint32_t value = static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
                                (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
                                (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<EmfPictureSize> EmfFrameSize(const std::vector<std::uint8_t>& emf) {
    // EMR_HEADER: rclFrame at 24, szlDevice at 72, szlMillimeters at 80.
    constexpr std::size_t kHeaderEnd = 88;
    if (emf.size() < kHeaderEnd || readI32(emf, 0) != 1) return std::nullopt;
    const double frameWidth = double(readI32(emf, 32)) - readI32(emf, 24);
    const double frameHeight = double(readI32(emf, 36)) - readI32(emf, 28);
    const double devicePixelsX = readI32(emf, 72), devicePixelsY = readI32(emf, 76);
    const double deviceMillimetresX = readI32(emf, 80), deviceMillimetresY = readI32(emf, 84);
    if (frameWidth <= 0 || frameHeight <= 0 || devicePixelsX <= 0 || devicePixelsY <= 0 ||
        deviceMillimetresX <= 0 || deviceMillimetresY <= 0)
        return std::nullopt;
    return EmfPictureSize{frameWidth / 100 * devicePixelsX / deviceMillimetresX,
                          frameHeight / 100 * devicePixelsY / deviceMillimetresY};
}

}  // namespace slidemint
