// The short sound effects: death sting, web shot, damage thud, menu hover.
#ifndef QUORLEN_ASSETS_SOUNDS_H
#define QUORLEN_ASSETS_SOUNDS_H

#include <string>
#include <vector>

#include "synth.h"

struct Effect {
    std::string fileName;
    Audio (*render)();
};

std::vector<Effect> AllEffects();

#endif  // QUORLEN_ASSETS_SOUNDS_H
