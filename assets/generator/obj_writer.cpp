#include <cmath>
#include <cstdio>

#include "maps.h"

namespace {

// Coordinates to the hundredth, without trailing zeros.
std::string Number(float value) {
    char text[32];
    double rounded = std::round(double(value) * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    std::snprintf(text, sizeof text, "%.2f", rounded);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Corner c of a box has x from bit 0, y from bit 1 and z from bit 2 (set =
// the maximum). Each face lists its corners counter-clockwise as seen from
// outside, with the index of its normal.
struct Face {
    int corners[4];
    int normal;
};
const Face kFaces[6] = {
    {{1, 3, 7, 5}, 1}, {{0, 4, 6, 2}, 2}, {{2, 6, 7, 3}, 3},
    {{0, 1, 5, 4}, 4}, {{4, 5, 7, 6}, 5}, {{0, 2, 3, 1}, 6},
};
// Every face is written as two triangles, both keeping the face's winding,
// split along the diagonal from its second corner to its fourth. OBJ readers
// differ in how they cut a box of quads into meshes; triangles they all take
// as they stand.
const int kTriangles[2][3] = {{0, 1, 3}, {1, 2, 3}};

}  // namespace

std::string WriteObj(const std::vector<Box>& boxes, const std::string& materialFile) {
    std::string obj = "# " + std::to_string(boxes.size()) + " boxes, one object each\n";
    obj += "mtllib " + materialFile + "\n";
    obj += "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    obj += "vn 1 0 0\nvn -1 0 0\nvn 0 1 0\nvn 0 -1 0\nvn 0 0 1\nvn 0 0 -1\n";
    for (size_t b = 0; b < boxes.size(); ++b) {
        const Box& box = boxes[b];
        obj += "o " + box.name + "\n";
        for (int c = 0; c < 8; ++c) {
            obj += "v " + Number(c & 1 ? box.max[0] : box.min[0]) + " " +
                   Number(c & 2 ? box.max[1] : box.min[1]) + " " + Number(c & 4 ? box.max[2] : box.min[2]) +
                   "\n";
        }
        obj += "usemtl " + box.material + "\n";
        size_t base = b * 8 + 1;
        for (const Face& face : kFaces) {
            for (const auto& triangle : kTriangles) {
                obj += "f";
                for (int k : triangle)  // vertex/texture/normal
                    obj.append(" ")
                        .append(std::to_string(base + size_t(face.corners[k])))
                        .append("/")
                        .append(std::to_string(k + 1))
                        .append("/")
                        .append(std::to_string(face.normal));
                obj += "\n";
            }
        }
    }
    return obj;
}

std::string WriteMtl(const std::vector<Material>& materials) {
    std::string mtl;
    for (const Material& m : materials) {
        mtl += "newmtl " + m.name + "\n";
        mtl += "Ka 0 0 0\n";
        mtl += "Kd " + Number(m.r) + " " + Number(m.g) + " " + Number(m.b) + "\n";
        mtl += "Ks 0 0 0\nd 1\nillum 1\n\n";
    }
    return mtl;
}
