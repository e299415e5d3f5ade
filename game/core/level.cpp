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

static bool HasVertices(const Mesh& mesh) {
    return mesh.vertexCount > 0 && mesh.vertices != nullptr;
}

void TakeLevelModel(Model model) {
    int solidMeshes = 0;
    for (int i = 0; i < model.meshCount; i++) solidMeshes += HasVertices(model.meshes[i]);
    if (solidMeshes == 0) {
        // Not a level (a file the loader could not read, or one with no faces):
        // release whatever the loader allocated for it at once.
        UnloadModel(model);
        return;
    }
    levelModel = model;
    levelModelLoaded = true;

    // Every mesh with vertices is one solid box; a mesh without any encloses
    // nothing, and its box would be a point at the origin. The level is drawn
    // untransformed, so mesh coordinates are world coordinates.
    levelBlocks.reserve(static_cast<size_t>(solidMeshes));
    for (int i = 0; i < levelModel.meshCount; i++) {
        if (HasVertices(levelModel.meshes[i]))
            levelBlocks.push_back(GetMeshBoundingBox(levelModel.meshes[i]));
    }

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

void LoadSelectedMap(void) {
    if (levelModelLoaded) {
        UnloadModel(levelModel);
        levelModel = Model{};
        levelModelLoaded = false;
        levelBlocks.clear();
    }

    const char* path = GetSelectedMapPath();
    if (path == nullptr || path[0] == '\0') return;
    TakeLevelModel(LoadModel(path));
}
