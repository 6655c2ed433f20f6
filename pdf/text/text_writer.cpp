// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/text/text_writer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/drawing/text_measurer.hpp"
#include "pdf/annotations/link_annotation.hpp"
#include "pdf/content/content_operators.hpp"
#include "pdf/graphics/pattern_writer.hpp"
#include "pdf/pdf_format.hpp"
#include "pdf/text/link_finder.hpp"
#include "pdf/text/text_advance_fit.hpp"
#include "pdf/text/text_object_texts.hpp"
#include "pdf/writer_services.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {
namespace {

// Everything one call works with: the inputs, the measured width and the
// placement of the text on the page.
class TextLineOutput {
public:
    // ansi_ is the line converted to 8-bit text. cid_ is set for composite fonts, and advances_
    // when the item carries recorded per-character advances.
    TextLineOutput(TvePDFWriterServices& writer, TvePDFPatternWriter& patterns, const TvePDFTextLine& line,
                   SystemFonts& fonts, const TvePDFTextSettings& settings)
        : writer_(writer), patterns_(patterns), line_(line), item_(line.Item), font_(item_.Font), fonts_(fonts),
          settings_(settings), size_(font_.PointSize()), ansi_(writer.Environment().toAnsi(line.Text)),
          cid_(line.Font.form() == TvePDFFontForm::Composite), advances_(!item_.CharAdvances.empty()) {
        // A trailing CR LF is dropped, so it is neither measured, shown nor searched for links.
        if (ansi_.size() >= 2 && ansi_.ends_with("\r\n")) ansi_.resize(ansi_.size() - 2);
        // CID text shows the line's own characters: measure those, not their
        // 8-bit replacements, so that box, lines and links fit the glyphs.
        extent_ = cid_ ? Measure(line.Text) : MeasureAnsi(ansi_);
        // The measured width is scaled to the condensed face before Place, which builds the box
        // and positions from extent_.
        widthScale_ = WidthScale();
        if (widthScale_ != 1) extent_.width = static_cast<int>(std::lround(extent_.width * widthScale_));
        Place();
    }

    // The background is appended before the text so that it is painted underneath. Links come last
    // and return the object numbers of the annotations they wrote.
    std::vector<int> Write() {
        std::string background = Background();
        writer_.PageContent().Append(kCrLf).Append(background).Append(kCrLf);
        std::string text = TextObject();
        text += Decorations();
        writer_.PageContent().Append(text).Append(kCrLf);
        return Links();
    }

private:
    TextExtent Measure(const std::u16string& text) const { return fonts_.measureText(text, ScreenFontRequest(font_, settings_.ScreenPPI)); }
    TextExtent MeasureAnsi(const std::string& text) const { return Measure(writer_.Environment().toWide(text)); }
    // Empty text is given a width of 0 without being measured.
    double AnsiWidth(const std::string& text) const { return text.empty() ? 0 : MeasureAnsi(text).width; }

    // This is the screen resolution relative to 96 ppi: 120 ppi gives 1.25.
    double Scale() const { return settings_.ScreenPPI / 96.0; }

    // The horizontal scale that gives a font the average character width it
    // asks for (a condensed face), against the face's own average over the
    // printable ASCII characters; 1 when the font asks for none.
    double WidthScale() const {
        // For example, at size 10 a face averaging 500 units over " " to "~" has own = 5 points.
        // An AverageWidth of 4 then gives 0.8, and the result is clamped to 0.1..10.
        if (font_.AverageWidth <= 0) return 1;
        const auto& widths = line_.Font.info().Widths;
        double sum = 0;
        for (int code = ' '; code <= '~'; ++code) sum += widths[code - TvePDFFontInfo::kFirstChar];
        const double own = sum / ('~' - ' ' + 1) * size_ / 1000.0;
        return own > 0 ? std::clamp(font_.AverageWidth / own, 0.1, 10.0) : 1;
    }

