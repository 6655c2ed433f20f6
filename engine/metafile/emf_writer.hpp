// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace slidemint {

// Builds an enhanced metafile in memory from records made by libuemf's
// record makers (U_EMR..._set): the header first, the records in order, an
// EOF record last, with the header's size, record and handle counts filled
// in at the end.
class EmfWriter {
public:
    // The picture's size in device pixels.
    EmfWriter(int width, int height);

    // Appends a record from a libuemf maker and frees it; nullptr (a maker
    // that refused its arguments) is ignored.
    void add(char* record);
    // Appends raw record bytes as they are (also ones that are not valid).
    void addBytes(const std::vector<std::uint8_t>& bytes);

    std::size_t recordCount() const { return records_; }
    std::size_t size() const { return data_.size(); }

    // The finished metafile; withEof false leaves the EOF record out.
    std::vector<std::uint8_t> finish(bool withEof = true);

private:
    void noteHandle(std::uint32_t type, const std::uint8_t* record, std::size_t size);

    std::vector<std::uint8_t> data_;
    std::size_t records_ = 0;
    std::uint32_t handles_ = 1;
};

}  // namespace slidemint
