// The OBJ/MTL parser's implementation, compiled once into the engine so that
// every build (the Windows one included) carries the same reader.
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
