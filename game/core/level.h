// The current level: its model and one solid box per mesh.
#ifndef QUORLEN_CORE_LEVEL_H
#define QUORLEN_CORE_LEVEL_H

#include <vector>

#include "raylib.h"

extern Model levelModel;
extern bool levelModelLoaded;
// One box per mesh with vertices, in mesh order; empty while no level is loaded.
extern std::vector<BoundingBox> levelBlocks;

// Replaces the level by the map chosen in the menu; leaves an empty level when
// none can be loaded.
void LoadSelectedMap(void);

// Makes a freshly loaded `model` the level while none is held (LoadSelectedMap
// has released the one before): its boxes, and its materials brightened and
// lit. A model without a mesh that has vertices is no level: it is released.
void TakeLevelModel(Model model);

#endif  // QUORLEN_CORE_LEVEL_H
