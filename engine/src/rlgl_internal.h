// The renderer's own seam between rlgl.cpp (GL state, batch, matrices,
// shaders) and the files that draw through it (shapes, textures, text, 3D,
// models). All of it runs on the main thread that owns the GL context.
#ifndef ENGINE_RLGL_INTERNAL_H
#define ENGINE_RLGL_INTERNAL_H

#include <cstdint>

#include "raylib.h"

// Slots of a material's maps and of a shader's location table.
inline constexpr int MAX_MATERIAL_MAPS = 12;
inline constexpr int MAX_SHADER_LOCATIONS = 32;

namespace engine::rl {

// One vertex of the immediate-mode batch.
struct Vertex {
    float x, y, z;
    float u, v;
    Color color;
};

// Primitive kinds the batch draws (GL enum values).
inline constexpr int LINES = 0x0001;
inline constexpr int TRIANGLES = 0x0004;

// Fixed attribute slots: every program is linked with these names bound here,
// so one vertex array per mesh serves every shader.
inline constexpr int ATTRIB_POSITION = 0;
inline constexpr int ATTRIB_TEXCOORD = 1;
inline constexpr int ATTRIB_NORMAL = 2;
inline constexpr int ATTRIB_COLOR = 3;
inline constexpr int ATTRIB_TANGENT = 4;
inline constexpr int ATTRIB_TEXCOORD2 = 5;

// Texture unit the game keeps for its own sampler (the shadow map); nothing in
// the engine binds anything there.
inline constexpr int RESERVED_TEXTURE_UNIT = 10;

bool Ready();  // Init has run and a context is current

// Appends vertices to the batch, transformed by the current transform
// matrix. Consecutive calls with the same mode and texture share a draw.
void Emit(int mode, unsigned int texture, const Vertex* vertices, int count);
void Flush();  // draws and empties the batch

unsigned int WhiteTexture();
Shader DefaultShader();
Shader CurrentShader();
void SetShader(Shader shader);  // flushes first; the default shader when id is 0

Matrix Modelview();
Matrix Projection();
Matrix Transform();
bool TransformIsIdentity();

// The window's framebuffer in pixels.
int FramebufferWidth();
int FramebufferHeight();

// Size of the target drawn to now: the window, or the texture in texture mode.
int TargetWidth();
int TargetHeight();

// Render target switches used by the drawing modes (flush first).
void BindTarget(unsigned int framebuffer, int width, int height);
void BindScreen();
void SetMatrices(Matrix modelview, Matrix projection);
void Set3D(bool on);  // depth test and back-face culling

// Uploads a matrix to a uniform of the bound program.
void UniformMatrix(int location, const Matrix& m);

// Textures: raw RGBA/grey pixels of a pixel format into a new GL texture.
unsigned int UploadTexture(const void* pixels, int width, int height, int format);

// Constant attribute values for meshes without some attribute (model_draw.cpp).
void InitMeshAttributeDefaults();

// Default font's atlas and metrics (text.cpp), created by gfx::Init.
void InitDefaultFont();
void ShutdownDefaultFont();

}  // namespace engine::rl

#endif  // ENGINE_RLGL_INTERNAL_H
