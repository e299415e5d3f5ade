// Models: OBJ + MTL loading, bounding boxes and release.
//
// A loaded OBJ becomes one mesh per run of consecutive faces that belong to one
// object or group ("o"/"g") and use one material, in file order, triangulated,
// non-indexed, with the file's own coordinates and an identity transform.
// Levels are built on this: mesh i is solid box i.
#include <tiny_obj_loader.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "file_access.h"
#include "obj_prepass.h"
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

Mesh BuildMesh(const MeshBuild& build, const tinyobj::attrib_t& attrib) {
    Mesh mesh = {};
    size_t vertexCount = build.corners.size();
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
    return mesh;
}

std::string FolderOf(const char* path) {
    std::string p(path);
    size_t slash = p.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// Whether a path named inside a map stays in the map's folder (or one below
// it): not absolute, and never climbing above where it starts.
bool InsideFolder(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

// A read-only stream over bytes already in memory.
struct MemoryBuffer : std::streambuf {
    MemoryBuffer(std::vector<unsigned char>& bytes) {
        char* begin = reinterpret_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

// Whether a file a map names may be read: its name stays inside the map's
// folder, and so does the file it resolves to (a link in the folder may lead
// elsewhere). Logs why not.
bool MayRead(const char* modelName, const std::string& folder, const std::string& name, const char* kind) {
    if (!InsideFolder(name) || engine::files::LeadsOutside(folder.c_str(), (folder + name).c_str())) {
        TraceLog(LOG_WARNING, "MODEL: [%s] %s %s lies outside the map's folder: skipped", modelName, kind,
                 name.c_str());
        return false;
    }
    return true;
}

// Material libraries, read only from inside the map's folder, each file once
// however many spellings of its name the model uses. A library that would
// take the model past the material cap is counted, never parsed, and the
// model is then refused whole like one past the mesh cap: without some of its
// materials a level would be a different level. Nothing is read after that.
class FolderMaterialReader : public tinyobj::MaterialReader {
  public:
    FolderMaterialReader(std::string modelName, std::string folder)
        : modelName_(std::move(modelName)), folder_(std::move(folder)) {}
    bool Refused() const { return refused_; }
    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* names, std::string* warning, std::string* error) override {
        if (refused_) return false;
        if (!MayRead(modelName_.c_str(), folder_, name, "Material library")) return false;
        std::string path = folder_ + name;
        engine::files::FileIdentity identity;
        if (!engine::files::IdentifyRegular(path.c_str(), engine::files::MAX_MATERIAL_BYTES, "MODEL",
                                            identity))
            return false;
        if (!read_.insert(identity).second) return true;  // its materials are in already
        std::vector<unsigned char> bytes;
        if (!engine::files::ReadRegular(path.c_str(), engine::files::MAX_MATERIAL_BYTES, "MODEL", bytes))
            return false;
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
    std::string modelName_, folder_;
    std::set<engine::files::FileIdentity> read_;
    bool refused_ = false;
};

// The textures of one model's materials, each file loaded once and shared by
// every material that names it, however it is spelled; each spelling is
// checked once (a refused or failed one is remembered as id 0).
struct TextureCache {
    std::map<std::string, Texture2D> byName;
    std::map<engine::files::FileIdentity, Texture2D> byFile;
};

Texture2D SharedTexture(const char* modelName, const std::string& folder, const std::string& name,
                        TextureCache& cache) {
    auto spelled = cache.byName.find(name);
    if (spelled != cache.byName.end()) return spelled->second;
    Texture2D texture = {};
    const std::string path = folder + name;
    engine::files::FileIdentity identity;
    if (MayRead(modelName, folder, name, "Texture") &&
        engine::files::IdentifyRegular(path.c_str(), engine::files::MAX_IMAGE_BYTES, "IMAGE", identity)) {
        auto known = cache.byFile.find(identity);
        texture = known != cache.byFile.end() ? known->second : LoadTexture(path.c_str());
        cache.byFile.emplace(identity, texture);
    }
    cache.byName.emplace(name, texture);
    return texture;
}

Material MaterialFromMtl(const tinyobj::material_t& source, const std::string& folder, const char* modelName,
                         TextureCache& textures) {
    Material material = LoadMaterialDefault();
    MaterialMap& diffuse = material.maps[MATERIAL_MAP_DIFFUSE];
    diffuse.color =
        Color{ColorByte(source.diffuse[0]), ColorByte(source.diffuse[1]), ColorByte(source.diffuse[2]), 255};
    if (!source.diffuse_texname.empty()) {
        Texture2D texture = SharedTexture(modelName, folder, source.diffuse_texname, textures);
        if (texture.id != 0) {
            diffuse.texture = texture;
            diffuse.color = WHITE;
        }
    }
    return material;
}

}  // namespace

Material LoadMaterialDefault(void) {
    Material material = {};
    material.shader.id = rlGetShaderIdDefault();
    material.shader.locs = rlGetShaderLocsDefault();
    material.maps = AllocArray<MaterialMap>(MAX_MATERIAL_MAPS);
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
    engine::obj::ParserText parserText;
    {
        std::vector<unsigned char> bytes;
        if (!engine::files::ReadRegular(fileName, engine::files::MAX_MODEL_BYTES, "MODEL", bytes))
            return model;
        std::string refusal;
        if (!engine::obj::PrepareForParser(bytes, parserText, refusal)) {
            TraceLog(LOG_WARNING, "MODEL: [%s] %s: not loaded", fileName, refusal.c_str());
            return model;
        }
    }
    MemoryBuffer buffer(parserText.text);
    std::istream stream(&buffer);
    std::string folder = FolderOf(fileName);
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
        TraceLog(LOG_WARNING, "MODEL: [%s] No faces to load", fileName);
        return model;
    }

    // Materials in file order; faces without one (or with an unknown one) use
    // a white default appended after them. A file without materials gets just that.
    bool needsDefault = sourceMaterials.empty();
    for (const MeshBuild& build : builds) {
        if (build.materialId < 0 || static_cast<size_t>(build.materialId) >= sourceMaterials.size())
            needsDefault = true;
    }
    model.materialCount = static_cast<int>(sourceMaterials.size()) + (needsDefault ? 1 : 0);
    model.materials = AllocArray<Material>(model.materialCount);
    TextureCache textures;
    for (size_t i = 0; i < sourceMaterials.size(); i++)
        model.materials[i] = MaterialFromMtl(sourceMaterials[i], folder, fileName, textures);
    int defaultMaterial = model.materialCount - 1;
    if (needsDefault) model.materials[defaultMaterial] = LoadMaterialDefault();

    model.meshCount = static_cast<int>(builds.size());
    model.meshes = AllocArray<Mesh>(model.meshCount);
    model.meshMaterial = AllocArray<int>(model.meshCount);
    for (int i = 0; i < model.meshCount; i++) {
        model.meshes[i] = BuildMesh(builds[i], attrib);
        int id = builds[i].materialId;
        bool known = id >= 0 && static_cast<size_t>(id) < sourceMaterials.size();
        model.meshMaterial[i] = known ? id : defaultMaterial;
        UploadMesh(&model.meshes[i], false);
    }
    TraceLog(LOG_INFO, "MODEL: [%s] Model loaded successfully (%d meshes, %d materials)", fileName,
             model.meshCount, model.materialCount);
    return model;
}

Model LoadModel(const char* fileName) {
    ENGINE_TRACE_TEXT("LoadModel", fileName ? fileName : "");
    Model model = {};
    model.transform = MatrixIdentity();
    if (fileName == nullptr) return model;
    try {
        return LoadModelInto(fileName, model);
    } catch (const std::bad_alloc&) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Not loaded: out of memory", fileName);
    } catch (const std::length_error&) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Not loaded: too large to hold", fileName);
    }
    UnloadModel(model);
    Model none = {};
    none.transform = MatrixIdentity();
    return none;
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
