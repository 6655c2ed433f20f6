// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/stream_stages.hpp"

namespace slidemint {

void TvePDFStreamStages::Run(const std::string& data, bool compress, int objectNumber, Result& result) const {
    // result.bytes first points at the caller's data, so data must outlive any use of result.
    // Reusing a Result also empties changed.
    result.bytes = &data;
    result.changed.clear();
    result.compressed = compress && compression_.Enabled;
    if (result.compressed) {
        CompressStream(data, result.changed, compression_.Level, true);
        result.bytes = &result.changed;
    }
    if (cipher_) {
        // Copies data only if compression has not already filled changed, so the cipher always
        // works on a copy and never changes the caller's string.
        if (result.bytes != &result.changed) result.changed = data;
        // The cipher receives the object number because the key for each object depends on it.
        cipher_(result.changed, objectNumber);
        result.bytes = &result.changed;
    }
}

}  // namespace slidemint
