// The frame-rate slider family: one implementation; each module keeps its own
// member with its own track fill and drag flag.
#ifndef QUORLEN_SHARED_SLIDER_H
#define QUORLEN_SHARED_SLIDER_H

#include "raylib.h"

// Draws a horizontal slider for *value over [minValue, maxValue] and runs its
// drag (started by a left press in the track grown by the knob radius, ended
// by any left release). Returns true when it changed *value. The track's width
// must be positive.
bool DrawSliderWith(Rectangle track, int* value, int minValue, int maxValue, Color trackFill, bool* dragging);

#endif  // QUORLEN_SHARED_SLIDER_H
