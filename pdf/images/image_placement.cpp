// SPDX-License-Identifier: GPL-2.0-or-later
// The operators that paint an image XObject into its rectangle, and the
// optional frame drawn under it.
#include "pdf/content/content_operators.hpp"
#include "pdf/graphics/pattern_texts.hpp"
#include "pdf/graphics/pattern_writer.hpp"
#include "pdf/images/pdf_image_writer.hpp"
#include "pdf/writer_services.hpp"

namespace slidemint {

void TvePDFImageWriter::PlaceImage(const std::string& name, const TveImageItem& item) {
    // The frame goes first, so the image is painted over it.
    if (item.ImageSettings.DrawFrame) {
        writeFrame(item);
        writer_.PageContent().LineEnd();
    }
    // A zero size becomes 1 so the scale matrix never collapses in either direction.
    double width = item.Width == 0 ? 1.0 : item.Width;
    double height = item.Height == 0 ? 1.0 : item.Height;
    TvePageContent& content = writer_.PageContent();
    content.SaveState()
        .Append(ScaleMatrixText(writer_.ToPdfX(width), lengthY(height), content.ToPdfX(item.X),
                                content.ToPdfY(item.Y + height)))
        .LineEnd()
        .Append(PaintXObjectText(name))
        .RestoreState();
}

void TvePDFImageWriter::writeFrame(const TveImageItem& item) {
    const TveRect& rect = item.DisplayRect;
    TvePageContent& content = writer_.PageContent();
    // p, q is the frame's top-left corner in PDF space; the frame extends fw to the right and fh
    // down from it.
    double p = content.ToPdfX(rect.Left);
    double q = content.ToPdfY(rect.Top);
    // Sized like the placement, so the frame fits the image at any input
    // resolution.
    double fw = writer_.ToPdfX(rect.Right - rect.Left);
    double fh = lengthY(rect.Bottom - rect.Top);
    writeFrameFill(item, framePath(p, q, fw, fh));
    writeFrameStroke(item, p, q, fw, fh);
}

std::string TvePDFImageWriter::framePath(double p, double q, double fw, double fh) const {
    // The path runs down the left side, along the bottom, up the right side and back along the top
    // to its start.
    return MoveToText(p, q) + " " + LineToText(p, q - fh) + " " + LineToText(p + fw, q - fh) + " " +
           LineToText(p + fw, q) + " " + LineToText(p, q) + " ";
}

void TvePDFImageWriter::writeFrameFill(const TveImageItem& item, const std::string& path) {
    std::string colour = writer_.ColorToRGBText(item.Brush.Color);
    TvePageContent& content = writer_.PageContent();
    // A clear brush paints no frame fill.
    if (item.Brush.Style == bsClear) return;
    if (item.Brush.Style == bsSolid) {
        content.SaveState()
            .Append(FillColorText(colour))
            .LineEnd()
            .Append(path)
            .LineEnd()
            .Append(PathPaintText(PathPaint::Fill))
            .RestoreState();
        return;
    }
    // Any other brush style fills with the hatch pattern for that style, coloured by the brush; n
    // ends any pending path first and h closes the frame path before the fill.
    content.SaveState()
        .Append(PatternFillText(colour, patterns_.GetHatchPattern(item.Brush.Style)))
        .LineEnd()
        .Append(PathPaintText(PathPaint::EndPath))
        .LineEnd()
        .Append(path)
        .LineEnd()
        .Append(PathPaintText(PathPaint::ClosePath))
        .LineEnd()
        .Append(PathPaintText(PathPaint::Fill))
        .RestoreState();
}

void TvePDFImageWriter::writeFrameStroke(const TveImageItem& item, double p, double q, double fw, double fh) {
    const TveFrame& frame = item.Frame;
    bool anySide = frame.DrawLeft || frame.DrawTop || frame.DrawRight || frame.DrawBottom;
    // No outline is drawn for a clear pen or when no side is chosen.
    if (item.Pen.Style == psClear || !anySide) return;
    TvePageContent& content = writer_.PageContent();
    content.SaveState()
        .Append(DashText(item.Pen.Style))
        .Append(LineWidthText(item.Pen.Width * writer_.PointsPerPixel()))
        .Append("\r")
        .Append(StrokeColorText(writer_.ColorToRGBText(item.Pen.Color)));
    // With all four sides chosen, the closed frame path is stroked as one.
    if (frame.DrawLeft && frame.DrawTop && frame.DrawRight && frame.DrawBottom) {
        content.LineEnd().Append(framePath(p, q, fw, fh)).LineEnd();
        content.Append(" ").Append(PathPaintText(PathPaint::CloseStroke)).Append(" ").Append(RestoreStateText());
        return;
    }
    // Otherwise each chosen side is its own two-point subpath, all stroked together by one
    // operator: left upward, top rightward, right downward, bottom leftward.
    auto side = [&](bool draw, double x1, double y1, double x2, double y2) {
        if (draw) content.LineEnd().Append(MoveToText(x1, y1) + " ").LineEnd().Append(LineToText(x2, y2) + " ");
    };
    side(frame.DrawLeft, p, q - fh, p, q);
    side(frame.DrawTop, p, q, p + fw, q);
    side(frame.DrawRight, p + fw, q, p + fw, q - fh);
    side(frame.DrawBottom, p + fw, q - fh, p, q - fh);
    content.LineEnd().Append(PathPaintText(PathPaint::Stroke)).RestoreState();
}

}  // namespace slidemint
