// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <cstdint>

namespace slidemint {

// The unit in which callers give lengths and coordinates.
enum TveUnitType : std::uint8_t { muPixels, muInches, muMM, muPoints, muTwips };

// Logical pixels per inch of the screen; one engine unit is 1/ScreenPPI
// inch. An engine takes the value from its own system environment; these
// forms without a resolution read the process's default environment and
// serve callers that have no engine.
int ScreenPPI();
// ScreenPPI / 72.
double PixelsPerPoint();
// 72 / ScreenPPI.
double PointsPerPixel();

// Engine units per unit: muPixels 1, muInches 72 x PixelsPerPoint,
// muMM 2.83464 x PixelsPerPoint, muPoints PixelsPerPoint,
// muTwips 0.05 x PixelsPerPoint.
double UnitFactor(TveUnitType unit, int screenPPI);
double UnitFactor(TveUnitType unit);

// Drawing coordinates (not page sizes): with a factor other than 1 the value
// is multiplied by it; with factor 1 (pixels) it is scaled from the input
// resolution to the screen: value x screenPPI / inputResolution.
double DrawingToInternal(double value, double factor, int inputResolution, int screenPPI);
double DrawingToInternal(double value, double factor, int inputResolution);
// The inverse of DrawingToInternal: engine units back to the caller's unit.
double InternalToDrawing(double value, double factor, int inputResolution, int screenPPI);
double InternalToDrawing(double value, double factor, int inputResolution);

}  // namespace slidemint
