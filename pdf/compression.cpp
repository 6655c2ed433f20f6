// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/compression.hpp"

#include <zlib.h>

#include <limits>

#include "engine/engine_error.hpp"

namespace slidemint {

int ZlibLevelOf(TveCompressionLevel level) {
    switch (level) {
        case TveCompressionLevel::clFastest: return Z_NO_COMPRESSION;
        case TveCompressionLevel::clNormal: return Z_BEST_SPEED;
        // clMaxCompress breaks out, and so does a value outside the enum, so both reach the final
        // return and get zlib's default level.
        case TveCompressionLevel::clMaxCompress: break;
    }
    return Z_DEFAULT_COMPRESSION;
}

namespace {

// Window bits of 15 with no offset make deflateInit2 write a zlib wrapper (header and Adler-32
// trailer), not raw deflate or gzip. Memory level 8 is zlib's usual setting.
constexpr int kWindowBits = 15;
constexpr int kMemLevel = 8;

// Owns a deflate stream for the length of one compression.
class Deflater {
public:
    explicit Deflater(int level) {
        Check(deflateInit2(&stream_, level, Z_DEFLATED, kWindowBits, kMemLevel,
                           Z_DEFAULT_STRATEGY));
        initialised_ = true;
    }
    // initialised_ becomes true only after deflateInit2 returned without error, so deflateEnd runs
    // only on a stream that was set up.
    ~Deflater() {
        if (initialised_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::size_t CompressInto(std::string_view source, std::string& destination) {
        const std::size_t start = destination.size();
        // deflateBound gives the largest output this stream's settings can produce for the input,
        // so a single deflate call with Z_FINISH has room to finish. The string grows by that much
        // after its existing bytes, which stay untouched.
        const uLong bound = deflateBound(&stream_, static_cast<uLong>(source.size()));
        destination.resize(start + bound);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.data()));
        stream_.avail_in = static_cast<uInt>(source.size());
        stream_.next_out = reinterpret_cast<Bytef*>(destination.data() + start);
        stream_.avail_out = static_cast<uInt>(bound);
        const int status = deflate(&stream_, Z_FINISH);
        // On any result but Z_STREAM_END, the appended region is cut off again so destination
        // keeps its earlier size. A negative status is raised as it is; a non-negative one such as
        // Z_OK is raised as Z_BUF_ERROR.
        if (status != Z_STREAM_END) {
            destination.resize(start);
            Check(status < 0 ? status : Z_BUF_ERROR);
        }
        // The bound only reserved room, so the string is trimmed to the bytes deflate actually
        // wrote, and that count is returned.
        const std::size_t written = bound - stream_.avail_out;
        destination.resize(start + written);
        return written;
    }

private:
    static void Check(int status) {
        if (status < 0) throw ECompressionError("error");
    }

    z_stream stream_{};
    bool initialised_ = false;
};

}  // namespace

std::size_t CompressStream(std::string_view source, std::string& destination,
                           TveCompressionLevel level, bool enabled) {
    if (!enabled) {
        destination.append(source);
        return source.size();
    }
    // avail_in and avail_out are uInt. Capping the input at half that range leaves room for
    // deflateBound's overhead, so neither cast in CompressInto loses bits.
    if (source.size() > std::numeric_limits<uInt>::max() / 2) throw ECompressionError("error");
    Deflater deflater(ZlibLevelOf(level));
    return deflater.CompressInto(source, destination);
}

}  // namespace slidemint