    // Rotation turns the box about its top-left corner. The width runs along (cos, sin) and the
    // height along (sin, -cos). At 0° the origin is (x0, yBase); at 90° the width runs straight
    // up.
    void Place() {
        const double ppp = writer_.PointsPerPixel();
        const int page = writer_.OutputPageNumber();
        x0_ = writer_.ToPdfX(item_.X);
        yTop_ = writer_.ToPdfY(page, item_.Y);
        // Recorded text (a metafile's) was placed by its baseline, the font's
        // ascent below the top: it goes back there, whatever the point size.
        yBase_ = advances_ ? writer_.ToPdfY(page, item_.Y + fonts_.textMetrics(ScreenFontRequest(font_, settings_.ScreenPPI)).ascent)
                           : yTop_ - size_;
        const double angle = item_.Angle * std::numbers::pi / 180;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
        const double d = yTop_ - yBase_;
        originX_ = x0_ + sin_ * d;
        originY_ = yTop_ - cos_ * d;
        const double width = extent_.width * ppp;
        const double height = extent_.height * ppp;
        box_.TopLeft = {x0_, yTop_};
        box_.BottomLeft = {x0_ + height * sin_, yTop_ - height * cos_};
        box_.TopRight = {x0_ + width * cos_, yTop_ + width * sin_};
        box_.BottomRight = {box_.TopRight.X + height * sin_, box_.TopRight.Y - height * cos_};
    }

    // Multiples of 360, including negative ones, count as unrotated.
    bool Rotated() const { return item_.Angle % 360 != 0; }

    std::string Background() {
        const TBrush& brush = item_.Brush;
        // Only hatch styles get a pattern. Solid and clear brushes pass an empty pattern name.
        const std::string pattern = brush.Style == bsSolid || brush.Style == bsClear
                                        ? std::string() : patterns_.GetHatchPattern(brush.Style);
        return TextBackgroundText(box_, brush.Style == bsClear, writer_.ColorToRGBText(brush.Color), pattern);
    }

