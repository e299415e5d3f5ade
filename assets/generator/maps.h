// The demo maps. Every map is a list of separate axis-aligned boxes, which is
// exactly how the game sees a level: one solid box per mesh.
#ifndef QUORLEN_ASSETS_MAPS_H
#define QUORLEN_ASSETS_MAPS_H

#include <string>
#include <vector>

struct Material {
    std::string name;
    float r, g, b;  // diffuse colour, 0..1
};

struct Box {
    std::string name;
    std::string material;
    float min[3], max[3];
};

struct DemoMap {
    std::string name;  // file name without extension
    std::vector<Material> materials;
    std::vector<Box> (*build)();
};

std::vector<DemoMap> AllMaps();

// Wavefront text: one object per box, 8 corners, 6 outward faces with
// normals, each as two triangles, its own material.
std::string WriteObj(const std::vector<Box>& boxes, const std::string& materialFile);
std::string WriteMtl(const std::vector<Material>& materials);

#endif  // QUORLEN_ASSETS_MAPS_H
