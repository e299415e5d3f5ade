// Small OBJ/MTL fixtures, written into a scratch folder (scratch_folder.h).
#ifndef TESTS_ENGINE_MODELS_MODEL_FIXTURE_H
#define TESTS_ENGINE_MODELS_MODEL_FIXTURE_H

#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_folder.h"

inline std::string WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// An axis-aligned box as 8 vertices and 6 quads, appended after `firstVertex`
// earlier vertices (OBJ indices are 1-based and global).
inline std::string BoxObj(float x0, float y0, float z0, float x1, float y1, float z1, int firstVertex) {
    std::string s;
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
    for (int i = 0; i < 8; i++) {
        s += "v " + std::to_string(xs[i & 1]) + " " + std::to_string(ys[(i >> 1) & 1]) + " " +
             std::to_string(zs[(i >> 2) & 1]) + "\n";
    }
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        s += "f";
        for (int k : f) s.append(" ").append(std::to_string(firstVertex + k + 1));
        s += "\n";
    }
    return s;
}

// One input of the model fuzz target (the OBJ, a NUL, then its MTL): two
// objects in two materials, with texture coordinates, normals, relative and
// out-of-range indices and a texture that isn't there.
inline std::string MixedFuzzInput() {
    return "o a\nusemtl red\n" + BoxObj(0, 0, 0, 1, 2, 3, 0) + "g b\nusemtl blue\nvt 0 1\nvn 0 1 0\n" +
           "v 5 5 5\nf 9/1/1 1/1/1 2/1/1\nf -1 -2 -3\n" + std::string(1, '\0') +
           "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 1\nmap_Kd tex.png\n";
}

#endif  // TESTS_ENGINE_MODELS_MODEL_FIXTURE_H
