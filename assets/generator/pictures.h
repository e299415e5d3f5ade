// The game's pictures: the splash logo, the death banner and the menu's
// scrolling skyline.
#ifndef QUORLEN_ASSETS_PICTURES_H
#define QUORLEN_ASSETS_PICTURES_H

#include "canvas.h"
#include "text.h"

Canvas DrawLogo(const TrueTypeFont& font);         // 1000 x 500, transparent
Canvas DrawDeathBanner(const TrueTypeFont& font);  // 600 x 200, transparent
Canvas DrawSkyline();                              // 2048 x 1024, opaque, tiles left to right

#endif  // QUORLEN_ASSETS_PICTURES_H
