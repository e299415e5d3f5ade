// GL state, the matrix stack, the immediate-mode draw batch, low-level
// textures and framebuffers: the core of the renderer. The window code calls
// the engine::gfx side; everything else draws through rlgl_internal.h.
#include "rlgl.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "gfx.h"
#include "gl_api.h"
#include "raymath.h"
#include "rlgl_internal.h"

namespace engine::rl {
void InitDefaultShader();
void ShutdownDefaultShader();
}  // namespace engine::rl

namespace {

using engine::rl::Vertex;

constexpr int BATCH_VERTICES = RL_DEFAULT_BATCH_BUFFER_ELEMENTS * 6;
constexpr int BATCH_MAX_DRAWS = 256;

struct DrawCall {
    int mode;
    unsigned int texture;
    int first;
    int count;
};

struct MatrixStack {
    Matrix saved[RL_MAX_MATRIX_STACK_SIZE];
    int depth = 0;
};

bool ready = false;
int framebufferWidth = 0;
int framebufferHeight = 0;

unsigned int whiteTexture = 0;
unsigned int batchVao = 0;
unsigned int batchVbo = 0;
std::vector<Vertex> batchVertices;  // capacity reserved once at Init
int batchStreamed = 0;              // vertices of the GL buffer used since it was last orphaned
DrawCall batchDraws[BATCH_MAX_DRAWS];
int batchDrawCount = 0;

Shader currentShader{};

Matrix modelview = MatrixIdentity();
Matrix projection = MatrixIdentity();
Matrix transform = MatrixIdentity();  // applied to batch vertices on the CPU
bool transformIdentity = true;
int matrixMode = RL_MODELVIEW;
MatrixStack modelviewStack, projectionStack;

unsigned int currentFramebuffer = 0;
int targetWidth = 0;
int targetHeight = 0;

Matrix ScreenOrtho(int width, int height) {
    return MatrixOrtho(0, width, height, 0, 0, 1);
}

Matrix& CurrentMatrix() {
    return matrixMode == RL_PROJECTION ? projection : transform;
}

void ChangeMatrix(const Matrix& m) {
    if (matrixMode == RL_PROJECTION) engine::rl::Flush();
    CurrentMatrix() = m;
    if (matrixMode != RL_PROJECTION) {
        Matrix id = MatrixIdentity();
        transformIdentity = memcmp(&transform, &id, sizeof(Matrix)) == 0;
    }
}

void MultiplyCurrent(const Matrix& m) {
    ChangeMatrix(MatrixMultiply(m, CurrentMatrix()));
}

}  // namespace

