// Drawing modes: clearing, the 3D camera, render textures as targets.
#include "gl_api.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"
#include "rlgl_internal.h"
#include "trace.h"

namespace {

// What BeginMode3D replaced, for EndMode3D.
Matrix savedModelview = MatrixIdentity();
Matrix savedProjection = MatrixIdentity();

Matrix ProjectionFor(const Camera3D& camera, double aspect) {
    double nearPlane = RL_CULL_DISTANCE_NEAR, farPlane = RL_CULL_DISTANCE_FAR;
    if (camera.projection == CAMERA_ORTHOGRAPHIC) {
        double top = camera.fovy / 2.0, right = top * aspect;
        return MatrixOrtho(-right, right, -top, top, nearPlane, farPlane);
    }
    return MatrixPerspective(camera.fovy * DEG2RAD, aspect, nearPlane, farPlane);
}

}  // namespace

extern "C" {

void ClearBackground(Color color) {
    ENGINE_TRACE("ClearBackground", {}, color);
    if (!engine::rl::Ready()) return;
    engine::rl::Flush();
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BeginMode3D(Camera3D camera) {
    const Vector3 &p = camera.position, &t = camera.target, &u = camera.up;
    ENGINE_TRACE("BeginMode3D",
                 {p.x, p.y, p.z, t.x, t.y, t.z, u.x, u.y, u.z, camera.fovy, (float)camera.projection});
    int height = engine::rl::TargetHeight();
    double aspect = height > 0 ? (double)engine::rl::TargetWidth() / height : 1.0;
    savedModelview = engine::rl::Modelview();
    savedProjection = engine::rl::Projection();
    engine::rl::SetMatrices(MatrixLookAt(camera.position, camera.target, camera.up),
                            ProjectionFor(camera, aspect));
    engine::rl::Set3D(true);
}

void EndMode3D(void) {
    ENGINE_TRACE("EndMode3D");
    engine::rl::SetMatrices(savedModelview, savedProjection);
    engine::rl::Set3D(false);
}

// The viewport and the 2D projection follow the colour texture's size, also
// when it has no image (id 0): a depth-only target keeps its size there.
void BeginTextureMode(RenderTexture2D target) {
    ENGINE_TRACE("BeginTextureMode",
                 {(float)target.id, (float)target.texture.width, (float)target.texture.height});
    if (!engine::rl::Ready()) return;
    engine::rl::BindTarget(target.id, target.texture.width, target.texture.height);
}

void EndTextureMode(void) {
    ENGINE_TRACE("EndTextureMode");
    if (!engine::rl::Ready()) return;
    engine::rl::BindScreen();
}

RenderTexture2D LoadRenderTexture(int width, int height) {
    RenderTexture2D target{};
    if (!engine::rl::Ready() || width <= 0 || height <= 0) {
        TraceLog(LOG_WARNING, "FBO: Failed to create render texture of %i x %i", width, height);
        return target;
    }
    target.id = rlLoadFramebuffer();
    target.texture = {engine::rl::UploadTexture(nullptr, width, height, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8),
                      width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    target.depth = {rlLoadTextureDepth(width, height, true), width, height, 1, 0};
    rlFramebufferAttach(target.id, target.texture.id, RL_ATTACHMENT_COLOR_CHANNEL0, RL_ATTACHMENT_TEXTURE2D,
                        0);
    rlFramebufferAttach(target.id, target.depth.id, RL_ATTACHMENT_DEPTH, RL_ATTACHMENT_RENDERBUFFER, 0);
    if (rlFramebufferComplete(target.id))
        TraceLog(LOG_INFO, "FBO: [ID %u] Framebuffer object created successfully", target.id);
    return target;
}

void UnloadRenderTexture(RenderTexture2D target) {
    if (!engine::rl::Ready() || target.id == 0) return;
    if (target.texture.id) rlUnloadTexture(target.texture.id);
    if (target.depth.id) glDeleteRenderbuffers(1, &target.depth.id);
    rlUnloadFramebuffer(target.id);
}

}  // extern "C"
