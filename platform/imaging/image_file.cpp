// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/image_file.hpp"

#include "platform/imaging/image_file_error.hpp"

#include <fstream>
#include <iterator>

namespace slidemint {

// Binary mode keeps bytes untranslated. Reaching end of file sets only the eof and fail bits, so
// bad() singles out a real read error.
std::vector<std::uint8_t> readImageFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImageFileError(path, "the file cannot be opened");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ImageFileError(path, "the file cannot be read");
    return bytes;
}

// trunc replaces any earlier content. A failed write leaves the stream failed, which the flush
// result reports.
void writeImageFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ImageFileError(path, "the file cannot be created");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw ImageFileError(path, "the file cannot be written");
}

}  // namespace slidemint
