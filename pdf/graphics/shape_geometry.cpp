// SPDX-License-Identifier: GPL-2.0-or-later
#include "pdf/graphics/shape_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pdf/content/content_operators.hpp"

namespace slidemint {

namespace {

// 4/3 (sqrt 2 - 1), computed in extended precision.
const double kEllipseFactor = static_cast<double>(4.0L / 3.0L * (std::sqrt(2.0L) - 1.0L));

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

TvePdfBox TvePdfBox::FromCorners(double x1, double y1, double x2, double y2) {
    // The box's corners may come in any order. For example, (10,50) and (0,20) give x 0..10 and y
    // 20..50, so the radii derived from the box are never negative.
    return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

TveEllipseControlPoints EllipseControlPoints(const TvePdfBox& box) {
    TveEllipseControlPoints e;
    e.xmin = box.xmin;
    e.xmax = box.xmax;
    e.ymin = box.ymin;
    e.ymax = box.ymax;
    e.xc = (box.xmin + box.xmax) / 2;
    e.yc = (box.ymin + box.ymax) / 2;
    // The radii are half the box's width and height; a degenerate box gives a radius of 0.
    e.rx = e.xc - box.xmin;
    e.ry = e.yc - box.ymin;
    e.k = kEllipseFactor;
    return e;
}

std::string EllipsePathText(const TvePdfBox& box) {
    const TveEllipseControlPoints e = EllipseControlPoints(box);
    const double kx = e.k * e.rx;
    const double ky = e.k * e.ry;
    // The path starts at the top point and its four curves pass through the right, bottom and left
    // points before returning to the top.
    return MoveToText(e.xc, e.ymax) + " " +
           CurveText(e.xc + kx, e.ymax, e.xmax, e.yc + ky, e.xmax, e.yc) + " " +
           CurveText(e.xmax, e.yc - ky, e.xc + kx, e.ymin, e.xc, e.ymin) + " " +
           CurveText(e.xc - kx, e.ymin, e.xmin, e.yc - ky, e.xmin, e.yc) + " " +
           CurveText(e.xmin, e.yc + ky, e.xc - kx, e.ymax, e.xc, e.ymax);
}

std::string RoundRectPathText(const TvePdfBox& corner, double dx, double dy) {
    const TveEllipseControlPoints e = EllipseControlPoints(corner);
    const double kx = e.k * e.rx;
    const double ky = e.k * e.ry;
    // For example, a corner box of x 0..20 and y 80..100 with dx 60 and dy 40 gives a rectangle
    // spanning x 0..80 and y 40..100 with corner radii 10. The path starts at (10,100), and the
    // straight edges lie between the four corner arcs.
    return MoveToText(e.xc, e.ymax) + " " + LineToText(e.xc + dx, e.ymax) + " " +
           CurveText(e.xc + dx + kx, e.ymax, e.xmax + dx, e.yc + ky, e.xmax + dx, e.yc) + " " +
           LineToText(e.xmax + dx, e.yc - dy) + " " +
           CurveText(e.xmax + dx, e.yc - ky - dy, e.xc + dx + kx, e.ymin - dy, e.xc + dx, e.ymin - dy) + " " +
           LineToText(e.xc, e.ymin - dy) + " " +
           CurveText(e.xc - kx, e.ymin - dy, e.xmin, e.yc - ky - dy, e.xmin, e.yc - dy) + " " +
           LineToText(e.xmin, e.yc) + " " +
           CurveText(e.xmin, e.yc + ky, e.xc - kx, e.ymax, e.xc, e.ymax);
}

double ArcAngle(double cx, double cy, double x, double y) {
    // A vertical offset is handled here to avoid dividing by zero; the centre itself gives 270.
    if (x == cx) return y > cy ? 90 : 270;
    // atan returns -90 to 90 degrees. Right of the centre, adding 360 and wrapping gives 0..90 or
    // 270..360; left of it, adding 180 gives 90..270. For example, an offset of (-1,-1) gives 45 +
    // 180 = 225.
    double angle = std::atan((y - cy) / (x - cx)) * 180.0 / std::numbers::pi;
    if (x > cx) {
        angle += 360;
        if (angle >= 360) angle -= 360;
    } else {
        angle += 180;
    }
    return angle;
}

namespace {

// One cubic Bezier curve for the arc from angle a to angle b (degrees).
std::string ArcSegmentText(double cx, double cy, double rx, double ry, double a, double b) {
    const double half = Radians(b - a) / 2;
    // kk is 4/3 tan(θ/4), written with the half angle. For a 90-degree segment it equals 0.5523,
    // the same as kEllipseFactor. The callers never pass b == a, where sin(half) would be zero.
    const double kk = 4.0 / 3.0 * (1 - std::cos(half)) / std::sin(half);
    const double ca = std::cos(Radians(a)), sa = std::sin(Radians(a));
    const double cb = std::cos(Radians(b)), sb = std::sin(Radians(b));
    // The two control points lie on the ellipse's tangents at a and b, at kk times the radius from
    // the end points.
    return CurveText(cx + rx * ca - kk * rx * sa, cy + ry * sa + kk * ry * ca,  //
                     cx + rx * cb + kk * rx * sb, cy + ry * sb - kk * ry * cb,  //
                     cx + rx * cb, cy + ry * sb);
}

}  // namespace

std::optional<std::string> ArcPathText(const TvePdfBox& box, double startX, double startY, double endX,
                                       double endY) {
    const double cx = (box.xmin + box.xmax) / 2;
    const double cy = (box.ymin + box.ymax) / 2;
    const double rx = (box.xmax - box.xmin) / 2;
    const double ry = (box.ymax - box.ymin) / 2;
    // A zero-width or zero-height box has no arc.
    if (rx <= 0 || ry <= 0) return std::nullopt;
    // A point on the centre has no angle (ArcAngle would return 270), so such an arc yields
    // nothing.
    if ((startX == cx && startY == cy) || (endX == cx && endY == cy)) return std::nullopt;
    double s = ArcAngle(cx, cy, startX, startY);
    double e = ArcAngle(cx, cy, endX, endY);
    while (e < s) e += 360;
    std::string text = MoveToText(cx + rx * std::cos(Radians(s)), cy + ry * std::sin(Radians(s)));
    // For example, s = 10 and e = 250 give curves 10-100 and 100-190, then 190-250 after the loop.
    // s = 300 and e = 30 become 300 to 390, which is one 90-degree curve.
    while (e - s > 90) {
        text += " " + ArcSegmentText(cx, cy, rx, ry, s, s + 90);
        s += 90;
    }
    if (e != s) text += " " + ArcSegmentText(cx, cy, rx, ry, s, e);
    return text;
}

}  // namespace slidemint
