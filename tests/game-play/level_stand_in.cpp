// The level's variables without its loader; the tests fill levelBlocks directly.
#include "core/level.h"

Model levelModel = {};
bool levelModelLoaded = false;
std::vector<BoundingBox> levelBlocks;
