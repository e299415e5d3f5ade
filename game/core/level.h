// The current level: its model and one solid box per mesh.
#ifndef QUORLEN_CORE_LEVEL_H
#define QUORLEN_CORE_LEVEL_H

#include <vector>

#include "raylib.h"

extern Model levelModel;
extern bool levelModelLoaded;
extern std::vector<BoundingBox> levelBlocks;  // box i encloses mesh i; empty while no level is loaded

// Replaces the level by the map chosen in the menu; leaves an empty level when
// none can be loaded.
void LoadSelectedMap(void);

#endif  // QUORLEN_CORE_LEVEL_H
