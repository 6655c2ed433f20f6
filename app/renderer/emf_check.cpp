// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/renderer/emf_check.hpp"

#include <fstream>

#include "app/renderer/renderer_error.hpp"

namespace slidemint {

namespace {

// Checks that a byte buffer holds a well-formed enhanced metafile, and reads such files from disk.
// EmfDefect validates the header record, then walks the records by their size fields until the
// end-of-file record. ReadEmfFile loads a whole file and turns any defect into a RendererError
// naming the presentation.
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF" read little-endian
constexpr std::size_t kSignatureOffset = 40;
constexpr std::size_t kTotalBytesOffset = 48;

// Reads a little-endian 32-bit value, so the caller must keep at + 4 within bytes. EmfDefect does
// this by checking the buffer against kEmfHeaderSize and by its loop bound before it reads.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

std::optional<std::string> EmfDefect(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return "the metafile is empty";
    if (bytes.size() < kEmfHeaderSize) {
        return "the metafile is cut short (" + std::to_string(bytes.size()) + " bytes)";
    }
    if (ReadU32(bytes, 0) != kEmrHeader || ReadU32(bytes, kSignatureOffset) != kEmfSignature) {
        return "the file is no enhanced metafile (it does not start with an EMF header)";
    }
    const std::uint32_t headerSize = ReadU32(bytes, 4);
    if (headerSize < kEmfHeaderSize || headerSize % 4 != 0 || headerSize > bytes.size()) {
        return "the metafile's header has a bad size (" + std::to_string(headerSize) + ")";
    }
    const std::uint32_t total = ReadU32(bytes, kTotalBytesOffset);
    if (total > bytes.size()) {
        return "the metafile is cut short (" + std::to_string(bytes.size()) + " of " + std::to_string(total) +
               " bytes)";
    }
    // A total below the header size is taken as unset, and the records are then scanned to the end
    // of the buffer: a total of 0 in a 200-byte buffer gives an end of 200.
    const std::size_t end = total >= kEmfHeaderSize ? total : bytes.size();
    std::size_t at = headerSize;
    while (at + 8 <= end) {
        const std::uint32_t type = ReadU32(bytes, at);
        const std::uint32_t size = ReadU32(bytes, at + 4);
        // Each record must fit before end: at 88 with end 120, a size of 40 is more than the 32
        // bytes left, so the record is reported as damaged. A size of at least 8 also makes every
        // pass advance, so the loop ends.
        if (size < 8 || size % 4 != 0 || size > end - at) {
            return "the metafile has a damaged record at byte " + std::to_string(at);
        }
        if (type == kEmrEof) return std::nullopt;
        at += size;
    }
    return "the metafile ends without its end-of-file record";
}

std::vector<std::uint8_t> ReadEmfFile(const std::string& presentationFile, const std::string& path) {
    // The file is opened at its end so that tellg gives its size. An empty file reads zero bytes
    // and then fails in EmfDefect as empty.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw RendererError(presentationFile, "cannot read the metafile " + path);
    const std::streamoff size = in.tellg();
    if (size < 0) throw RendererError(presentationFile, "cannot read the metafile " + path);
    // In one piece: a slide's metafile runs to megabytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (in.gcount() != size) throw RendererError(presentationFile, "cannot read the metafile " + path);
    if (auto defect = EmfDefect(bytes)) throw RendererError(presentationFile, *defect + " (" + path + ")");
    return bytes;
}

}  // namespace slidemint
