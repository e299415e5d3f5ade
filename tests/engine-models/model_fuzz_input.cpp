// One fuzz input: the bytes become an OBJ file (and, after a NUL, its MTL).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "raylib.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const support::ScratchFolder folder("objfuzz");
    static const std::string dir = folder.path.string();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t split = bytes.find('\0');
    std::string obj = bytes.substr(0, split);
    std::string mtl = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    std::string objPath = dir + "/fuzz.obj", mtlPath = dir + "/fuzz.mtl";
    if (FILE* f = std::fopen(objPath.c_str(), "wb")) {
        std::fwrite("mtllib fuzz.mtl\n", 1, 16, f);
        std::fwrite(obj.data(), 1, obj.size(), f);
        std::fclose(f);
    }
    if (FILE* f = std::fopen(mtlPath.c_str(), "wb")) {
        std::fwrite(mtl.data(), 1, mtl.size(), f);
        std::fclose(f);
    }
    Model model = LoadModel(objPath.c_str());
    for (int i = 0; i < model.meshCount; i++) GetMeshBoundingBox(model.meshes[i]);
    UnloadModel(model);
    return 0;
}
