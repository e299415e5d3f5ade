// Meshes on the GPU and model drawing: one vertex array per mesh, uploaded
// once, drawn with its material's shader, uniforms and texture maps.
#include <cstdlib>
#include <cstring>

#include "gfx.h"
#include "gl_api.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl_internal.h"
#include "trace.h"

namespace engine::rl {

// A mesh without some attribute reads these constants instead (vertex colours
// white, so that an uncoloured mesh shows its material colour). They are the
// context's current attribute values, which no vertex array changes, so they
// are set once.
void InitMeshAttributeDefaults() {
    glVertexAttrib2f(ATTRIB_TEXCOORD, 0, 0);
    glVertexAttrib3f(ATTRIB_NORMAL, 0, 1, 0);
    glVertexAttrib4f(ATTRIB_COLOR, 1, 1, 1, 1);
    glVertexAttrib4f(ATTRIB_TANGENT, 0, 0, 0, 0);
    glVertexAttrib2f(ATTRIB_TEXCOORD2, 0, 0);
}

}  // namespace engine::rl

namespace {

// Buffer slots of Mesh::vboId: one per attribute slot, then the indices.
constexpr int VBO_INDICES = 6;
constexpr int VBO_COUNT = 7;

unsigned int Buffer(GLenum target, const void* data, size_t bytes, bool dynamic) {
    unsigned int id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    glBufferData(target, bytes, data, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    return id;
}

void Attribute(Mesh* mesh, int slot, const void* data, int components, GLenum type, bool normalized,
               size_t elementSize, bool dynamic) {
    if (!data) return;
    mesh->vboId[slot] =
        Buffer(GL_ARRAY_BUFFER, data, (size_t)mesh->vertexCount * components * elementSize, dynamic);
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, components, type, normalized ? GL_TRUE : GL_FALSE, 0, nullptr);
}

// What one model draw has set up so far, so that its meshes set only what
// changes from one to the next; released when the model is done.
struct DrawState {
    unsigned int unitTexture[MAX_MATERIAL_MAPS] = {};  // 0: unit not touched
    static constexpr int PROGRAM_SLOTS = 8;
    unsigned int preparedPrograms[PROGRAM_SLOTS] = {};  // 0: free slot
    unsigned int program = 0;                           // in use
    float colour[4] = {};                               // last colDiffuse sent to `program`
    bool colourSent = false;
    Matrix view, projection, model, normal, mvp;
};

DrawState Begin(const Matrix& transform) {
    DrawState state;
    state.view = engine::rl::Modelview();
    state.projection = engine::rl::Projection();
    state.model = MatrixMultiply(transform, engine::rl::Transform());
    state.normal = MatrixTranspose(MatrixInvert(state.model));
    state.mvp = MatrixMultiply(MatrixMultiply(state.model, state.view), state.projection);
    return state;
}

// A program keeps its uniforms, so the matrices go to each program once per draw.
void UseProgram(DrawState& state, const Shader& shader) {
    if (state.program != shader.id) {
        glUseProgram(shader.id);
        state.program = shader.id;
        state.colourSent = false;
    }
    int freeSlot = -1;
    for (int i = 0; i < DrawState::PROGRAM_SLOTS; i++) {
        if (state.preparedPrograms[i] == shader.id) return;
        if (state.preparedPrograms[i] == 0 && freeSlot < 0) freeSlot = i;
    }
    if (freeSlot >= 0) state.preparedPrograms[freeSlot] = shader.id;
    const int* locs = shader.locs;
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_VIEW], state.view);
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_PROJECTION], state.projection);
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_MODEL], state.model);
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_NORMAL], state.normal);
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_MVP], state.mvp);
}

// colDiffuse: the material's diffuse colour times the tint.
void SendColour(DrawState& state, int location, Color base, Color tint) {
    if (location == -1) return;
    const float colour[4] = {base.r / 255.0f * (tint.r / 255.0f), base.g / 255.0f * (tint.g / 255.0f),
                             base.b / 255.0f * (tint.b / 255.0f), base.a / 255.0f * (tint.a / 255.0f)};
    if (state.colourSent && std::memcmp(colour, state.colour, sizeof colour) == 0) return;
    glUniform4fv(location, 1, colour);
    std::memcpy(state.colour, colour, sizeof colour);
    state.colourSent = true;
}

void BindOnUnit(DrawState& state, int unit, unsigned int texture) {
    if (state.unitTexture[unit] == texture) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    state.unitTexture[unit] = texture;
}

