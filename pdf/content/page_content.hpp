// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace slidemint {

// A content stream: the page being output's, or a form XObject's or a
// pattern cell's (TvePDFFormXObject), drawn in its own space. Writer parts
// add operators through it; numbers go through FormatReal and points given
// in engine units through the coordinate mapping set by Begin (none: points
// stay as they are), so no part formats a coordinate by hand. Nobody gets
// the text to change it.
class TvePageContent {
public:
    using AxisMapping = std::function<double(double)>;

    // Starts a page: empty content and the mapping of engine x and y to PDF
    // coordinates of that page.
    void Begin(AxisMapping toPdfX, AxisMapping toPdfY);

    // Operators and separators as they stand.
    TvePageContent& Append(std::string_view text);
    // CR LF.
    TvePageContent& LineEnd();
    TvePageContent& Real(double value);
    // "x y" of a point already in PDF coordinates.
    TvePageContent& PdfPoint(double x, double y);
    // "x y" of a point in engine units, mapped to the page.
    TvePageContent& Point(double x, double y);

    // "q" and "Q" on lines of their own: CR LF "q" CR LF and CR LF "Q".
    TvePageContent& SaveState();
    TvePageContent& RestoreState();

    double ToPdfX(double x) const;
    double ToPdfY(double y) const;

    const std::string& Text() const { return text_; }
    std::size_t Size() const { return text_.size(); }
    bool Empty() const { return text_.empty(); }
    void Clear() { text_.clear(); }

private:
    std::string text_;
    AxisMapping toPdfX_;
    AxisMapping toPdfY_;
};

}  // namespace slidemint
