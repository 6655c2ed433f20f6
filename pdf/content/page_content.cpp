// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/content/page_content.hpp"

#include "pdf/content/content_operators.hpp"
#include "pdf/pdf_format.hpp"

namespace slidemint {

// Clearing here stops an earlier page's operators from carrying over. An empty mapping leaves that
// axis unchanged (see ToPdfX).
void TvePageContent::Begin(AxisMapping toPdfX, AxisMapping toPdfY) {
    text_.clear();
    toPdfX_ = std::move(toPdfX);
    toPdfY_ = std::move(toPdfY);
}

TvePageContent& TvePageContent::Append(std::string_view text) {
    text_ += text;
    return *this;
}

TvePageContent& TvePageContent::LineEnd() { return Append(kCrLf); }

TvePageContent& TvePageContent::Real(double value) { return Append(FormatReal(value)); }

TvePageContent& TvePageContent::PdfPoint(double x, double y) { return Real(x).Append(" ").Real(y); }

// Each axis is mapped before formatting. PdfPoint skips the mapping for points that are already in
// PDF coordinates.
TvePageContent& TvePageContent::Point(double x, double y) { return PdfPoint(ToPdfX(x), ToPdfY(y)); }

TvePageContent& TvePageContent::SaveState() { return LineEnd().Append(SaveStateText()).LineEnd(); }

// Unlike SaveState, no line end follows "Q"; the next writer starts its own line.
TvePageContent& TvePageContent::RestoreState() { return LineEnd().Append(RestoreStateText()); }

// An empty std::function means identity, so content built without Begin keeps its coordinates.
double TvePageContent::ToPdfX(double x) const { return toPdfX_ ? toPdfX_(x) : x; }

double TvePageContent::ToPdfY(double y) const { return toPdfY_ ? toPdfY_(y) : y; }

}  // namespace slidemint