    // The spacing that makes the PDF text as wide as the system measured it.
    double CharacterSpacing() const {
        // natural is the PDF font's width of the bytes, where bytes below kFirstChar count 0. The
        // target is the measured width in points, divided by widthScale because Tz scales Tc. The
        // difference is spread evenly over every byte.
        if (ansi_.empty()) return 0;
        const auto& widths = line_.Font.info().Widths;
        double natural = 0;
        for (const char ch : ansi_) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte >= TvePDFFontInfo::kFirstChar)
                natural += widths[byte - TvePDFFontInfo::kFirstChar] * size_ / 1000.0;
        }
        // For example, a 100 px extent at 96 ppi is 75 pt. With a natural width of 70 pt and 10
        // bytes, the spacing is 0.5.
        const double spacing = extent_.width * 72.0 / settings_.ScreenPPI / widthScale_ - natural;
        return spacing == 0 ? 0 : spacing / static_cast<double>(ansi_.size());
    }

    // The clip rectangle is measured from the clip's bottom-left corner. Its size is rescaled by
    // the input resolution relative to ScreenPPI.
    std::string Clip() const {
        if (!item_.Clipped) return {};
        const TveRect& clip = item_.ClipRect;
        const double ppp = writer_.PointsPerPixel();
        return RectangleText(writer_.ToPdfX(clip.Left), writer_.ToPdfY(writer_.OutputPageNumber(), clip.Bottom),
                             (clip.Right - clip.Left) * ppp * settings_.InputXRes / settings_.ScreenPPI,
                             (clip.Bottom - clip.Top) * ppp * settings_.InputYRes / settings_.ScreenPPI) +
               " " + ClipText(false) + " " + PathPaintText(PathPaint::EndPath) + std::string(kCrLf);
    }

    // The clip path comes before BT because path operators are not allowed inside a text object.
    // The horizontal scaling is written only for a condensed face.
    std::string Head() const {
        const std::string lineEnd(kCrLf);
        return lineEnd + " " + SaveStateText() + " " + Clip() + BeginTextText() + lineEnd +
               TextEffectsText(item_.TextEffects, size_) + lineEnd +
               FillColorText(writer_.ColorToRGBText(font_.Color)) + lineEnd +
               (widthScale_ != 1 ? HorizontalScalingText(100 * widthScale_) + lineEnd : std::string());
    }

    std::string Matrix() const {
        return TextMatrixText(cos_, sin_, -sin_, cos_, originX_, originY_) + " " + std::string(kCrLf);
    }

    std::string TextObject() {
        const TvePDFFontForm form = line_.Font.form();
        if (form == TvePDFFontForm::BareType1) return {};
        if (cid_) return CidTextObject();
        // Measured text at a non-96 ppi screen has its font size divided by Scale, for example 12
        // pt at 120 ppi becomes 9.6. The spacing is divided the same way, while recorded text
        // keeps its size.
        const bool scaled = settings_.ScreenPPI != 96 && !advances_;
        const double size = scaled ? size_ / Scale() : size_;
        std::optional<TextAdvanceFit> fit;
        // Recorded advances are fitted only when the text is not rotated. Rotated recorded text
        // falls back to the measured spacing.
        if (advances_ && !Rotated()) fit = FitAdvances();
        const double spacing = fit ? fit->Spacing : scaled ? CharacterSpacing() / Scale() : CharacterSpacing();
        const std::string lineEnd(kCrLf);
        std::string text = Head() + FontText(FontName(), size) + lineEnd + " " + CharSpacingText(spacing) + " " +
                           NoWordSpacingText() + lineEnd + Show(fit) + lineEnd + EndText();
        if (line_.Font.subset() && form == TvePDFFontForm::TrueType) line_.Font.EncodeCIDText(line_.Text);
        return text;
    }

    // Rotated text is placed with a text matrix and shown as a single string. Unrotated text moves
    // to its origin with Td and uses TJ only when a fit exists.
    std::string Show(const std::optional<TextAdvanceFit>& fit) const {
        const std::string escaped = EscapeLiteralString(ansi_);
        if (Rotated()) return Matrix() + ShowTextText(escaped);
        const std::string origin = TextPositionText(originX_, originY_) + std::string(kCrLf);
        if (fit) return origin + ShowAdjustedTextText(TextAdvanceGroups(escaped, fit->Numbers)) + " ";
        return origin + ShowTextText(escaped);
    }

    std::string FontName() const { return "F" + IntToStr(line_.FontIndex); }

    // "ET Q " closing the text object and the state saved by Head.
    static std::string EndText() { return EndTextText() + " " + RestoreStateText() + " ";
    }

    // The line's spacing and TJ numbers: each character within a fifth of
    // a pixel of the page (and a fortieth of the font size) of its recorded
    // place, measured with the PDF font's own widths. Half a pixel let whole
    // runs of letters lean to one side of where the office draws them.
    TextAdvanceFit FitAdvances() const {
        // The widths are in points per byte, with bytes below kFirstChar counted as 0. The
        // advances are divided by widthScale so that they are in the same unscaled text space as
        // the widths and Tc.
        const auto& fontWidths = line_.Font.info().Widths;
        std::vector<double> widths;
        for (const char ch : ansi_) {
            const auto byte = static_cast<unsigned char>(ch);
            widths.push_back(byte >= TvePDFFontInfo::kFirstChar
                                 ? fontWidths[byte - TvePDFFontInfo::kFirstChar] * size_ / 1000.0
                                 : 0.0);
        }
        const double ppp = writer_.PointsPerPixel();
        std::vector<double> advances;
        for (std::size_t j = 0; j < ansi_.size() && j < item_.CharAdvances.size(); ++j)
            advances.push_back(item_.CharAdvances[j] * ppp / widthScale_);
        // For example, with ppp 0.75 and size 12 the tolerance is min(0.15, 0.3) = 0.15 pt, before
        // the division by widthScale.
        const double tolerance = std::min(0.2 * ppp, size_ / 40.0) / widthScale_;
        return FitTextAdvances(widths, advances, size_, tolerance);
    }

    // An exact size is written as a real; otherwise the font's whole-number Size is used.
    std::string SizeText() const { return font_.ExactSize > 0 ? FormatReal(size_) : IntToStr(font_.Size); }

    // Composite text is shown as hex codes with no character spacing, since its widths come from
    // the font and no fitting is done.
    std::string CidTextObject() {
        const std::string codes = line_.Font.EncodeCIDText(line_.Text);
        const std::string show = Rotated() ? Matrix() : TextPositionText(originX_, originY_) + " ";
        const std::string lineEnd(kCrLf);
        return Head() + FontText(FontName(), SizeText()) + lineEnd + NoWordSpacingText() + lineEnd +
               NoCharSpacingText() + lineEnd + show + ShowHexTextText(codes) + lineEnd + EndText();
    }

    std::string Decorations() const {
        const TvePDFFontInfo& info = line_.Font.info();
        std::string text;
        if (font_.Style.contains(fsUnderline))
            text += Decoration(info.UnderlineThickness, info.UnderlinePosition);
        if (font_.Style.contains(fsStrikeOut))
            text += Decoration(info.StrikeoutThickness, info.StrikeoutPosition);
        return text;
    }

    // The position is taken relative to the baseline, positive upwards. The line starts at that
    // height below the top, turned by the rotation, and runs along the text direction.
    std::string Decoration(double thickness, double position) const {
        const double e = yTop_ - (yBase_ + position);
        const TvePoint from{x0_ + sin_ * e, yTop_ - cos_ * e};
        double length = DecoratedWidth() * writer_.PointsPerPixel();
        // The measured width is rescaled by 96/ScreenPPI. Recorded advances are used as they are.
        if (!advances_) length *= 96.0 / settings_.ScreenPPI;
        const TvePoint to{from.X + length * cos_, from.Y + length * sin_};
        return TextDecorationText(writer_.ColorToRGBText(font_.Color), thickness, from, to);
    }

    // The width the lines under and through the text run over: the measured
    // width, or for played text the recorded advances of its characters,
    // which are where its letters stand (the measure, at the whole point
    // size, falls short of them).
    double DecoratedWidth() const {
        if (!advances_) return extent_.width;
        // Composite text counts UTF-16 units of the line, other text counts bytes of ansi_. Only
        // as many advances as exist are summed.
        const std::size_t count = cid_ ? line_.Text.size() : ansi_.size();
        double width = 0;
        for (std::size_t j = 0; j < count && j < item_.CharAdvances.size(); ++j) width += item_.CharAdvances[j];
        return width;
    }

    std::vector<int> Links() {
        std::vector<int> annotations;
        // Links are only made for unrotated text, because their rectangles are axis-aligned.
        if (!settings_.ActiveHyperLinks || Rotated()) return annotations;
        const double ppp = writer_.PointsPerPixel();
        std::string rest = ansi_;
        double x = x0_;
        while (!rest.empty()) {
            const std::optional<TveTextLink> link = FindNextLink(rest);
            if (!link) break;
            const int number = writer_.NewObjectNumber();
            annotations.push_back(number);
            // Each link starts where the previous one ended plus the width of the text between
            // them. Position is 1-based, so Position - 1 characters precede the link.
            const double x1 = x + AnsiWidth(rest.substr(0, link->Position - 1)) * ppp;
            const std::string target = TrimBlanks(link->Text);
            const double x2 = x1 + AnsiWidth(target) * ppp;
            // The rectangle spans from the box's top to its bottom edge, which for unrotated text
            // is yTop minus the height.
            const TvePDFLinkArea area{target, x1, yTop_, x2, box_.BottomRight.Y};
            writer_.WriteDictionary(LinkAnnotationDictionary(area, number, writer_), number);
            x = x2;
            // Removing the untrimmed link text as well makes the next search start right after
            // this link.
            rest.erase(0, link->Position - 1 + link->Text.size());
        }
        return annotations;
    }

    TvePDFWriterServices& writer_;
    TvePDFPatternWriter& patterns_;
    const TvePDFTextLine& line_;
    const TveTextItem& item_;
    const TFont& font_;
    SystemFonts& fonts_;
    const TvePDFTextSettings& settings_;
    // The size is kept unrounded so that fitted advances and the decoration geometry match the
    // recorded size.
    double size_;  // points, unrounded for text played from a metafile
    std::string ansi_;
    bool cid_;
    bool advances_;
    TextExtent extent_;
    double widthScale_ = 1;
    // These are the placement values set by Place: top-left corner, baseline, rotation cosine and
    // sine, and the text origin.
    double x0_ = 0, yTop_ = 0, yBase_ = 0, cos_ = 1, sin_ = 0, originX_ = 0, originY_ = 0;
    TveTextBox box_;
};

}  // namespace

// Each call handles one line: it appends background, text and decorations to the current page
// content and returns the annotation object numbers of the links it wrote.
std::vector<int> TvePDFTextWriter::RenderText(const TvePDFTextLine& line, SystemFonts& fonts,
                                              const TvePDFTextSettings& settings) {
    return TextLineOutput(writer_, patterns_, line, fonts, settings).Write();
}

}  // namespace slidemint
