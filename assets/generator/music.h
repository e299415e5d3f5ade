// The three music loops: the front-end menu's, the city's (in play) and the
// pause screens'.
#ifndef QUORLEN_ASSETS_MUSIC_H
#define QUORLEN_ASSETS_MUSIC_H

#include <string>
#include <vector>

#include "synth.h"

struct Tune {
    std::string fileName;
    Audio (*render)();
};

std::vector<Tune> AllTunes();

#endif  // QUORLEN_ASSETS_MUSIC_H