// Unbinds what the draw bound, leaving unit 0 active as the batch expects.
void End(const DrawState& state) {
    glBindVertexArray(0);
    for (int i = 0; i < MAX_MATERIAL_MAPS; i++) {
        if (state.unitTexture[i] == 0) continue;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

void DrawMeshTinted(DrawState& state, const Mesh& mesh, const Material& material, Color tint) {
    if (mesh.vaoId == 0 || material.shader.id == 0 || !material.shader.locs) return;
    const int* locs = material.shader.locs;
    UseProgram(state, material.shader);
    Color base = material.maps ? material.maps[MATERIAL_MAP_DIFFUSE].color : WHITE;
    SendColour(state, locs[SHADER_LOC_COLOR_DIFFUSE], base, tint);

    // Map i on unit i. The game keeps its own sampler on the reserved unit, so
    // a map there is left out rather than displacing it.
    bool diffuseBound = false;
    for (int i = 0; material.maps && i < MAX_MATERIAL_MAPS; i++) {
        unsigned int id = material.maps[i].texture.id;
        if (id == 0 || i == engine::rl::RESERVED_TEXTURE_UNIT) continue;
        BindOnUnit(state, i, id);
        diffuseBound |= i == 0;
        int loc = SHADER_LOC_MAP_DIFFUSE + i <= SHADER_LOC_MAP_BRDF ? locs[SHADER_LOC_MAP_DIFFUSE + i] : -1;
        if (loc != -1) glUniform1i(loc, i);
    }
    if (!diffuseBound) {
        BindOnUnit(state, 0, engine::rl::WhiteTexture());
        if (locs[SHADER_LOC_MAP_DIFFUSE] != -1) glUniform1i(locs[SHADER_LOC_MAP_DIFFUSE], 0);
    }

    glBindVertexArray(mesh.vaoId);
    if (mesh.indices)
        glDrawElements(GL_TRIANGLES, mesh.triangleCount * 3, GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
}

// Every mesh with its material, placed by `placement` after the model's own transform.
void DrawPlaced(const Model& model, const Matrix& placement, Color tint) {
    if (!engine::rl::Ready()) return;
    engine::rl::Flush();
    DrawState state = Begin(MatrixMultiply(model.transform, placement));
    for (int i = 0; i < model.meshCount; i++) {
        int m = model.meshMaterial ? model.meshMaterial[i] : 0;
        if (!model.materials || m < 0 || m >= model.materialCount) continue;
        DrawMeshTinted(state, model.meshes[i], model.materials[m], tint);
    }
    End(state);
}

}  // namespace

extern "C" {

// Without a GL context (CPU-only tests of model loading) this does nothing.
void UploadMesh(Mesh* mesh, bool dynamic) {
    if (!mesh || mesh->vaoId != 0 || !engine::rl::Ready() || !mesh->vertices || mesh->vertexCount <= 0)
        return;
    if (!mesh->vboId) mesh->vboId = static_cast<unsigned int*>(calloc(VBO_COUNT, sizeof(unsigned int)));
    glGenVertexArrays(1, &mesh->vaoId);
    glBindVertexArray(mesh->vaoId);
    Attribute(mesh, engine::rl::ATTRIB_POSITION, mesh->vertices, 3, GL_FLOAT, false, sizeof(float), dynamic);
    Attribute(mesh, engine::rl::ATTRIB_TEXCOORD, mesh->texcoords, 2, GL_FLOAT, false, sizeof(float), dynamic);
    Attribute(mesh, engine::rl::ATTRIB_NORMAL, mesh->normals, 3, GL_FLOAT, false, sizeof(float), dynamic);
    Attribute(mesh, engine::rl::ATTRIB_COLOR, mesh->colors, 4, GL_UNSIGNED_BYTE, true, 1, dynamic);
    Attribute(mesh, engine::rl::ATTRIB_TANGENT, mesh->tangents, 4, GL_FLOAT, false, sizeof(float), dynamic);
    Attribute(mesh, engine::rl::ATTRIB_TEXCOORD2, mesh->texcoords2, 2, GL_FLOAT, false, sizeof(float),
              dynamic);
    if (mesh->indices)
        mesh->vboId[VBO_INDICES] = Buffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices,
                                          (size_t)mesh->triangleCount * 3 * sizeof(unsigned short), dynamic);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    TraceLog(LOG_INFO, "VAO: [ID %u] Mesh uploaded successfully to VRAM (GPU)", mesh->vaoId);
}

// Frees the GPU buffers and the CPU arrays (allocated with malloc/calloc).
void UnloadMesh(Mesh mesh) {
    if (engine::rl::Ready()) {
        if (mesh.vboId)
            for (int i = 0; i < VBO_COUNT; i++)
                if (mesh.vboId[i]) glDeleteBuffers(1, &mesh.vboId[i]);
        if (mesh.vaoId) glDeleteVertexArrays(1, &mesh.vaoId);
    }
    free(mesh.vboId);
    free(mesh.vertices);
    free(mesh.texcoords);
    free(mesh.texcoords2);
    free(mesh.normals);
    free(mesh.tangents);
    free(mesh.colors);
    free(mesh.indices);
    free(mesh.animVertices);
    free(mesh.animNormals);
    free(mesh.boneIndices);
    free(mesh.boneWeights);
}

void DrawMesh(Mesh mesh, Material material, Matrix transform) {
    ENGINE_TRACE("DrawMesh",
                 {static_cast<float>(mesh.vertexCount), transform.m12, transform.m13, transform.m14});
    if (!engine::rl::Ready()) return;
    engine::rl::Flush();
    DrawState state = Begin(transform);
    DrawMeshTinted(state, mesh, material, WHITE);
    End(state);
}

void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                 Color tint) {
    ENGINE_TRACE("DrawModelEx",
                 {position.x, position.y, position.z, rotationAxis.x, rotationAxis.y, rotationAxis.z,
                  rotationAngle, scale.x, scale.y, scale.z},
                 tint);
    Matrix placement = MatrixMultiply(MatrixMultiply(MatrixScale(scale.x, scale.y, scale.z),
                                                     MatrixRotate(rotationAxis, rotationAngle * DEG2RAD)),
                                      MatrixTranslate(position.x, position.y, position.z));
    DrawPlaced(model, placement, tint);
}

void DrawModel(Model model, Vector3 position, float scale, Color tint) {
    ENGINE_TRACE("DrawModel", {position.x, position.y, position.z, scale}, tint);
    Matrix placement =
        MatrixMultiply(MatrixScale(scale, scale, scale), MatrixTranslate(position.x, position.y, position.z));
    DrawPlaced(model, placement, tint);
}

}  // extern "C"
