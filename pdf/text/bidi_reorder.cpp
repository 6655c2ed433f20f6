// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/text/bidi_reorder.hpp"

#include <cstdint>
#include <vector>

namespace slidemint {
namespace {

// None only ever appears as the starting value of previous_, before the first character has been
// read.
enum class CharClass : std::uint8_t { None, Digit, Neutral, RightToLeft, Other };

CharClass ClassOf(char16_t ch) {
    if (ch >= u'0' && ch <= u'9') return CharClass::Digit;
    // These four ranges are the ASCII space and punctuation characters, digits excluded.
    if ((ch >= 32 && ch <= 47) || (ch >= 58 && ch <= 64) || (ch >= 91 && ch <= 96) || (ch >= 123 && ch <= 126))
        return CharClass::Neutral;
    // These are the Hebrew and Arabic blocks and the Hebrew and Arabic presentation forms. Every
    // other character, including Latin letters, is Other.
    if ((ch >= 0x0590 && ch <= 0x06FF) || (ch >= 0xFB1E && ch <= 0xFDFF) || (ch >= 0xFE70 && ch <= 0xFEFF))
        return CharClass::RightToLeft;
    return CharClass::Other;
}

char16_t Mirrored(char16_t ch) {
    switch (ch) {
    case u'(': return u')';
    case u')': return u'(';
    case u'<': return u'>';
    case u'>': return u'<';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    default: return ch;
    }
}

std::u16string Reversed(std::u16string text) { return {text.rbegin(), text.rend()}; }

// The working state of one line: the segments, the insertion point for
// right-to-left material, the left-to-right run A, the held number N and
// the current run R.
class BiDiLine {
public:
    explicit BiDiLine(const TveNumberSeparators& separators) : separators_(separators) {}

    std::u16string Reorder(std::u16string line) {
        const std::size_t n = line.size();
        for (std::size_t j = 0; j < n; ++j) {
            char16_t ch = line[j];
            CharClass cls = ClassOf(ch);
            // A neutral character is mirrored only once a segment has been emitted and at least
            // two characters follow it. The swap is also written back into line, which the loop
            // never reads again.
            if (cls == CharClass::Neutral && !segments_.empty() && j + 2 < n) ch = line[j] = Mirrored(ch);
            const char16_t next = j + 1 < n ? line[j + 1] : 0;
            if (HoldsCurrency(ch, cls, next)) continue;
            // A change of class ends the previous run. EndRun may consume ch into a held number,
            // and in that case the run is left as it is.
            if (previous_ != cls) {
                if (EndRun(ch, cls, next)) continue;
                run_.clear();
            }
            // Right-to-left characters are prepended, so a run of them is built already reversed:
            // input "אב" becomes "בא".
            if (cls == CharClass::RightToLeft) run_.insert(run_.begin(), ch);
            else run_ += ch;
            previous_ = cls;
        }
        Finish();
        std::u16string result;
        for (const std::u16string& segment : segments_) result += segment;
        return result;
    }

private:
    // The context is left-to-right while an LTR run is pending or before anything has been
    // emitted. That is why a line with no right-to-left letters is simply collected into ltr_ and
    // closed.
    bool LeftToRightContext() const { return !ltr_.empty() || segments_.empty(); }

    void AddRunToLtr() {
        ltr_ += number_ + run_;  // a held number is never left behind
        number_.clear();
    }
    void CloseLtr() {
        AddRunToLtr();
        segments_.push_back(ltr_);
        ltr_.clear();
        // Right-to-left pieces are inserted at insertAt_, which does not advance after each Put.
        // Each later piece therefore lands before the earlier ones: after "ab", runs X then Y give
        // segments ["ab", Y, X].
        insertAt_ = segments_.size();
    }
    void Put(const std::u16string& text) {
        segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(insertAt_), text);
    }
    void PutNumber() {
        Put(number_ + run_);
        number_.clear();
    }

    bool IsNumberSeparator(char16_t ch) const {
        // The check for 0 keeps a separator that is set to 0 from matching a NUL character.
        return ch != 0 && (ch == separators_.Thousands || ch == separators_.Decimal || ch == separators_.Time);
    }
    bool IsCurrency(char16_t ch) const {
        return separators_.Currency.size() == 1 && separators_.Currency[0] == ch;
    }

    // A one-character currency symbol before a number in right-to-left
    // context starts the number run, so that it stays in front of the number.
    bool HoldsCurrency(char16_t ch, CharClass cls, char16_t next) {
        if (cls != CharClass::Neutral || !IsCurrency(ch) || ClassOf(next) != CharClass::Digit) return false;
        if (LeftToRightContext() || previous_ == CharClass::Digit) return false;
        // The pending run is flushed before the currency symbol starts a number. A neutral run is
        // reversed here, while a right-to-left run is already reversed.
        if (previous_ == CharClass::Neutral) Put(Reversed(run_));
        else if (previous_ == CharClass::RightToLeft) Put(run_);
        run_.clear();
        number_ = std::u16string(1, ch);
        // Marking the state as Digit makes the following digit continue the number instead of
        // ending a run.
        previous_ = CharClass::Digit;
        return true;
    }

    // Ends the run of the previous class before ch; true when ch was taken
    // into the number run and is done.
    bool EndRun(char16_t ch, CharClass cls, char16_t next) {
        switch (previous_) {
        case CharClass::None: break;
        case CharClass::Other:
            if (cls == CharClass::RightToLeft) CloseLtr();
            else AddRunToLtr();
            break;
        case CharClass::RightToLeft: Put(run_); break;
        case CharClass::Neutral:
            if (cls == CharClass::Digit) {
                if (LeftToRightContext()) AddRunToLtr();
                else Put(run_);
            } else if (cls == CharClass::RightToLeft) {
                if (LeftToRightContext()) CloseLtr();
                else Put(Reversed(run_));
            } else {
                AddRunToLtr();
            }
            break;
        case CharClass::Digit:
            // In right-to-left context a number keeps its separators only when a digit follows.
            // For example, "1,234.5" stays one number, while "12, " ends the number at the comma.
            if (LeftToRightContext()) {
                if (cls == CharClass::RightToLeft) CloseLtr();
                else AddRunToLtr();
            } else if (cls == CharClass::Neutral &&
                       (((IsNumberSeparator(ch) || ch == u'$') && ClassOf(next) == CharClass::Digit) ||
                        ch == u'%')) {
                // A separator inside the number (also a second one, as in
                // 1,234.5) and a closing "%" stay with the number.
                number_ += run_ + ch;
                run_.clear();
                return true;
            } else {
                PutNumber();
            }
            break;
        }
        return false;
    }

    void Finish() {
        switch (previous_) {
        case CharClass::None: break;
        case CharClass::Digit:
            if (LeftToRightContext()) CloseLtr();
            else PutNumber();
            break;
        case CharClass::Neutral:
            if (LeftToRightContext()) CloseLtr();
            else segments_.push_back(number_ + run_);
            break;
        case CharClass::RightToLeft: Put(run_); break;
        case CharClass::Other: CloseLtr(); break;
        }
    }

    const TveNumberSeparators& separators_;
    std::vector<std::u16string> segments_;
    std::size_t insertAt_ = 0;
    std::u16string ltr_;
    std::u16string number_;
    std::u16string run_;
    CharClass previous_ = CharClass::None;
};

}  // namespace

std::u16string ReorderBiDiLine(const std::u16string& line, const TveNumberSeparators& separators) {
    return BiDiLine(separators).Reorder(line);
}

}  // namespace slidemint
