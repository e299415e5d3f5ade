// Models: OBJ + MTL loading, bounding boxes and release.
//
// A loaded OBJ becomes one mesh per run of consecutive faces that belong to one
// object or group ("o"/"g") and use one material, in file order, triangulated,
// non-indexed, with the file's own coordinates and an identity transform.
// Levels are built on this: mesh i is solid box i.
#include <tiny_obj_loader.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "file_access.h"
#include "obj_prepass.h"
#include "png_check.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"
#include "rlgl_internal.h"
#include "trace.h"

namespace {

// Zeroed, or std::bad_alloc: a model that can't be held is refused whole.
template <typename T>
T* AllocArray(size_t count) {
    void* block = std::calloc(count == 0 ? 1 : count, sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
}

unsigned char ColorByte(float unit) {
    if (!(unit > 0.0f)) return 0;  // negative and NaN
    if (unit >= 1.0f) return 255;
    return static_cast<unsigned char>(unit * 255.0f);
}

// The faces of one mesh: indices into the parser's attribute arrays, three per triangle.
struct MeshBuild {
    int materialId = -1;
    std::vector<tinyobj::index_t> corners;
};

bool CornerValid(const tinyobj::index_t& c, const tinyobj::attrib_t& attrib) {
    size_t positions = attrib.vertices.size() / 3;
    size_t normals = attrib.normals.size() / 3;
    size_t texcoords = attrib.texcoords.size() / 2;
    if (c.vertex_index < 0 || static_cast<size_t>(c.vertex_index) >= positions) return false;
    if (c.normal_index >= 0 && static_cast<size_t>(c.normal_index) >= normals) return false;
    if (c.texcoord_index >= 0 && static_cast<size_t>(c.texcoord_index) >= texcoords) return false;
    return true;
}

// The squared distance between two corners' positions.
float Distance2(const tinyobj::attrib_t& attrib, const tinyobj::index_t& a, const tinyobj::index_t& b) {
    float sum = 0;
    for (int k = 0; k < 3; k++) {
        float d = attrib.vertices[b.vertex_index * 3 + k] - attrib.vertices[a.vertex_index * 3 + k];
        sum += d * d;
    }
    return sum;
}

using engine::obj::MAX_MODEL_MESHES;
using engine::obj::MAX_MODEL_VERTICES;

// Materials per model, far above any level (the demo maps use a handful).
// The parser takes about 3 KB for each, whatever the library spends on it,
// so the cap bounds them at about 50 MiB.
constexpr size_t MAX_MODEL_MATERIALS = 16384;

// Splits every shape into runs of one material; faces with out-of-range
// corners are dropped, quads are cut along their shorter diagonal and longer
// polygons fanned from their first corner, in time linear in the corners.
// False, with a log line naming the cap, for a model beyond the mesh or vertex
// cap: it is refused whole, as a half-loaded level would be a different level.
bool SplitIntoMeshes(const char* modelName, const tinyobj::attrib_t& attrib,
                     const std::vector<tinyobj::shape_t>& shapes, std::vector<MeshBuild>& meshes,
                     size_t* droppedFaces) {
    size_t vertices = 0;
    for (const tinyobj::shape_t& shape : shapes) {
        const tinyobj::mesh_t& mesh = shape.mesh;
        size_t offset = 0;
        MeshBuild* current = nullptr;
        for (size_t face = 0; face < mesh.num_face_vertices.size(); face++) {
            size_t count = mesh.num_face_vertices[face];
            if (offset + count > mesh.indices.size()) break;
            int material = face < mesh.material_ids.size() ? mesh.material_ids[face] : -1;
            bool valid = count >= 3;
            for (size_t k = 0; valid && k < count; k++) valid = CornerValid(mesh.indices[offset + k], attrib);
            if (!valid) {
                (*droppedFaces)++;
                offset += count;
                continue;
            }
            if (current == nullptr || current->materialId != material) {
                if (meshes.size() == MAX_MODEL_MESHES) {
                    TraceLog(LOG_WARNING, "MODEL: [%s] More than %zu meshes: not loaded", modelName,
                             MAX_MODEL_MESHES);
                    return false;
                }
                meshes.push_back(MeshBuild{material, {}});
                current = &meshes.back();
            }
            vertices += (count - 2) * 3;
            if (vertices > MAX_MODEL_VERTICES) {
                TraceLog(LOG_WARNING, "MODEL: [%s] More than %zu vertices: not loaded", modelName,
                         MAX_MODEL_VERTICES);
                return false;
            }
            const tinyobj::index_t* corner = &mesh.indices[offset];
            if (count == 4 &&
                !(Distance2(attrib, corner[0], corner[2]) < Distance2(attrib, corner[1], corner[3]))) {
                // A quad is cut along its shorter diagonal (on a tie, 1-3),
                // as maps have always been split.
                for (int k : {0, 1, 3, 1, 2, 3}) current->corners.push_back(corner[k]);
            } else {
                for (size_t k = 1; k + 1 < count; k++) {
                    current->corners.push_back(corner[0]);
                    current->corners.push_back(corner[k]);
                    current->corners.push_back(corner[k + 1]);
                }
            }
            offset += count;
        }
    }
    return true;
}

// Fills `mesh`, a zeroed mesh of the model, in place, so that the arrays made
// before one fails to allocate go with the model. A build without corners (a
// file without faces) is a mesh of nothing, with no arrays.
void BuildMesh(const MeshBuild& build, const tinyobj::attrib_t& attrib, Mesh& mesh) {
    size_t vertexCount = build.corners.size();
    if (vertexCount == 0) return;
    mesh.vertexCount = static_cast<int>(vertexCount);
    mesh.triangleCount = static_cast<int>(vertexCount / 3);
    mesh.vertices = AllocArray<float>(vertexCount * 3);
    mesh.texcoords = AllocArray<float>(vertexCount * 2);
    mesh.normals = AllocArray<float>(vertexCount * 3);
    for (size_t v = 0; v < vertexCount; v++) {
        const tinyobj::index_t& c = build.corners[v];
        for (int k = 0; k < 3; k++) mesh.vertices[v * 3 + k] = attrib.vertices[c.vertex_index * 3 + k];
        if (c.texcoord_index >= 0) {
            mesh.texcoords[v * 2 + 0] = attrib.texcoords[c.texcoord_index * 2 + 0];
            // Image rows run top to bottom; OBJ's v runs bottom to top.
            mesh.texcoords[v * 2 + 1] = 1.0f - attrib.texcoords[c.texcoord_index * 2 + 1];
        }
        if (c.normal_index >= 0) {
            for (int k = 0; k < 3; k++) mesh.normals[v * 3 + k] = attrib.normals[c.normal_index * 3 + k];
        }
    }
}

// A read-only stream over bytes already in memory.
struct MemoryBuffer : std::streambuf {
    MemoryBuffer(std::vector<unsigned char>& bytes) {
        char* begin = reinterpret_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// A file a map names that leads out of the map's folder.
void LogOutside(const char* modelName, const char* kind, const std::string& name) {
    TraceLog(LOG_WARNING, "MODEL: [%s] %s %s lies outside the map's folder: skipped", modelName, kind,
             name.c_str());
}

// Material libraries, read only from inside the map's folder, each file once
// however many spellings of its name the model uses. A library that would
// take the model past the material cap is counted, never parsed, and the
// model is then refused whole like one past the mesh cap: without some of its
// materials a level would be a different level. Nothing is read after that.
class FolderMaterialReader : public tinyobj::MaterialReader {
  public:
    FolderMaterialReader(std::string modelName, const engine::files::Folder& folder)
        : modelName_(std::move(modelName)), folder_(folder) {}
    bool Refused() const { return refused_; }
    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* names, std::string* warning, std::string* error) override {
        if (refused_) return false;
        std::vector<unsigned char> bytes;
        engine::files::FileIdentity identity;
        switch (engine::files::ReadInFolder(folder_, name, engine::files::Reach::BENEATH,
                                            engine::files::MAX_MATERIAL_BYTES, "MODEL", read_, identity,
                                            bytes)) {
            case engine::files::ReadOutcome::READ:
                break;
            case engine::files::ReadOutcome::ALREADY_READ:
                return true;  // its materials are in already
            case engine::files::ReadOutcome::OUTSIDE:
                LogOutside(modelName_.c_str(), "Material library", name);
                return false;
            case engine::files::ReadOutcome::FAILED:
                return false;
        }
        engine::files::FileAway(read_, identity, 0);
        size_t most = engine::obj::MostMaterials(bytes);
        if (most > MAX_MODEL_MATERIALS - std::min(materials->size(), MAX_MODEL_MATERIALS)) {
            TraceLog(LOG_WARNING, "MODEL: [%s] Material library %s: more than %zu materials: not loaded",
                     modelName_.c_str(), name.c_str(), MAX_MODEL_MATERIALS);
            refused_ = true;
            return false;
        }
        engine::obj::UseSlashesInTextureNames(bytes);
        MemoryBuffer buffer(bytes);
        std::istream stream(&buffer);
        tinyobj::LoadMtl(names, materials, &stream, warning, error);
        return true;
    }

  private:
    std::string modelName_;
    const engine::files::Folder& folder_;
    engine::files::FileIndex read_;
    bool refused_ = false;
};

// The bytes all the textures of one model may take once decoded, counted from
// each picture's header before it is decoded: sixteen 2048x2048 textures with
// alpha, or 64 of 1024x1024, far above any level (the demo maps have none). Without it a
// map of a few MB of small pictures that decode large takes gigabytes. A
// texture past it loads as one that failed to load would.
constexpr std::uint64_t MAX_MODEL_TEXTURE_BYTES = std::uint64_t(256) << 20;

// The textures of one model's materials, each file loaded once and shared by
// every material that names it, however it is spelled; each spelling is
// checked once (a refused or failed one is remembered as id 0).
struct TextureCache {
    std::map<std::string, Texture2D> byName;
    engine::files::FileIndex byFile;  // the index in `loaded`
    std::vector<Texture2D> loaded;
    std::uint64_t decodedBytes = 0;  // of the textures loaded, as the budget counts them
    bool pastBudget = false;         // and logged
};

// A texture from a picture's bytes, if the model's texture budget has room for it.
Texture2D TextureWithinBudget(const char* modelName, const std::string& shown,
                              const std::vector<unsigned char>& bytes, TextureCache& cache) {
    // From the header; 0 for a picture the decoder will refuse on its own.
    const std::uint64_t cost = engine::png::DecodedBytes(bytes.data(), bytes.size());
    if (cost > MAX_MODEL_TEXTURE_BYTES - cache.decodedBytes) {
        if (!cache.pastBudget)
            TraceLog(LOG_WARNING, "MODEL: [%s] Textures past %llu MiB of pixels: not loaded", modelName,
                     static_cast<unsigned long long>(MAX_MODEL_TEXTURE_BYTES >> 20));
        cache.pastBudget = true;
        return Texture2D{};
    }
    const char* dot = std::strrchr(shown.c_str(), '.');
    Image image =
        LoadImageFromMemory(dot != nullptr ? dot : "", bytes.data(), static_cast<int>(bytes.size()));
    if (image.data == nullptr) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to load data", shown.c_str());
        return Texture2D{};
    }
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    if (texture.id != 0) cache.decodedBytes += cost;
    return texture;
}

Texture2D SharedTexture(const char* modelName, const engine::files::Folder& folder, const std::string& name,
                        TextureCache& cache) {
    auto spelled = cache.byName.find(name);
    if (spelled != cache.byName.end()) return spelled->second;
    Texture2D texture = {};
    std::vector<unsigned char> bytes;
    engine::files::FileIdentity identity;
    switch (engine::files::ReadInFolder(folder, name, engine::files::Reach::BENEATH,
                                        engine::files::MAX_IMAGE_BYTES, "IMAGE", cache.byFile, identity,
                                        bytes)) {
        case engine::files::ReadOutcome::READ:
            texture = TextureWithinBudget(modelName, folder.name + name, bytes, cache);
            engine::files::FileAway(cache.byFile, identity, cache.loaded.size());
            cache.loaded.push_back(texture);
            break;
        case engine::files::ReadOutcome::ALREADY_READ:
            texture = cache.loaded[*engine::files::FindFile(cache.byFile, identity)];
            break;
        case engine::files::ReadOutcome::OUTSIDE:
            LogOutside(modelName, "Texture", name);
            break;
        case engine::files::ReadOutcome::FAILED:
            break;
    }
    cache.byName.emplace(name, texture);
    return texture;
}

Material MaterialFromMtl(const tinyobj::material_t& source, const engine::files::Folder& folder,
                         const char* modelName, TextureCache& textures) {
    Material material = LoadMaterialDefault();
    MaterialMap& diffuse = material.maps[MATERIAL_MAP_DIFFUSE];
    diffuse.color =
        Color{ColorByte(source.diffuse[0]), ColorByte(source.diffuse[1]), ColorByte(source.diffuse[2]), 255};
    // A texture named takes the place of the colour, as raylib does, even
    // when it fails to load: the material is then plain white.
    if (!source.diffuse_texname.empty()) {
        diffuse.texture = SharedTexture(modelName, folder, source.diffuse_texname, textures);
        diffuse.color = WHITE;
    }
    return material;
}

}  // namespace

Material LoadMaterialDefault(void) {
    Material material = {};
    material.shader.id = rlGetShaderIdDefault();
    material.shader.locs = rlGetShaderLocsDefault();
    material.maps = AllocArray<MaterialMap>(MAX_MATERIAL_MAPS);
    // raylib's 1x1 white texture, which is never unloaded with the material.
    material.maps[MATERIAL_MAP_DIFFUSE].texture =
        Texture2D{rlGetTextureIdDefault(), 1, 1, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    material.maps[MATERIAL_MAP_DIFFUSE].color = WHITE;
    material.maps[MATERIAL_MAP_METALNESS].color = WHITE;
    return material;
}

void UnloadMaterial(Material material) {
    if (material.maps != nullptr) {
        for (int i = 0; i < MAX_MATERIAL_MAPS; i++) {
            unsigned int id = material.maps[i].texture.id;
            if (id != 0 && id != rlGetTextureIdDefault()) rlUnloadTexture(id);
        }
    }
    std::free(material.maps);
}

// LoadModel's work, building into `model` so that what was built before an
// allocation failed can be released.
static Model LoadModelInto(const char* fileName, Model& model) {
    // The map's folder is opened first and the map read from it, so that its
    // libraries and pictures are looked for where the map was found.
    engine::files::Folder folder;
    if (!engine::files::OpenFolderOf(fileName, "MODEL", folder)) return model;
    engine::obj::ParserText parserText;
    {
        std::vector<unsigned char> bytes;
        engine::files::FileIdentity identity;
        if (engine::files::ReadInFolder(folder, engine::files::BaseName(fileName),
                                        engine::files::Reach::ANYWHERE, engine::files::MAX_MODEL_BYTES,
                                        "MODEL", {}, identity, bytes) != engine::files::ReadOutcome::READ)
            return model;
        if (bytes.empty()) return model;  // an empty file is no model, as a missing one
        std::string refusal;
        if (!engine::obj::PrepareForParser(bytes, parserText, refusal)) {
            TraceLog(LOG_WARNING, "MODEL: [%s] %s: not loaded", fileName, refusal.c_str());
            return model;
        }
    }
    MemoryBuffer buffer(parserText.text);
    std::istream stream(&buffer);
    FolderMaterialReader materialReader(fileName, folder);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> sourceMaterials;
    std::string warning, error;
    // Untriangulated: the parser's own split is quadratic in a face's corners;
    // faces are fanned when the meshes are built.
    bool parsed = tinyobj::LoadObj(&attrib, &shapes, &sourceMaterials, &warning, &error, &stream,
                                   &materialReader, false, false);
    std::vector<unsigned char>().swap(parserText.text);  // read: its memory is for the meshes
    if (!parsed) {
        std::string why = engine::obj::ParserMessageLine(error);
        TraceLog(LOG_WARNING, "MODEL: [%s] Failed to load model: %s", fileName, why.c_str());
        return model;
    }
    if (materialReader.Refused()) return model;  // logged with the cap
    if (!warning.empty() || !error.empty()) {
        std::string why = engine::obj::ParserMessageLine(warning + error);
        TraceLog(LOG_WARNING, "MODEL: [%s] %s", fileName, why.c_str());
    }

    size_t dropped = parserText.degenerateFaces;
    std::vector<MeshBuild> builds;
    if (!SplitIntoMeshes(fileName, attrib, shapes, builds, &dropped)) return model;
    if (dropped > 0) TraceLog(LOG_WARNING, "MODEL: [%s] Skipped %zu invalid faces", fileName, dropped);
    if (builds.empty()) {
        // A text without faces is, as in raylib, one mesh of nothing.
        TraceLog(LOG_WARNING, "MODEL: [%s] No faces: one empty mesh", fileName);
        builds.push_back(MeshBuild{});
    }

    // Materials in file order, or raylib's default for a file without any;
    // faces without a material, or with an unknown one, use the first.
    model.materialCount = std::max(1, static_cast<int>(sourceMaterials.size()));
    model.materials = AllocArray<Material>(model.materialCount);
    TextureCache textures;
    for (size_t i = 0; i < sourceMaterials.size(); i++)
        model.materials[i] = MaterialFromMtl(sourceMaterials[i], folder, fileName, textures);
    if (sourceMaterials.empty()) model.materials[0] = LoadMaterialDefault();

    model.meshCount = static_cast<int>(builds.size());
    model.meshes = AllocArray<Mesh>(model.meshCount);
    model.meshMaterial = AllocArray<int>(model.meshCount);
    for (int i = 0; i < model.meshCount; i++) {
        BuildMesh(builds[i], attrib, model.meshes[i]);
        int id = builds[i].materialId;
        bool known = id >= 0 && static_cast<size_t>(id) < sourceMaterials.size();
        model.meshMaterial[i] = known ? id : 0;
        UploadMesh(&model.meshes[i], false);
    }
    TraceLog(LOG_INFO, "MODEL: [%s] Model loaded successfully (%d meshes, %d materials)", fileName,
             model.meshCount, model.materialCount);
    return model;
}

// Whatever became of the file, a model has a material: raylib's default for
// a file that could not be loaded or was refused, which then has no meshes.
static Model WithDefaultMaterial(Model model) {
    if (model.materialCount == 0) {
        model.materialCount = 1;
        model.materials = AllocArray<Material>(1);
        model.materials[0] = LoadMaterialDefault();
    }
    return model;
}

Model LoadModel(const char* fileName) {
    ENGINE_TRACE_TEXT("LoadModel", fileName ? fileName : "");
    Model model = {};
    model.transform = MatrixIdentity();
    if (fileName == nullptr) return WithDefaultMaterial(model);
    try {
        return WithDefaultMaterial(LoadModelInto(fileName, model));
    } catch (const std::bad_alloc&) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Not loaded: out of memory", fileName);
    } catch (const std::length_error&) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Not loaded: too large to hold", fileName);
    }
    UnloadModel(model);
    Model none = {};
    none.transform = MatrixIdentity();
    return WithDefaultMaterial(none);
}

