// The low-level part of the engine's renderer that the game reaches directly:
// framebuffers, depth textures, texture slots and the current matrices, with
// rlgl's names and constants.
#ifndef RLGL_H
#define RLGL_H

#include "raylib.h"

#define RLGL_VERSION "6.0"

#define RL_CULL_DISTANCE_NEAR 0.05
#define RL_CULL_DISTANCE_FAR 4000.0

#define RL_DEFAULT_BATCH_BUFFER_ELEMENTS 8192
#define RL_MAX_MATRIX_STACK_SIZE 32

#define RL_TEXTURE_WRAP_S 0x2802
#define RL_TEXTURE_WRAP_T 0x2803
#define RL_TEXTURE_MAG_FILTER 0x2800
#define RL_TEXTURE_MIN_FILTER 0x2801
#define RL_TEXTURE_FILTER_NEAREST 0x2600
#define RL_TEXTURE_FILTER_LINEAR 0x2601
#define RL_TEXTURE_WRAP_REPEAT 0x2901
#define RL_TEXTURE_WRAP_CLAMP 0x812F

#define RL_LINES 0x0001
#define RL_TRIANGLES 0x0004
#define RL_QUADS 0x0007

#define RL_MODELVIEW 0x1700
#define RL_PROJECTION 0x1701

typedef enum {
    RL_ATTACHMENT_COLOR_CHANNEL0 = 0,
    RL_ATTACHMENT_COLOR_CHANNEL1 = 1,
    RL_ATTACHMENT_COLOR_CHANNEL2 = 2,
    RL_ATTACHMENT_COLOR_CHANNEL3 = 3,
    RL_ATTACHMENT_COLOR_CHANNEL4 = 4,
    RL_ATTACHMENT_COLOR_CHANNEL5 = 5,
    RL_ATTACHMENT_COLOR_CHANNEL6 = 6,
    RL_ATTACHMENT_COLOR_CHANNEL7 = 7,
    RL_ATTACHMENT_DEPTH = 100,
    RL_ATTACHMENT_STENCIL = 200,
} rlFramebufferAttachType;

typedef enum {
    RL_ATTACHMENT_CUBEMAP_POSITIVE_X = 0,
    RL_ATTACHMENT_CUBEMAP_NEGATIVE_X = 1,
    RL_ATTACHMENT_CUBEMAP_POSITIVE_Y = 2,
    RL_ATTACHMENT_CUBEMAP_NEGATIVE_Y = 3,
    RL_ATTACHMENT_CUBEMAP_POSITIVE_Z = 4,
    RL_ATTACHMENT_CUBEMAP_NEGATIVE_Z = 5,
    RL_ATTACHMENT_TEXTURE2D = 100,
    RL_ATTACHMENT_RENDERBUFFER = 200,
} rlFramebufferAttachTextureType;

#ifdef __cplusplus
extern "C" {
#endif

// Matrices
void rlMatrixMode(int mode);
void rlPushMatrix(void);
void rlPopMatrix(void);
void rlLoadIdentity(void);
void rlTranslatef(float x, float y, float z);
void rlRotatef(float angle, float x, float y, float z);
void rlScalef(float x, float y, float z);
void rlMultMatrixf(const float* matf);
Matrix rlGetMatrixModelview(void);
Matrix rlGetMatrixProjection(void);
Matrix rlGetMatrixTransform(void);
void rlSetMatrixModelview(Matrix view);
void rlSetMatrixProjection(Matrix proj);
double rlGetCullDistanceNear(void);
double rlGetCullDistanceFar(void);

// Textures
void rlActiveTextureSlot(int slot);
void rlEnableTexture(unsigned int id);
void rlDisableTexture(void);
unsigned int rlLoadTextureDepth(int width, int height, bool useRenderBuffer);
void rlUnloadTexture(unsigned int id);
unsigned int rlGetTextureIdDefault(void);
unsigned int rlGetShaderIdDefault(void);
int* rlGetShaderLocsDefault(void);

// Framebuffers
unsigned int rlLoadFramebuffer(void);
void rlEnableFramebuffer(unsigned int id);
void rlDisableFramebuffer(void);
void rlFramebufferAttach(unsigned int fboId, unsigned int texId, int attachType, int texType, int mipLevel);
bool rlFramebufferComplete(unsigned int id);
void rlUnloadFramebuffer(unsigned int id);

// State
void rlEnableDepthTest(void);
void rlDisableDepthTest(void);
void rlEnableBackfaceCulling(void);
void rlDisableBackfaceCulling(void);
void rlViewport(int x, int y, int width, int height);
void rlDrawRenderBatchActive(void);

#ifdef __cplusplus
}
#endif

#endif  // RLGL_H