namespace engine::rl {

bool Ready() {
    return ready;
}

void Emit(int mode, unsigned int texture, const Vertex* vertices, int count) {
    if (!ready || count <= 0) return;
    if (count > BATCH_VERTICES) return;  // no shape of the engine comes near this
    if ((int)batchVertices.size() + count > BATCH_VERTICES) Flush();
    DrawCall* last = batchDrawCount > 0 ? &batchDraws[batchDrawCount - 1] : nullptr;
    if (!last || last->mode != mode || last->texture != texture) {
        if (batchDrawCount == BATCH_MAX_DRAWS) Flush();
        batchDraws[batchDrawCount++] = {mode, texture, (int)batchVertices.size(), 0};
        last = &batchDraws[batchDrawCount - 1];
    }
    size_t start = batchVertices.size();
    batchVertices.insert(batchVertices.end(), vertices, vertices + count);
    if (!transformIdentity) {
        for (size_t i = start; i < batchVertices.size(); i++) {
            Vertex& v = batchVertices[i];
            Vector3 p = Vector3Transform({v.x, v.y, v.z}, transform);
            v.x = p.x, v.y = p.y, v.z = p.z;
        }
    }
    last->count += count;
}

void Flush() {
    if (!ready || batchVertices.empty()) return;
    Shader shader = currentShader.id ? currentShader : DefaultShader();
    glUseProgram(shader.id);
    UniformMatrix(shader.locs[SHADER_LOC_MATRIX_MVP], MatrixMultiply(modelview, projection));
    UniformMatrix(shader.locs[SHADER_LOC_MATRIX_VIEW], modelview);
    UniformMatrix(shader.locs[SHADER_LOC_MATRIX_PROJECTION], projection);
    if (shader.locs[SHADER_LOC_COLOR_DIFFUSE] != -1)
        glUniform4f(shader.locs[SHADER_LOC_COLOR_DIFFUSE], 1, 1, 1, 1);
    if (shader.locs[SHADER_LOC_MAP_DIFFUSE] != -1) glUniform1i(shader.locs[SHADER_LOC_MAP_DIFFUSE], 0);

    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    // Each flush appends behind the previous ones, so that it never overwrites
    // vertices a draw in flight may still read; only a full buffer is orphaned
    // (the driver then hands out fresh storage), not one per flush.
    int count = static_cast<int>(batchVertices.size());
    if (batchStreamed + count > BATCH_VERTICES) {
        glBufferData(GL_ARRAY_BUFFER, BATCH_VERTICES * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
        batchStreamed = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, batchStreamed * sizeof(Vertex), count * sizeof(Vertex),
                    batchVertices.data());
    glActiveTexture(GL_TEXTURE0);
    for (int i = 0; i < batchDrawCount; i++) {
        const DrawCall& d = batchDraws[i];
        glBindTexture(GL_TEXTURE_2D, d.texture);
        glDrawArrays(d.mode, batchStreamed + d.first, d.count);
    }
    batchStreamed += count;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    batchVertices.clear();
    batchDrawCount = 0;
}

unsigned int WhiteTexture() {
    return whiteTexture;
}
Shader CurrentShader() {
    return currentShader.id ? currentShader : DefaultShader();
}

void SetShader(Shader shader) {
    Flush();
    currentShader = shader;
}

Matrix Modelview() {
    return modelview;
}
Matrix Projection() {
    return projection;
}
Matrix Transform() {
    return transform;
}
bool TransformIsIdentity() {
    return transformIdentity;
}
int FramebufferWidth() {
    return framebufferWidth;
}
int FramebufferHeight() {
    return framebufferHeight;
}
int TargetWidth() {
    return targetWidth;
}
int TargetHeight() {
    return targetHeight;
}

void BindTarget(unsigned int framebuffer, int width, int height) {
    if (!ready) return;
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    currentFramebuffer = framebuffer;
    glViewport(0, 0, width, height);
    targetWidth = width;
    targetHeight = height;
    modelview = MatrixIdentity();
    projection = ScreenOrtho(width, height);
}

void BindScreen() {
    if (!ready) return;
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    currentFramebuffer = 0;
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    targetWidth = engine::core::ScreenWidth();
    targetHeight = engine::core::ScreenHeight();
    modelview = MatrixIdentity();
    projection = ScreenOrtho(targetWidth, targetHeight);
}

void SetMatrices(Matrix view, Matrix proj) {
    Flush();
    modelview = view;
    projection = proj;
}

void Set3D(bool on) {
    if (!ready) return;
    Flush();
    if (on) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
}

void UniformMatrix(int location, const Matrix& m) {
    if (location < 0) return;
    float16 f = MatrixToFloatV(m);
    glUniformMatrix4fv(location, 1, GL_FALSE, f.v);
}

unsigned int UploadTexture(const void* pixels, int width, int height, int format) {
    if (!ready || width <= 0 || height <= 0) return 0;
    GLenum internal = GL_RGBA8, layout = GL_RGBA, type = GL_UNSIGNED_BYTE;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    switch (format) {
        case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE:
            internal = GL_R8, layout = GL_RED;
            swizzle[1] = swizzle[2] = GL_RED, swizzle[3] = GL_ONE;
            break;
        case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA:
            internal = GL_RG8, layout = GL_RG;
            swizzle[1] = swizzle[2] = GL_RED, swizzle[3] = GL_GREEN;
            break;
        case PIXELFORMAT_UNCOMPRESSED_R8G8B8:
            internal = GL_RGB8, layout = GL_RGB;
            break;
        case PIXELFORMAT_UNCOMPRESSED_R8G8B8A8:
            break;
        case PIXELFORMAT_UNCOMPRESSED_R32:
            internal = GL_R32F, layout = GL_RED, type = GL_FLOAT;
            swizzle[1] = swizzle[2] = GL_RED, swizzle[3] = GL_ONE;
            break;
        case PIXELFORMAT_UNCOMPRESSED_R32G32B32:
            internal = GL_RGB32F, layout = GL_RGB, type = GL_FLOAT;
            break;
        case PIXELFORMAT_UNCOMPRESSED_R32G32B32A32:
            internal = GL_RGBA32F, type = GL_FLOAT;
            break;
        default:
            return 0;
    }
    unsigned int id = 0;
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, layout, type, pixels);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace engine::rl

// ---------------------------------------------------------------- window side
namespace engine::gfx {

void Init(int width, int height) {
    framebufferWidth = width;
    framebufferHeight = height;

    batchVertices.reserve(BATCH_VERTICES);
    glGenVertexArrays(1, &batchVao);
    glGenBuffers(1, &batchVbo);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    glBufferData(GL_ARRAY_BUFFER, BATCH_VERTICES * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    batchStreamed = 0;
    glEnableVertexAttribArray(rl::ATTRIB_POSITION);
    glVertexAttribPointer(rl::ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)0);
    glEnableVertexAttribArray(rl::ATTRIB_TEXCOORD);
    glVertexAttribPointer(rl::ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          (void*)offsetof(Vertex, u));
    glEnableVertexAttribArray(rl::ATTRIB_COLOR);
    glVertexAttribPointer(rl::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          (void*)offsetof(Vertex, color));
    glBindVertexArray(0);
    ready = true;

    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTexture = rl::UploadTexture(white, 1, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    rl::InitDefaultShader();
    rl::InitDefaultFont();
    rl::InitMeshAttributeDefaults();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    rl::Set3D(false);
    rl::BindScreen();
}

void Shutdown() {
    if (!ready) return;
    rl::Flush();
    rl::ShutdownDefaultFont();
    rl::ShutdownDefaultShader();
    glDeleteTextures(1, &whiteTexture);
    glDeleteBuffers(1, &batchVbo);
    glDeleteVertexArrays(1, &batchVao);
    whiteTexture = batchVbo = batchVao = 0;
    batchVertices = {};
    currentShader = {};
    ready = false;
}

void SetFramebufferSize(int width, int height) {
    framebufferWidth = width;
    framebufferHeight = height;
    if (ready && currentFramebuffer == 0) rl::BindScreen();
}

void BeginFrame() {
    if (!ready) return;
    rl::BindScreen();
    transform = MatrixIdentity();
    transformIdentity = true;
    modelviewStack.depth = projectionStack.depth = 0;
}

void EndFrame() {
    rl::Flush();
}

}  // namespace engine::gfx

// ---------------------------------------------------------------- rlgl.h
extern "C" {

void rlMatrixMode(int mode) {
    matrixMode = mode;
}

void rlPushMatrix(void) {
    MatrixStack& s = matrixMode == RL_PROJECTION ? projectionStack : modelviewStack;
    if (s.depth == RL_MAX_MATRIX_STACK_SIZE) {
        TraceLog(LOG_ERROR, "RLGL: Matrix stack overflow (RL_MAX_MATRIX_STACK_SIZE)");
        return;
    }
    s.saved[s.depth++] = CurrentMatrix();
}

void rlPopMatrix(void) {
    MatrixStack& s = matrixMode == RL_PROJECTION ? projectionStack : modelviewStack;
    if (s.depth == 0) return;
    ChangeMatrix(s.saved[--s.depth]);
}

void rlLoadIdentity(void) {
    ChangeMatrix(MatrixIdentity());
}
void rlTranslatef(float x, float y, float z) {
    MultiplyCurrent(MatrixTranslate(x, y, z));
}
void rlRotatef(float angle, float x, float y, float z) {
    MultiplyCurrent(MatrixRotate({x, y, z}, angle * DEG2RAD));
}
void rlScalef(float x, float y, float z) {
    MultiplyCurrent(MatrixScale(x, y, z));
}
void rlMultMatrixf(const float* matf) {
    if (!matf) return;
    // matf is column-major (m0..m15); Matrix lists its fields row by row.
    MultiplyCurrent(Matrix{matf[0], matf[4], matf[8], matf[12], matf[1], matf[5], matf[9], matf[13], matf[2],
                           matf[6], matf[10], matf[14], matf[3], matf[7], matf[11], matf[15]});
}

Matrix rlGetMatrixModelview(void) {
    return modelview;
}
Matrix rlGetMatrixProjection(void) {
    return projection;
}
Matrix rlGetMatrixTransform(void) {
    return transform;
}
void rlSetMatrixModelview(Matrix view) {
    engine::rl::Flush();
    modelview = view;
}
void rlSetMatrixProjection(Matrix proj) {
    engine::rl::Flush();
    projection = proj;
}
double rlGetCullDistanceNear(void) {
    return RL_CULL_DISTANCE_NEAR;
}
double rlGetCullDistanceFar(void) {
    return RL_CULL_DISTANCE_FAR;
}

void rlActiveTextureSlot(int slot) {
    if (ready && slot >= 0) glActiveTexture(GL_TEXTURE0 + slot);
}
void rlEnableTexture(unsigned int id) {
    if (ready) glBindTexture(GL_TEXTURE_2D, id);
}
void rlDisableTexture(void) {
    if (ready) glBindTexture(GL_TEXTURE_2D, 0);
}

unsigned int rlLoadTextureDepth(int width, int height, bool useRenderBuffer) {
    if (!ready || width <= 0 || height <= 0) return 0;
    unsigned int id = 0;
    if (useRenderBuffer) {
        glGenRenderbuffers(1, &id);
        glBindRenderbuffer(GL_RENDERBUFFER, id);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        return id;
    }
    // Created on unit 0 so that whatever the game keeps on other units stays bound.
    GLint previousUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(previousUnit);
    return id;
}

void rlUnloadTexture(unsigned int id) {
    if (ready && id != 0 && id != whiteTexture) glDeleteTextures(1, &id);
}

unsigned int rlGetTextureIdDefault(void) {
    return whiteTexture;
}
unsigned int rlGetShaderIdDefault(void) {
    return engine::rl::DefaultShader().id;
}
int* rlGetShaderLocsDefault(void) {
    return engine::rl::DefaultShader().locs;
}

unsigned int rlLoadFramebuffer(void) {
    if (!ready) return 0;
    unsigned int id = 0;
    glGenFramebuffers(1, &id);
    return id;
}

void rlEnableFramebuffer(unsigned int id) {
    if (!ready) return;
    engine::rl::Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    currentFramebuffer = id;
}

void rlDisableFramebuffer(void) {
    rlEnableFramebuffer(0);
}

void rlFramebufferAttach(unsigned int fboId, unsigned int texId, int attachType, int texType, int mipLevel) {
    if (!ready || fboId == 0) return;
    GLenum attachment;
    if (attachType >= RL_ATTACHMENT_COLOR_CHANNEL0 && attachType <= RL_ATTACHMENT_COLOR_CHANNEL7)
        attachment = GL_COLOR_ATTACHMENT0 + attachType;
    else if (attachType == RL_ATTACHMENT_DEPTH)
        attachment = GL_DEPTH_ATTACHMENT;
    else if (attachType == RL_ATTACHMENT_STENCIL)
        attachment = GL_STENCIL_ATTACHMENT;
    else
        return;

    engine::rl::Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, fboId);
    if (texType == RL_ATTACHMENT_TEXTURE2D)
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texId, mipLevel);
    else if (texType == RL_ATTACHMENT_RENDERBUFFER)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, texId);
    else if (texType >= RL_ATTACHMENT_CUBEMAP_POSITIVE_X && texType <= RL_ATTACHMENT_CUBEMAP_NEGATIVE_Z)
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + texType, texId,
                               mipLevel);

