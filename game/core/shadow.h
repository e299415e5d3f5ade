// The sun's shadow map and the lit drawing of the level: the two shader
// programs, the depth-only target and the two passes.
#ifndef QUORLEN_CORE_SHADOW_H
#define QUORLEN_CORE_SHADOW_H

#include "raylib.h"

constexpr int SHADOW_MAP_RES = 2048;
constexpr Color SUN_COLOR = {255, 44, 44, 255};
extern const Vector3 sunPosition;

// GLSL 330 sources, compiled at start-up.
extern const char* const depthVS;
extern const char* const depthFS;
extern const char* const shadowVS;
extern const char* const shadowFS;

extern Shader depthShader;   // shadow pass: depth only
extern Shader shadowShader;  // lit pass; also every level material's shader
extern int lightVPLoc;
extern int lightPosLoc;
extern int lightColorLoc;
extern int shadowMapLoc;
extern RenderTexture shadowMapRT;
extern Matrix lightViewProj;  // the light camera's view x projection of the last shadow pass

// A depth-only target: framebuffer, a colour texture of id 0 carrying the size,
// and a depth texture. Logs a warning when the framebuffer is incomplete.
RenderTexture LoadShadowmapRenderTexture(int width, int height);
void UnloadShadowmapRenderTexture(RenderTexture target);

// Compiles both programs, looks up the lit pass's uniforms and creates the
// shadow map; needs the window. Unloading releases them in the reverse order
// of their use: lit shader, depth shader, then the map.
void LoadShadowResources(void);
void UnloadShadowResources(void);

// Draws the level with the pass's shader; the lit pass adds the sun sphere.
// Call between BeginMode3D and EndMode3D.
void DrawLevel(bool depthPass);

// The whole shadow pass from the sun, then the light's uniforms and the map on
// texture unit 10 for the lit pass of the same frame. Call before BeginDrawing.
void RenderShadowMap(void);

#endif  // QUORLEN_CORE_SHADOW_H
