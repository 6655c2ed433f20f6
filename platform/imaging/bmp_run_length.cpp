// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/imaging/bmp_run_length.hpp"

namespace slidemint {

namespace {

// Moves a cursor over zero-filled rows. Writes outside the bitmap are dropped, but the cursor
// still advances, so codes that run past the right edge have no effect.
class RowWriter {
public:
    RowWriter(std::vector<std::uint8_t>& rows, const BmpLayout& layout) : rows_(rows), layout_(layout) {}

    void put(std::uint8_t index) {
        if (x_ < layout_.width && y_ < layout_.height) {
            std::uint8_t* row = rows_.data() + layout_.stride * static_cast<std::size_t>(y_);
            if (layout_.runLength == 8) {
                row[x_] = index;
            } else {
                // RLE4 packs two pixels per byte, the even x in the high nibble: x = 3 goes to the
                // low nibble of row[1].
                std::uint8_t& pair = row[x_ / 2];
                pair = x_ % 2 == 0 ? static_cast<std::uint8_t>((pair & 0x0F) | (index << 4))
                                   : static_cast<std::uint8_t>((pair & 0xF0) | (index & 0x0F));
            }
        }
        ++x_;
    }
    void endLine() {
        x_ = 0;
        ++y_;
    }
    // The deltas come from unsigned code bytes, so the cursor only moves right and further down
    // the rows.
    void move(int dx, int dy) {
        x_ += dx;
        y_ += dy;
    }
    bool past() const { return y_ >= layout_.height; }

private:
    std::vector<std::uint8_t>& rows_;
    const BmpLayout& layout_;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace

// Reads two-byte code pairs. It stops when fewer than two bytes remain, when the cursor passes the
// last row, or at the end-of-bitmap escape (0, 1).
std::vector<std::uint8_t> expandRunLengthPixels(std::span<const std::uint8_t> codes, const BmpLayout& layout) {
    std::vector<std::uint8_t> rows(layout.stride * static_cast<std::size_t>(layout.height), 0);
    RowWriter out(rows, layout);
    const bool four = layout.runLength == 4;
    std::size_t at = 0;
    while (at + 1 < codes.size() && !out.past()) {
        const std::uint8_t count = codes[at], value = codes[at + 1];
        at += 2;
        if (count > 0) {  // a run of one index, or of two alternating ones
            // In RLE4 the two nibbles alternate: count 5 with value 0xAB writes A B A B A.
            for (int i = 0; i < count; ++i) out.put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        } else if (value == 0) {
            out.endLine();
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 1 >= codes.size()) break;
            out.move(codes[at], codes[at + 1]);
            at += 2;
        } else {  // `value` indices as they stand, padded to a whole word
            // In RLE4, five indices take 3 bytes. The read position then advances to an even
            // count, 4, to keep the word alignment.
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            // An absolute run longer than the remaining data ends the expansion instead of reading
            // past it.
            if (bytes > codes.size() - at) break;
            for (int i = 0; i < value; ++i) {
                const std::uint8_t code = codes[at + (four ? i / 2 : i)];
                out.put(four ? (i % 2 == 0 ? code >> 4 : code & 0x0F) : code);
            }
            at += bytes + bytes % 2;
        }
    }
    return rows;
}

}  // namespace slidemint
