// What the window and frame code (core) needs from the renderer (rlgl), and
// what the renderer needs from the window. Both run on the main thread.
#ifndef ENGINE_GFX_H
#define ENGINE_GFX_H

namespace engine::gfx {

// After the OpenGL 3.3 core context is current: default shader, 1x1 white
// texture, draw batch, default font texture. Framebuffer size in pixels.
void Init(int framebufferWidth, int framebufferHeight);
// Before the context is destroyed.
void Shutdown();
// The window's framebuffer changed size (SetWindowSize, fullscreen).
void SetFramebufferSize(int width, int height);
// BeginDrawing: window framebuffer bound, viewport and 2D projection for the
// screen, modelview reset.
void BeginFrame();
// EndDrawing, before the buffers are swapped: everything batched is drawn.
void EndFrame();

}  // namespace engine::gfx

namespace engine::core {

// True once InitWindow has made a context current (renderer calls that need
// OpenGL do nothing without one).
bool HasContext();
// The window's current size in screen coordinates.
int ScreenWidth();
int ScreenHeight();

}  // namespace engine::core

#endif  // ENGINE_GFX_H
