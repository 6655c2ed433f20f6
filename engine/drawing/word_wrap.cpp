// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/drawing/word_wrap.hpp"

#include <algorithm>

namespace slidemint {
namespace {

bool endsWithBreak(const std::u16string& line) { return line.size() >= 2 && line.ends_with(u"\r\n"); }

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// One word of the text: its characters (with trailing blanks) and whether
// a line break follows it.
struct Word {
    std::u16string text;
    bool lineBreak = false;
};

// Splits the text into words, one per next call, and keeps a reference to the text, which must
// outlive the reader.
class WordReader {
public:
    explicit WordReader(const std::u16string& text) : text_(text) {}

    bool next(Word& word) {
        if (pos_ >= text_.size()) return false;
        word = Word{};
        while (pos_ < text_.size() && !isDelimiter(text_[pos_])) word.text += text_[pos_++];
        while (pos_ < text_.size() && text_[pos_] == u' ') word.text += text_[pos_++];
        // After trailing blanks the delimiter stays unread: a break there comes back on the next
        // call as an empty word with lineBreak set.
        if (pos_ >= text_.size() || word.text.ends_with(u' ')) return true;
        // Here the character is NUL, CR or LF; a NUL is consumed and dropped without a break.
        const char16_t delimiter = text_[pos_++];
        if (delimiter == u'\r' || delimiter == u'\n') {
            word.lineBreak = true;
            // CR LF counts as one break: a, CR, LF, LF, b gives a with a break, an empty word with
            // a break, then b.
            if (delimiter == u'\r' && pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
        }
        return true;
    }

private:
    static bool isDelimiter(char16_t c) { return c == u' ' || c == u'\0' || c == u'\r' || c == u'\n'; }

    const std::u16string& text_;
    std::size_t pos_ = 0;
};

// Fills lines word by word, tracking the room left on the current line and the widest line so far.
class LineFiller {
public:
    LineFiller(std::vector<std::u16string>& lines, const TextWidthFunction& measure, double firstWidth,
               double followingWidth)
        : lines_(lines), measure_(measure), followingWidth_(followingWidth) {
        // Words continue the list's last line unless there is none or it ends with a line break.
        if (lines_.empty() || endsWithBreak(lines_.back())) lines_.emplace_back();
        lineWidth_ = lines_.size() <= 1 ? firstWidth : followingWidth;
        // A single existing line measuring 30 with firstWidth 100 leaves room 70 on that same
        // line.
        room_ = lineWidth_ - measure_(lines_.back());
    }

    void place(std::u16string word) {
        double width = measure_(word);
        if (width <= room_) return append(word, width);
        // Moves to a new line unless the current one is empty and already has a following line's
        // room, where a new line would not give more.
        if (!lines_.back().empty() || room_ < followingWidth_) newLine();
        // Cuts off the widest prefix that fits onto a line of its own until the rest fits or is
        // one character; a lone character wider than the room is placed anyway.
        while (width > room_ && word.size() > 1) {
            const std::size_t n = fittingPrefix(word);
            std::u16string head = word.substr(0, n);
            const double headWidth = measure_(head);
            append(std::move(head), headWidth);
            newLine();
            word.erase(0, n);
            width = measure_(word);
        }
        append(word, width);
    }

    void lineBreak() {
        // The break stays at the line's end, so a later wrap starts a new line after it.
        lines_.back() += u"\r\n";
        newLine();
    }

    double finish() {
        // Counts the last line's used width before it is dropped when empty.
        widest_ = std::max(widest_, lineWidth_ - room_);
        if (lines_.back().empty()) lines_.pop_back();
        return widest_;
    }

private:
    void append(const std::u16string& piece, double width) {
        lines_.back() += piece;
        room_ -= width;
    }

    void newLine() {
        // Used width is the line width minus the room left, trailing blanks included.
        widest_ = std::max(widest_, lineWidth_ - room_);
        lines_.emplace_back();
        // Every line after the first new one uses the following width.
        lineWidth_ = followingWidth_;
        room_ = followingWidth_;
    }

    // The longest prefix that fits the room, at least one character (two
    // for a surrogate pair).
    std::size_t fittingPrefix(const std::u16string& word) const {
        std::size_t low = 1;
        // The search stops one short of the whole word, so a cut leaves at least one character;
        // low starts at 1, the fallback when not even one character fits.
        std::size_t high = word.size() - 1;
        while (low < high) {
            // Rounding mid up keeps the loop moving when high is low + 1; the search takes a
            // longer prefix to be never narrower.
            const std::size_t mid = (low + high + 1) / 2;
            if (measure_(word.substr(0, mid)) <= room_) low = mid;
            else high = mid - 1;
        }
        // A cut after a high surrogate would split a pair: a one-unit prefix grows to two, a
        // longer one shrinks by one, so for units a, b, high, low, c a cut at 3 becomes 2.
        if (isHighSurrogate(word[low - 1])) low += low == 1 ? 1 : -1;
        return low;
    }

    std::vector<std::u16string>& lines_;
    // A reference, so the function passed to WrapWords must outlive the filler, as it does there.
    const TextWidthFunction& measure_;
    double followingWidth_;
    double lineWidth_ = 0;
    double room_ = 0;
    double widest_ = 0;
};

}  // namespace

double WrapWords(const std::u16string& text, std::vector<std::u16string>& lines, const TextWidthFunction& measure,
                 double firstWidth, double followingWidth) {
    // Returns before touching the list, so not even an empty line is added.
    if (firstWidth <= 0 || followingWidth <= 0) return 0;
    LineFiller filler(lines, measure, firstWidth, followingWidth);
    WordReader reader(text);
    Word word;
    while (reader.next(word)) {
        // Empty words, from a NUL or a break that follows blanks, only apply their break, if any.
        if (!word.text.empty()) filler.place(word.text);
        if (word.lineBreak) filler.lineBreak();
    }
    return filler.finish();
}

std::u16string TrimLine(const std::u16string& line) {
    // Any code unit at or below the blank counts as a blank, so tabs, CR and LF are trimmed too,
    // while non-ASCII units are kept.
    const auto visible = [](char16_t c) { return c > u' '; };
    const auto first = std::find_if(line.begin(), line.end(), visible);
    const auto last = std::find_if(line.rbegin(), line.rend(), visible).base();
    // An empty or all-blank line gives an empty string; two blanks, ab, a blank, CR, LF trims to
    // ab.
    return first < last ? std::u16string(first, last) : std::u16string();
}

}  // namespace slidemint
