// raylib 6's public interface as the game and its tests use it, checked at
// compile time against whichever raylib.h, raymath.h and rlgl.h the build
// uses: the engine's own, or an installed raylib 6. Every struct below is
// written out again the way raylib 6 lays it out; each field must sit at the
// same offset with the same type, and the sizes must agree, so a field that
// is missing, extra, moved or retyped stops the build. Functions are checked
// through their exact pointer types, constants through their values.
#include <cstddef>
#include <cstdio>
#include <type_traits>

#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"

namespace raylib6 {

// Nested structs are the header's own; they are checked one by one below.
struct Vector2 {
    float x, y;
};
struct Vector3 {
    float x, y, z;
};
struct Vector4 {
    float x, y, z, w;
};
struct Matrix {
    float m0, m4, m8, m12, m1, m5, m9, m13, m2, m6, m10, m14, m3, m7, m11, m15;
};
struct Color {
    unsigned char r, g, b, a;
};
struct Rectangle {
    float x, y, width, height;
};
struct Image {
    void* data;
    int width, height, mipmaps, format;
};
struct Texture {
    unsigned int id;
    int width, height, mipmaps, format;
};
struct RenderTexture {
    unsigned int id;
    ::Texture texture;
    ::Texture depth;
};
struct GlyphInfo {
    int value, offsetX, offsetY, advanceX;
    ::Image image;
};
struct Font {
    int baseSize, glyphCount, glyphPadding;
    ::Texture2D texture;
    ::Rectangle* recs;
    ::GlyphInfo* glyphs;
};
struct Camera3D {
    ::Vector3 position, target, up;
    float fovy;
    int projection;
};
struct Mesh {
    int vertexCount, triangleCount;
    float *vertices, *texcoords, *texcoords2, *normals, *tangents;
    unsigned char* colors;
    unsigned short* indices;
    int boneCount;
    unsigned char* boneIndices;
    float* boneWeights;
    float *animVertices, *animNormals;
    unsigned int vaoId;
    unsigned int* vboId;
};
struct Shader {
    unsigned int id;
    int* locs;
};
struct MaterialMap {
    ::Texture2D texture;
    ::Color color;
    float value;
};
struct Material {
    ::Shader shader;
    ::MaterialMap* maps;
    float params[4];
};
struct Transform {
    ::Vector3 translation;
    ::Quaternion rotation;
    ::Vector3 scale;
};
struct BoneInfo {
    char name[32];
    int parent;
};
struct ModelSkeleton {
    unsigned int boneCount;
    ::BoneInfo* bones;
    ::Transform* bindPose;
};
struct Model {
    ::Matrix transform;
    int meshCount, materialCount;
    ::Mesh* meshes;
    ::Material* materials;
    int* meshMaterial;
    ::ModelSkeleton skeleton;
    ::Transform* currentPose;
    ::Matrix* boneMatrices;
};
struct Ray {
    ::Vector3 position, direction;
};
struct RayCollision {
    bool hit;
    float distance;
    ::Vector3 point, normal;
};
struct BoundingBox {
    ::Vector3 min, max;
};
struct Wave {
    unsigned int frameCount, sampleRate, sampleSize, channels;
    void* data;
};
struct AudioStream {
    ::rAudioBuffer* buffer;
    ::rAudioProcessor* processor;
    unsigned int sampleRate, sampleSize, channels;
};
struct Sound {
    ::AudioStream stream;
    unsigned int frameCount;
};
struct Music {
    ::AudioStream stream;
    unsigned int frameCount;
    bool looping;
    int ctxType;
    void* ctxData;
};
struct FilePathList {
    unsigned int count;
    char** paths;
};

}  // namespace raylib6

