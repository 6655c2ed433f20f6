// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/units.hpp"

#include "platform/system_environment.hpp"

namespace slidemint {

// The resolution is read from the current environment on every call, so a later setScreenPPI takes
// effect at once.
int ScreenPPI() { return SystemEnvironment::current().screenPPI(); }

// At 96 ppi this gives 96 / 72 = 1.333 pixels per point, and PointsPerPixel gives 0.75.
double PixelsPerPoint() { return ScreenPPI() / 72.0; }

double PointsPerPixel() { return 72.0 / ScreenPPI(); }

// Every factor rests on 72 points per inch. At 96 ppi an inch is 96 units, a millimetre 2.83464 x
// 1.333 = 3.78 units, and a twip (1/20 point) 0.0667 units.
double UnitFactor(TveUnitType unit, int screenPPI) {
    const double pixelsPerPoint = screenPPI / 72.0;
    switch (unit) {
    case muPixels: return 1.0;
    case muInches: return 72 * pixelsPerPoint;
    case muMM: return 2.83464 * pixelsPerPoint;
    case muPoints: return pixelsPerPoint;
    case muTwips: return 0.05 * pixelsPerPoint;
    }
    // Only a value outside the five enumerators reaches this line; it is treated as pixels.
    return 1.0;
}

double UnitFactor(TveUnitType unit) { return UnitFactor(unit, ScreenPPI()); }

// Only a factor of exactly 1.0 counts as pixels. A resolution of zero or below leaves the value
// unscaled and avoids a division by zero. At an input of 120 ppi and a screen of 96, 100 becomes
// 80.
double DrawingToInternal(double value, double factor, int inputResolution, int screenPPI) {
    if (factor != 1.0) return value * factor;
    if (inputResolution <= 0) return value;
    return value * screenPPI / inputResolution;
}

double DrawingToInternal(double value, double factor, int inputResolution) {
    return DrawingToInternal(value, factor, inputResolution, ScreenPPI());
}

double InternalToDrawing(double value, double factor, int inputResolution, int screenPPI) {
    if (factor != 1.0) return value / factor;
    if (inputResolution <= 0) return value;
    return value * inputResolution / screenPPI;
}

double InternalToDrawing(double value, double factor, int inputResolution) {
    return InternalToDrawing(value, factor, inputResolution, ScreenPPI());
}

}  // namespace slidemint
