#include "core/level.h"

#include <cmath>

#include "core/shadow.h"
#include "menu/menu.h"

Model levelModel = {};
bool levelModelLoaded = false;
std::vector<BoundingBox> levelBlocks;

// Whole part of min(c x 1.4, 255) in single precision: 182 -> 254, 183 and up -> 255.
static unsigned char Brighten(unsigned char c) {
    return static_cast<unsigned char>(std::fminf(static_cast<float>(c) * 1.4f, 255.0f));
}

void LoadSelectedMap(void) {
    if (levelModelLoaded) {
        UnloadModel(levelModel);
        levelModel = Model{};
        levelModelLoaded = false;
        levelBlocks.clear();
    }

    const char* path = GetSelectedMapPath();
    if (path == nullptr || path[0] == '\0') return;

    levelModel = LoadModel(path);
    if (levelModel.meshCount <= 0) {
        // Not a level: release whatever the loader allocated for it at once.
        UnloadModel(levelModel);
        levelModel = Model{};
        return;
    }
    levelModelLoaded = true;

    // Every mesh is one solid box; the level is drawn untransformed, so mesh
    // coordinates are world coordinates.
    levelBlocks.reserve(static_cast<size_t>(levelModel.meshCount));
    for (int i = 0; i < levelModel.meshCount; i++)
        levelBlocks.push_back(GetMeshBoundingBox(levelModel.meshes[i]));

    // The sun's red tint darkens everything; brighten the freshly loaded
    // colours once to compensate.
    for (int j = 0; j < levelModel.materialCount; j++) {
        Material& material = levelModel.materials[j];
        Color& color = material.maps[MATERIAL_MAP_DIFFUSE].color;
        color.r = Brighten(color.r);
        color.g = Brighten(color.g);
        color.b = Brighten(color.b);
        material.shader = shadowShader;
    }
}