#define SAME_SIZE(S) static_assert(sizeof(::S) == sizeof(raylib6::S), #S " has raylib 6's size")
#define SAME_FIELD(S, f)                                                                           \
    static_assert(offsetof(::S, f) == offsetof(raylib6::S, f), #S "." #f " at raylib 6's offset"); \
    static_assert(std::is_same_v<decltype(::S::f), decltype(raylib6::S::f)>, #S "." #f             \
                                                                                " has raylib 6's " \
                                                                                "type")

SAME_SIZE(Vector2);
SAME_FIELD(Vector2, x);
SAME_FIELD(Vector2, y);

SAME_SIZE(Vector3);
SAME_FIELD(Vector3, x);
SAME_FIELD(Vector3, y);
SAME_FIELD(Vector3, z);

SAME_SIZE(Vector4);
SAME_FIELD(Vector4, x);
SAME_FIELD(Vector4, w);
static_assert(std::is_same_v<Quaternion, Vector4>);

SAME_SIZE(Matrix);
SAME_FIELD(Matrix, m0);
SAME_FIELD(Matrix, m4);
SAME_FIELD(Matrix, m12);
SAME_FIELD(Matrix, m1);
SAME_FIELD(Matrix, m3);
SAME_FIELD(Matrix, m15);

SAME_SIZE(Color);
SAME_FIELD(Color, r);
SAME_FIELD(Color, g);
SAME_FIELD(Color, b);
SAME_FIELD(Color, a);

SAME_SIZE(Rectangle);
SAME_FIELD(Rectangle, x);
SAME_FIELD(Rectangle, y);
SAME_FIELD(Rectangle, width);
SAME_FIELD(Rectangle, height);

SAME_SIZE(Image);
SAME_FIELD(Image, data);
SAME_FIELD(Image, width);
SAME_FIELD(Image, height);
SAME_FIELD(Image, mipmaps);
SAME_FIELD(Image, format);

SAME_SIZE(Texture);
SAME_FIELD(Texture, id);
SAME_FIELD(Texture, width);
SAME_FIELD(Texture, height);
SAME_FIELD(Texture, mipmaps);
SAME_FIELD(Texture, format);
static_assert(std::is_same_v<Texture2D, Texture>);

SAME_SIZE(RenderTexture);
SAME_FIELD(RenderTexture, id);
SAME_FIELD(RenderTexture, texture);
SAME_FIELD(RenderTexture, depth);
static_assert(std::is_same_v<RenderTexture2D, RenderTexture>);

SAME_SIZE(GlyphInfo);
SAME_FIELD(GlyphInfo, value);
SAME_FIELD(GlyphInfo, offsetX);
SAME_FIELD(GlyphInfo, offsetY);
SAME_FIELD(GlyphInfo, advanceX);
SAME_FIELD(GlyphInfo, image);

SAME_SIZE(Font);
SAME_FIELD(Font, baseSize);
SAME_FIELD(Font, glyphCount);
SAME_FIELD(Font, glyphPadding);
SAME_FIELD(Font, texture);
SAME_FIELD(Font, recs);
SAME_FIELD(Font, glyphs);

SAME_SIZE(Camera3D);
SAME_FIELD(Camera3D, position);
SAME_FIELD(Camera3D, target);
SAME_FIELD(Camera3D, up);
SAME_FIELD(Camera3D, fovy);
SAME_FIELD(Camera3D, projection);
static_assert(std::is_same_v<Camera, Camera3D>);

SAME_SIZE(Mesh);
SAME_FIELD(Mesh, vertexCount);
SAME_FIELD(Mesh, triangleCount);
SAME_FIELD(Mesh, vertices);
SAME_FIELD(Mesh, texcoords);
SAME_FIELD(Mesh, texcoords2);
SAME_FIELD(Mesh, normals);
SAME_FIELD(Mesh, tangents);
SAME_FIELD(Mesh, colors);
SAME_FIELD(Mesh, indices);
SAME_FIELD(Mesh, boneCount);
SAME_FIELD(Mesh, boneIndices);
SAME_FIELD(Mesh, boneWeights);
SAME_FIELD(Mesh, animVertices);
SAME_FIELD(Mesh, animNormals);
SAME_FIELD(Mesh, vaoId);
SAME_FIELD(Mesh, vboId);

SAME_SIZE(Shader);
SAME_FIELD(Shader, id);
SAME_FIELD(Shader, locs);

SAME_SIZE(MaterialMap);
SAME_FIELD(MaterialMap, texture);
SAME_FIELD(MaterialMap, color);
SAME_FIELD(MaterialMap, value);

SAME_SIZE(Material);
SAME_FIELD(Material, shader);
SAME_FIELD(Material, maps);
SAME_FIELD(Material, params);

SAME_SIZE(Transform);
SAME_FIELD(Transform, translation);
SAME_FIELD(Transform, rotation);
SAME_FIELD(Transform, scale);

SAME_SIZE(BoneInfo);
SAME_FIELD(BoneInfo, name);
SAME_FIELD(BoneInfo, parent);

static_assert(std::is_same_v<ModelAnimPose, Transform*>);
SAME_SIZE(ModelSkeleton);
SAME_FIELD(ModelSkeleton, boneCount);
SAME_FIELD(ModelSkeleton, bones);
SAME_FIELD(ModelSkeleton, bindPose);

SAME_SIZE(Model);
SAME_FIELD(Model, transform);
SAME_FIELD(Model, meshCount);
SAME_FIELD(Model, materialCount);
SAME_FIELD(Model, meshes);
SAME_FIELD(Model, materials);
SAME_FIELD(Model, meshMaterial);
SAME_FIELD(Model, skeleton);
SAME_FIELD(Model, currentPose);
SAME_FIELD(Model, boneMatrices);

SAME_SIZE(Ray);
SAME_FIELD(Ray, position);
SAME_FIELD(Ray, direction);

SAME_SIZE(RayCollision);
SAME_FIELD(RayCollision, hit);
SAME_FIELD(RayCollision, distance);
SAME_FIELD(RayCollision, point);
SAME_FIELD(RayCollision, normal);

SAME_SIZE(BoundingBox);
SAME_FIELD(BoundingBox, min);
SAME_FIELD(BoundingBox, max);

SAME_SIZE(Wave);
SAME_FIELD(Wave, frameCount);
SAME_FIELD(Wave, sampleRate);
SAME_FIELD(Wave, sampleSize);
SAME_FIELD(Wave, channels);
SAME_FIELD(Wave, data);

SAME_SIZE(AudioStream);
SAME_FIELD(AudioStream, buffer);
SAME_FIELD(AudioStream, processor);
SAME_FIELD(AudioStream, sampleRate);
SAME_FIELD(AudioStream, sampleSize);
SAME_FIELD(AudioStream, channels);

SAME_SIZE(Sound);
SAME_FIELD(Sound, stream);
SAME_FIELD(Sound, frameCount);

SAME_SIZE(Music);
SAME_FIELD(Music, stream);
SAME_FIELD(Music, frameCount);
SAME_FIELD(Music, looping);
SAME_FIELD(Music, ctxType);
SAME_FIELD(Music, ctxData);

SAME_SIZE(FilePathList);
SAME_FIELD(FilePathList, count);
SAME_FIELD(FilePathList, paths);

// ---------------------------------------------------------------- functions
#define SIGNATURE(function, type) \
    static_assert(std::is_same_v<decltype(&function), type>, #function " has raylib 6's signature")

// Window, frame, cursor and monitors.
SIGNATURE(InitWindow, void (*)(int, int, const char*));
SIGNATURE(CloseWindow, void (*)(void));
SIGNATURE(WindowShouldClose, bool (*)(void));
SIGNATURE(IsWindowFullscreen, bool (*)(void));
SIGNATURE(ToggleFullscreen, void (*)(void));
SIGNATURE(SetWindowPosition, void (*)(int, int));
SIGNATURE(SetWindowSize, void (*)(int, int));
SIGNATURE(GetScreenWidth, int (*)(void));
SIGNATURE(GetScreenHeight, int (*)(void));
SIGNATURE(GetCurrentMonitor, int (*)(void));
SIGNATURE(GetMonitorWidth, int (*)(int));
SIGNATURE(GetMonitorHeight, int (*)(int));
SIGNATURE(IsCursorHidden, bool (*)(void));
SIGNATURE(EnableCursor, void (*)(void));
SIGNATURE(DisableCursor, void (*)(void));
SIGNATURE(ClearBackground, void (*)(Color));
SIGNATURE(BeginDrawing, void (*)(void));
SIGNATURE(EndDrawing, void (*)(void));
SIGNATURE(BeginMode3D, void (*)(Camera3D));
SIGNATURE(EndMode3D, void (*)(void));
SIGNATURE(BeginTextureMode, void (*)(RenderTexture2D));
SIGNATURE(EndTextureMode, void (*)(void));
SIGNATURE(SetTargetFPS, void (*)(int));
SIGNATURE(GetFrameTime, float (*)(void));

// Shaders.
SIGNATURE(LoadShaderFromMemory, Shader (*)(const char*, const char*));
SIGNATURE(GetShaderLocation, int (*)(Shader, const char*));
SIGNATURE(SetShaderValue, void (*)(Shader, int, const void*, int));
SIGNATURE(SetShaderValueMatrix, void (*)(Shader, int, Matrix));
SIGNATURE(UnloadShader, void (*)(Shader));

// Log and files.
SIGNATURE(TraceLog, void (*)(int, const char*, ...));
SIGNATURE(FileExists, bool (*)(const char*));
SIGNATURE(DirectoryExists, bool (*)(const char*));
SIGNATURE(LoadFileText, char* (*)(const char*));
SIGNATURE(UnloadFileText, void (*)(char*));
SIGNATURE(GetFileNameWithoutExt, const char* (*)(const char*));
SIGNATURE(LoadDirectoryFilesEx, FilePathList (*)(const char*, const char*, bool));
SIGNATURE(UnloadDirectoryFiles, void (*)(FilePathList));
// raylib has declared the text as `char *` and as `const char *`; the game
// passes a writable buffer, which either takes.
static_assert(std::is_same_v<
              decltype(SaveFileText(static_cast<const char*>(nullptr), static_cast<char*>(nullptr))), bool>);

// Input.
SIGNATURE(SetExitKey, void (*)(int));
SIGNATURE(IsKeyPressed, bool (*)(int));
SIGNATURE(IsKeyDown, bool (*)(int));
SIGNATURE(IsMouseButtonPressed, bool (*)(int));
SIGNATURE(IsMouseButtonDown, bool (*)(int));
SIGNATURE(IsMouseButtonReleased, bool (*)(int));
SIGNATURE(GetMousePosition, Vector2 (*)(void));
SIGNATURE(GetMouseDelta, Vector2 (*)(void));

// 2D shapes.
SIGNATURE(DrawLine, void (*)(int, int, int, int, Color));
SIGNATURE(DrawCircle, void (*)(int, int, float, Color));
SIGNATURE(DrawCircleLines, void (*)(int, int, float, Color));
SIGNATURE(DrawRectangle, void (*)(int, int, int, int, Color));
SIGNATURE(DrawRectangleRec, void (*)(Rectangle, Color));
SIGNATURE(DrawRectangleLines, void (*)(int, int, int, int, Color));
SIGNATURE(DrawRectangleLinesEx, void (*)(Rectangle, float, Color));
SIGNATURE(CheckCollisionPointRec, bool (*)(Vector2, Rectangle));

// Images and textures.
SIGNATURE(LoadImage, Image (*)(const char*));
SIGNATURE(UnloadImage, void (*)(Image));
SIGNATURE(LoadTexture, Texture2D (*)(const char*));
SIGNATURE(LoadTextureFromImage, Texture2D (*)(Image));
SIGNATURE(UnloadTexture, void (*)(Texture2D));
SIGNATURE(SetTextureFilter, void (*)(Texture2D, int));
SIGNATURE(DrawTexture, void (*)(Texture2D, int, int, Color));
SIGNATURE(DrawTextureEx, void (*)(Texture2D, Vector2, float, float, Color));
SIGNATURE(DrawTexturePro, void (*)(Texture2D, Rectangle, Rectangle, Vector2, float, Color));
SIGNATURE(Fade, Color (*)(Color, float));

// Text.
SIGNATURE(LoadFont, Font (*)(const char*));
SIGNATURE(LoadFontEx, Font (*)(const char*, int, const int*, int));
SIGNATURE(UnloadFont, void (*)(Font));
SIGNATURE(DrawFPS, void (*)(int, int));
SIGNATURE(DrawText, void (*)(const char*, int, int, int, Color));
SIGNATURE(DrawTextEx, void (*)(Font, const char*, Vector2, float, float, Color));
SIGNATURE(MeasureText, int (*)(const char*, int));
SIGNATURE(MeasureTextEx, Vector2 (*)(Font, const char*, float, float));
SIGNATURE(TextFormat, const char* (*)(const char*, ...));

// 3D shapes, collisions and models.
SIGNATURE(DrawLine3D, void (*)(Vector3, Vector3, Color));
SIGNATURE(DrawSphere, void (*)(Vector3, float, Color));
SIGNATURE(CheckCollisionBoxes, bool (*)(BoundingBox, BoundingBox));
SIGNATURE(GetRayCollisionBox, RayCollision (*)(Ray, BoundingBox));
SIGNATURE(LoadModel, Model (*)(const char*));
SIGNATURE(UnloadModel, void (*)(Model));
SIGNATURE(DrawModel, void (*)(Model, Vector3, float, Color));
SIGNATURE(GetMeshBoundingBox, BoundingBox (*)(Mesh));

// Audio.
SIGNATURE(InitAudioDevice, void (*)(void));
SIGNATURE(CloseAudioDevice, void (*)(void));
SIGNATURE(IsAudioDeviceReady, bool (*)(void));
SIGNATURE(LoadSound, Sound (*)(const char*));
SIGNATURE(UnloadSound, void (*)(Sound));
SIGNATURE(PlaySound, void (*)(Sound));
SIGNATURE(LoadMusicStream, Music (*)(const char*));
SIGNATURE(UnloadMusicStream, void (*)(Music));
SIGNATURE(PlayMusicStream, void (*)(Music));
SIGNATURE(UpdateMusicStream, void (*)(Music));
SIGNATURE(StopMusicStream, void (*)(Music));
SIGNATURE(PauseMusicStream, void (*)(Music));
SIGNATURE(ResumeMusicStream, void (*)(Music));
SIGNATURE(SetMusicVolume, void (*)(Music, float));

// raymath.
SIGNATURE(Clamp, float (*)(float, float, float));
SIGNATURE(Lerp, float (*)(float, float, float));
SIGNATURE(Vector3Add, Vector3 (*)(Vector3, Vector3));
SIGNATURE(Vector3Subtract, Vector3 (*)(Vector3, Vector3));
SIGNATURE(Vector3Scale, Vector3 (*)(Vector3, float));
SIGNATURE(Vector3Negate, Vector3 (*)(Vector3));
SIGNATURE(Vector3Length, float (*)(Vector3));
SIGNATURE(Vector3Normalize, Vector3 (*)(Vector3));
SIGNATURE(Vector3DotProduct, float (*)(Vector3, Vector3));
SIGNATURE(Vector3CrossProduct, Vector3 (*)(Vector3, Vector3));
SIGNATURE(Vector3Angle, float (*)(Vector3, Vector3));
SIGNATURE(Vector3Lerp, Vector3 (*)(Vector3, Vector3, float));
SIGNATURE(Vector3RotateByAxisAngle, Vector3 (*)(Vector3, Vector3, float));
SIGNATURE(MatrixMultiply, Matrix (*)(Matrix, Matrix));

// rlgl, for the shadow map.
SIGNATURE(rlLoadFramebuffer, unsigned int (*)(void));
SIGNATURE(rlEnableFramebuffer, void (*)(unsigned int));
SIGNATURE(rlDisableFramebuffer, void (*)(void));
SIGNATURE(rlLoadTextureDepth, unsigned int (*)(int, int, bool));
SIGNATURE(rlFramebufferAttach, void (*)(unsigned int, unsigned int, int, int, int));
SIGNATURE(rlFramebufferComplete, bool (*)(unsigned int));
SIGNATURE(rlUnloadTexture, void (*)(unsigned int));
SIGNATURE(rlUnloadFramebuffer, void (*)(unsigned int));
SIGNATURE(rlGetMatrixModelview, Matrix (*)(void));
SIGNATURE(rlGetMatrixProjection, Matrix (*)(void));
SIGNATURE(rlActiveTextureSlot, void (*)(int));
SIGNATURE(rlEnableTexture, void (*)(unsigned int));

// ---------------------------------------------------------------- constants
static_assert(KEY_NULL == 0 && KEY_SPACE == 32 && KEY_A == 65 && KEY_D == 68 && KEY_S == 83 && KEY_W == 87);
static_assert(KEY_ESCAPE == 256 && KEY_F12 == 301 && KEY_LEFT_CONTROL == 341);
static_assert(MOUSE_BUTTON_LEFT == 0 && MOUSE_BUTTON_RIGHT == 1);
static_assert(CAMERA_PERSPECTIVE == 0 && CAMERA_ORTHOGRAPHIC == 1);
static_assert(SHADER_UNIFORM_VEC3 == 2 && SHADER_UNIFORM_INT == 4);
static_assert(TEXTURE_FILTER_BILINEAR == 1);
static_assert(LOG_INFO == 3 && LOG_WARNING == 4 && LOG_ERROR == 5);
static_assert(RL_ATTACHMENT_DEPTH == 100 && RL_ATTACHMENT_TEXTURE2D == 100);

// Built, it has passed; the run only says so.
int main() {
    std::puts("raylib 6 interface: layouts, signatures and constants as the game uses them");
    return 0;
}
