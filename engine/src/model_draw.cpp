// Meshes on the GPU and model drawing: one vertex array per mesh, uploaded
// once, drawn with its material's shader, uniforms and texture maps.
#include <cstdlib>

#include "gfx.h"
#include "gl_api.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl_internal.h"
#include "trace.h"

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

// A mesh without some attribute reads this constant instead (vertex colours
// white, so that an uncoloured mesh shows its material colour).
void AttributeDefaults(const Mesh& mesh) {
    if (!mesh.texcoords) glVertexAttrib2f(engine::rl::ATTRIB_TEXCOORD, 0, 0);
    if (!mesh.normals) glVertexAttrib3f(engine::rl::ATTRIB_NORMAL, 0, 1, 0);
    if (!mesh.colors) glVertexAttrib4f(engine::rl::ATTRIB_COLOR, 1, 1, 1, 1);
    if (!mesh.tangents) glVertexAttrib4f(engine::rl::ATTRIB_TANGENT, 0, 0, 0, 0);
    if (!mesh.texcoords2) glVertexAttrib2f(engine::rl::ATTRIB_TEXCOORD2, 0, 0);
}

void DrawMeshTinted(const Mesh& mesh, const Material& material, const Matrix& transform, Color tint) {
    if (!engine::rl::Ready() || mesh.vaoId == 0 || material.shader.id == 0 || !material.shader.locs) return;
    engine::rl::Flush();
    const int* locs = material.shader.locs;
    glUseProgram(material.shader.id);

    Color base = material.maps ? material.maps[MATERIAL_MAP_DIFFUSE].color : WHITE;
    if (locs[SHADER_LOC_COLOR_DIFFUSE] != -1)
        glUniform4f(locs[SHADER_LOC_COLOR_DIFFUSE], base.r / 255.0f * (tint.r / 255.0f),
                    base.g / 255.0f * (tint.g / 255.0f), base.b / 255.0f * (tint.b / 255.0f),
                    base.a / 255.0f * (tint.a / 255.0f));

    Matrix view = engine::rl::Modelview(), projection = engine::rl::Projection();
    Matrix model = MatrixMultiply(transform, engine::rl::Transform());
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_VIEW], view);
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_PROJECTION], projection);
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_MODEL], model);
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_NORMAL], MatrixTranspose(MatrixInvert(model)));
    engine::rl::UniformMatrix(locs[SHADER_LOC_MATRIX_MVP],
                              MatrixMultiply(MatrixMultiply(model, view), projection));

    // Map i on unit i. The game keeps its own sampler on the reserved unit, so
    // a map there is left out rather than displacing it.
    unsigned int boundUnits = 0;
    for (int i = 0; material.maps && i < MAX_MATERIAL_MAPS; i++) {
        unsigned int id = material.maps[i].texture.id;
        if (id == 0 || i == engine::rl::RESERVED_TEXTURE_UNIT) continue;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, id);
        boundUnits |= 1u << i;
        int loc = SHADER_LOC_MAP_DIFFUSE + i <= SHADER_LOC_MAP_BRDF ? locs[SHADER_LOC_MAP_DIFFUSE + i] : -1;
        if (loc != -1) glUniform1i(loc, i);
    }
    if (!(boundUnits & 1u)) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, engine::rl::WhiteTexture());
        boundUnits |= 1u;
        if (locs[SHADER_LOC_MAP_DIFFUSE] != -1) glUniform1i(locs[SHADER_LOC_MAP_DIFFUSE], 0);
    }

    AttributeDefaults(mesh);
    glBindVertexArray(mesh.vaoId);
    if (mesh.indices)
        glDrawElements(GL_TRIANGLES, mesh.triangleCount * 3, GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
    glBindVertexArray(0);

    for (int i = 0; i < MAX_MATERIAL_MAPS; i++) {
        if (!(boundUnits & (1u << i))) continue;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Every mesh with its material, placed by `placement` after the model's own transform.
void DrawPlaced(const Model& model, const Matrix& placement, Color tint) {
    Matrix transform = MatrixMultiply(model.transform, placement);
    for (int i = 0; i < model.meshCount; i++) {
        int m = model.meshMaterial ? model.meshMaterial[i] : 0;
        if (!model.materials || m < 0 || m >= model.materialCount) continue;
        DrawMeshTinted(model.meshes[i], model.materials[m], transform, tint);
    }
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
    DrawMeshTinted(mesh, material, transform, WHITE);
}

void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                 Color tint) {
    if (engine::trace::Enabled())
        engine::trace::Record("DrawModelEx",
                              {position.x, position.y, position.z, rotationAxis.x, rotationAxis.y,
                               rotationAxis.z, rotationAngle, scale.x, scale.y, scale.z},
                              tint);
    Matrix placement = MatrixMultiply(MatrixMultiply(MatrixScale(scale.x, scale.y, scale.z),
                                                     MatrixRotate(rotationAxis, rotationAngle * DEG2RAD)),
                                      MatrixTranslate(position.x, position.y, position.z));
    DrawPlaced(model, placement, tint);
}

void DrawModel(Model model, Vector3 position, float scale, Color tint) {
    if (engine::trace::Enabled())
        engine::trace::Record("DrawModel", {position.x, position.y, position.z, scale}, tint);
    Matrix placement =
        MatrixMultiply(MatrixScale(scale, scale, scale), MatrixTranslate(position.x, position.y, position.z));
    DrawPlaced(model, placement, tint);
}

}  // extern "C"
