#pragma once

#include <functional>
#include <vector>

#include "art_sources.h"
#include "canvas.h"

// Building blocks shared by the full-screen pictures. Colour ramps are
// palette index ranges [first, last], dark to light.
struct Ramp {
  int first, last;
  int at(double t, int x, int y) const { return rampColour(first, last, t, x, y); }
};

// Rows y1..y2 shaded from t0 at the top to t1 at the bottom.
void verticalGradient(Canvas& canvas, int y1, int y2, Ramp ramp, double t0, double t1);

// Stars: single pixels and a few four-point sparkles.
void scatterStars(Canvas& canvas, Random& random, int count, int y1, int y2, Ramp ramp,
                  const std::function<bool(int, int)>& allowed = {});

// Curtains of an aurora between y1 and y2, brightest near `crest` (a row
// position for each column, from `crestOf`).
void drawAurora(Canvas& canvas, int y1, int y2, Ramp ramp, double strength,
                const std::function<double(int)>& crestOf);

// A mountain range: peaks up to `height` above baseY, lit from the left,
// snow-capped, filled down to `bottom`; `roughness` shakes the ridge line.
// Returns the ridge row of every column.
std::vector<int> drawMountains(Canvas& canvas, Random& random, int baseY, int height, int bottom, Ramp rock,
                               Ramp snow, double roughness);

// A six-armed snowflake of radius r.
void drawSnowflake(Canvas& canvas, int cx, int cy, int r, int colour);

// Ink that runs down a ramp from light at the top to darker at the bottom.
std::function<int(int, int, double, double)> iceInk(Ramp ramp, double top = 1.0, double bottom = 0.35);

// A caption of big letters with snow on their tops and icicles hanging from
// their lowest rows; returns the text's left x.
int drawFrostyTitle(Canvas& canvas, const PixelFont& font, const std::string& text, int centreX, int y, int scale,
                    Ramp ink, int outline, int shadow, int snow, int icicle);