    // A target without colour must not draw to or read from a colour buffer, or
    // OpenGL 3.3 calls it incomplete.
    GLint colourType = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &colourType);
    GLenum buffer = colourType == GL_NONE ? GL_NONE : GL_COLOR_ATTACHMENT0;
    glDrawBuffer(buffer);
    glReadBuffer(buffer);
    glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer);
}

bool rlFramebufferComplete(unsigned int id) {
    if (!ready) return false;
    engine::rl::Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer);
    switch (status) {
        case GL_FRAMEBUFFER_COMPLETE:
            return true;
        case GL_FRAMEBUFFER_UNSUPPORTED:
            TraceLog(LOG_WARNING, "FBO: [ID %u] Framebuffer is unsupported", id);
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
            TraceLog(LOG_WARNING, "FBO: [ID %u] Framebuffer has incomplete attachment", id);
            break;
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
            TraceLog(LOG_WARNING, "FBO: [ID %u] Framebuffer has a missing attachment", id);
            break;
        default:
            break;
    }
    return false;
}

void rlUnloadFramebuffer(unsigned int id) {
    if (!ready || id == 0) return;
    engine::rl::Flush();
    if (currentFramebuffer == id) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        currentFramebuffer = 0;
    }
    glDeleteFramebuffers(1, &id);
}

void rlEnableDepthTest(void) {
    engine::rl::Flush();
    if (ready) glEnable(GL_DEPTH_TEST);
}
void rlDisableDepthTest(void) {
    engine::rl::Flush();
    if (ready) glDisable(GL_DEPTH_TEST);
}
void rlEnableBackfaceCulling(void) {
    engine::rl::Flush();
    if (ready) glEnable(GL_CULL_FACE);
}
void rlDisableBackfaceCulling(void) {
    engine::rl::Flush();
    if (ready) glDisable(GL_CULL_FACE);
}
void rlViewport(int x, int y, int width, int height) {
    engine::rl::Flush();
    if (ready) glViewport(x, y, width, height);
}
void rlDrawRenderBatchActive(void) {
    engine::rl::Flush();
}

}  // extern "C"