Model LoadModelFromMesh(Mesh mesh) {
    Model model = {};
    model.transform = MatrixIdentity();
    model.meshCount = 1;
    model.meshes = AllocArray<Mesh>(1);
    model.meshes[0] = mesh;
    model.materialCount = 1;
    model.materials = AllocArray<Material>(1);
    model.materials[0] = LoadMaterialDefault();
    model.meshMaterial = AllocArray<int>(1);
    return model;
}

bool IsModelValid(Model model) {
    if (model.meshCount <= 0 || model.meshes == nullptr || model.materials == nullptr) return false;
    for (int i = 0; i < model.meshCount; i++) {
        if (model.meshes[i].vertices == nullptr) return false;
    }
    return true;
}

// Releases meshes and materials with their textures, each texture once
// however many materials share it, never a material's shader: shaders belong
// to whoever loaded them.
void UnloadModel(Model model) {
    ENGINE_TRACE("UnloadModel",
                 {static_cast<float>(model.meshCount), static_cast<float>(model.materialCount)});
    for (int i = 0; i < model.meshCount && model.meshes != nullptr; i++) UnloadMesh(model.meshes[i]);
    std::set<unsigned int> textures;
    for (int i = 0; i < model.materialCount && model.materials != nullptr; i++) {
        for (int m = 0; m < MAX_MATERIAL_MAPS && model.materials[i].maps != nullptr; m++)
            textures.insert(model.materials[i].maps[m].texture.id);
        std::free(model.materials[i].maps);
    }
    for (unsigned int id : textures) {
        if (id != 0 && id != rlGetTextureIdDefault()) rlUnloadTexture(id);
    }
    std::free(model.meshes);
    std::free(model.materials);
    std::free(model.meshMaterial);
    std::free(model.skeleton.bones);
    std::free(model.skeleton.bindPose);
    std::free(model.currentPose);
    std::free(model.boneMatrices);
}

BoundingBox GetMeshBoundingBox(Mesh mesh) {
    BoundingBox box = {};
    if (mesh.vertices == nullptr || mesh.vertexCount <= 0) return box;
    box.min = Vector3{mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]};
    box.max = box.min;
    for (int v = 1; v < mesh.vertexCount; v++) {
        Vector3 p = {mesh.vertices[v * 3], mesh.vertices[v * 3 + 1], mesh.vertices[v * 3 + 2]};
        box.min = Vector3Min(box.min, p);
        box.max = Vector3Max(box.max, p);
    }
    return box;
}

BoundingBox GetModelBoundingBox(Model model) {
    BoundingBox box = {};
    for (int i = 0; i < model.meshCount; i++) {
        BoundingBox mesh = GetMeshBoundingBox(model.meshes[i]);
        if (i == 0) {
            box = mesh;
        } else {
            box.min = Vector3Min(box.min, mesh.min);
            box.max = Vector3Max(box.max, mesh.max);
        }
    }
    box.min = Vector3Transform(box.min, model.transform);
    box.max = Vector3Transform(box.max, model.transform);
    return box;
}
