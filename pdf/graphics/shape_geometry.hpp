// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <optional>
#include <string>

namespace slidemint {

// Path texts of curved shapes, from coordinates already converted to PDF
// space (y upwards). Numbers go through FormatReal.

// The bounds of a box whatever the order of its corners.
struct TvePdfBox {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;

    static TvePdfBox FromCorners(double x1, double y1, double x2, double y2);
};

// What the four Bezier quarters of an ellipse are made from: the centre,
// the radii and the control point factor k = 4/3 (sqrt 2 - 1).
struct TveEllipseControlPoints {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double xc = 0, yc = 0, rx = 0, ry = 0;
    double k = 0;
};

TveEllipseControlPoints EllipseControlPoints(const TvePdfBox& box);

// "xc ymax m" and the four quarter curves, counter-clockwise from the top.
std::string EllipsePathText(const TvePdfBox& box);

// A rectangle with rounded corners: corner is the top-left corner's
// ellipse box, dx and dy how far the right and bottom corners lie from the
// left and top ones.
std::string RoundRectPathText(const TvePdfBox& corner, double dx, double dy);

// Angle of (x, y) about (cx, cy) in degrees, 0 <= a < 360.
double ArcAngle(double cx, double cy, double x, double y);

// "x y m" at the start angle, then one curve per 90 degrees or less up to
// the end angle, running counter-clockwise. Nothing when the box has no
// size or a point lies on the centre.
std::optional<std::string> ArcPathText(const TvePdfBox& box, double startX, double startY, double endX,
                                       double endY);

}  // namespace slidemint
