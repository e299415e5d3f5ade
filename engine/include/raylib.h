// Quorlen engine: the part of raylib's API that the game uses, with raylib's
// names, types, field orders and constants, implemented on GLFW, OpenGL 3.3,
// stb, tinyobjloader and OpenAL Soft.
#ifndef RAYLIB_H
#define RAYLIB_H

#include <stdarg.h>
#include <stdbool.h>

#define RAYLIB_VERSION_MAJOR 6
#define RAYLIB_VERSION_MINOR 0
#define RAYLIB_VERSION "6.0"

#ifndef PI
#define PI 3.14159265358979323846f
#endif
#ifndef DEG2RAD
#define DEG2RAD (PI / 180.0f)
#endif
#ifndef RAD2DEG
#define RAD2DEG (180.0f / PI)
#endif

// One colour a line reads best.
// clang-format off
#define LIGHTGRAY Color{200, 200, 200, 255}
#define GRAY Color{130, 130, 130, 255}
#define DARKGRAY Color{80, 80, 80, 255}
#define YELLOW Color{253, 249, 0, 255}
#define GOLD Color{255, 203, 0, 255}
#define ORANGE Color{255, 161, 0, 255}
#define PINK Color{255, 109, 194, 255}
#define RED Color{230, 41, 55, 255}
#define MAROON Color{190, 33, 55, 255}
#define GREEN Color{0, 228, 48, 255}
#define LIME Color{0, 158, 47, 255}
#define DARKGREEN Color{0, 117, 44, 255}
#define SKYBLUE Color{102, 191, 255, 255}
#define BLUE Color{0, 121, 241, 255}
#define DARKBLUE Color{0, 82, 172, 255}
#define PURPLE Color{200, 122, 255, 255}
#define VIOLET Color{135, 60, 190, 255}
#define DARKPURPLE Color{112, 31, 126, 255}
#define BEIGE Color{211, 176, 131, 255}
#define BROWN Color{127, 106, 79, 255}
#define DARKBROWN Color{76, 63, 47, 255}
#define WHITE Color{255, 255, 255, 255}
#define BLACK Color{0, 0, 0, 255}
#define BLANK Color{0, 0, 0, 0}
#define MAGENTA Color{255, 0, 255, 255}
#define RAYWHITE Color{245, 245, 245, 255}
// clang-format on

// ---------------------------------------------------------------- types
typedef struct Vector2 {
    float x;
    float y;
} Vector2;

typedef struct Vector3 {
    float x;
    float y;
    float z;
} Vector3;

typedef struct Vector4 {
    float x;
    float y;
    float z;
    float w;
} Vector4;

typedef Vector4 Quaternion;

// Column-major 4x4 matrix: element (row r, column c) is m[c * 4 + r].
typedef struct Matrix {
    float m0, m4, m8, m12;
    float m1, m5, m9, m13;
    float m2, m6, m10, m14;
    float m3, m7, m11, m15;
} Matrix;

typedef struct Color {
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
} Color;

typedef struct Rectangle {
    float x;
    float y;
    float width;
    float height;
} Rectangle;

typedef struct Image {
    void* data;
    int width;
    int height;
    int mipmaps;
    int format;
} Image;

typedef struct Texture {
    unsigned int id;
    int width;
    int height;
    int mipmaps;
    int format;
} Texture;

typedef Texture Texture2D;

typedef struct RenderTexture {
    unsigned int id;
    Texture texture;
    Texture depth;
} RenderTexture;

typedef RenderTexture RenderTexture2D;

typedef struct GlyphInfo {
    int value;
    int offsetX;
    int offsetY;
    int advanceX;
    Image image;
} GlyphInfo;

typedef struct Font {
    int baseSize;
    int glyphCount;
    int glyphPadding;
    Texture2D texture;
    Rectangle* recs;
    GlyphInfo* glyphs;
} Font;

typedef struct Camera3D {
    Vector3 position;
    Vector3 target;
    Vector3 up;
    float fovy;
    int projection;
} Camera3D;

typedef Camera3D Camera;

typedef struct Camera2D {
    Vector2 offset;
    Vector2 target;
    float rotation;
    float zoom;
} Camera2D;

typedef struct Mesh {
    int vertexCount;
    int triangleCount;
    float* vertices;
    float* texcoords;
    float* texcoords2;
    float* normals;
    float* tangents;
    unsigned char* colors;
    unsigned short* indices;
    int boneCount;
    unsigned char* boneIndices;
    float* boneWeights;
    float* animVertices;
    float* animNormals;
    unsigned int vaoId;
    unsigned int* vboId;
} Mesh;

typedef struct Shader {
    unsigned int id;
    int* locs;
} Shader;

typedef struct MaterialMap {
    Texture2D texture;
    Color color;
    float value;
} MaterialMap;

typedef struct Material {
    Shader shader;
    MaterialMap* maps;
    float params[4];
} Material;

typedef struct Transform {
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale;
} Transform;

typedef struct BoneInfo {
    char name[32];
    int parent;
} BoneInfo;

// A pose: one transform per bone.
typedef Transform* ModelAnimPose;

typedef struct ModelSkeleton {
    unsigned int boneCount;
    BoneInfo* bones;
    ModelAnimPose bindPose;
} ModelSkeleton;

typedef struct Model {
    Matrix transform;
    int meshCount;
    int materialCount;
    Mesh* meshes;
    Material* materials;
    int* meshMaterial;
    ModelSkeleton skeleton;
    ModelAnimPose currentPose;
    Matrix* boneMatrices;
} Model;

typedef struct Ray {
    Vector3 position;
    Vector3 direction;
} Ray;

typedef struct RayCollision {
    bool hit;
    float distance;
    Vector3 point;
    Vector3 normal;
} RayCollision;

typedef struct BoundingBox {
    Vector3 min;
    Vector3 max;
} BoundingBox;

typedef struct Wave {
    unsigned int frameCount;
    unsigned int sampleRate;
    unsigned int sampleSize;
    unsigned int channels;
    void* data;
} Wave;

typedef struct rAudioBuffer rAudioBuffer;
typedef struct rAudioProcessor rAudioProcessor;

typedef struct AudioStream {
    rAudioBuffer* buffer;
    rAudioProcessor* processor;
    unsigned int sampleRate;
    unsigned int sampleSize;
    unsigned int channels;
} AudioStream;

typedef struct Sound {
    AudioStream stream;
    unsigned int frameCount;
} Sound;

typedef struct Music {
    AudioStream stream;
    unsigned int frameCount;
    bool looping;
    int ctxType;
    void* ctxData;
} Music;

typedef struct FilePathList {
    unsigned int count;
    char** paths;
} FilePathList;

// ---------------------------------------------------------------- enums
typedef enum {
    FLAG_VSYNC_HINT = 0x00000040,
    FLAG_FULLSCREEN_MODE = 0x00000002,
    FLAG_WINDOW_RESIZABLE = 0x00000004,
    FLAG_WINDOW_HIDDEN = 0x00000080,
    FLAG_MSAA_4X_HINT = 0x00000020,
} ConfigFlags;

typedef enum {
    LOG_ALL = 0,
    LOG_TRACE,
    LOG_DEBUG,
    LOG_INFO,
    LOG_WARNING,
    LOG_ERROR,
    LOG_FATAL,
    LOG_NONE
} TraceLogLevel;

typedef enum {
    KEY_NULL = 0,
    KEY_APOSTROPHE = 39,
    KEY_COMMA = 44,
    KEY_MINUS = 45,
    KEY_PERIOD = 46,
    KEY_SLASH = 47,
    KEY_ZERO = 48,
    KEY_ONE = 49,
    KEY_TWO = 50,
    KEY_THREE = 51,
    KEY_FOUR = 52,
    KEY_FIVE = 53,
    KEY_SIX = 54,
    KEY_SEVEN = 55,
    KEY_EIGHT = 56,
    KEY_NINE = 57,
    KEY_SEMICOLON = 59,
    KEY_EQUAL = 61,
    KEY_A = 65,
    KEY_B = 66,
    KEY_C = 67,
    KEY_D = 68,
    KEY_E = 69,
    KEY_F = 70,
    KEY_G = 71,
    KEY_H = 72,
    KEY_I = 73,
    KEY_J = 74,
    KEY_K = 75,
    KEY_L = 76,
    KEY_M = 77,
    KEY_N = 78,
    KEY_O = 79,
    KEY_P = 80,
    KEY_Q = 81,
    KEY_R = 82,
    KEY_S = 83,
    KEY_T = 84,
    KEY_U = 85,
    KEY_V = 86,
    KEY_W = 87,
    KEY_X = 88,
    KEY_Y = 89,
    KEY_Z = 90,
    KEY_LEFT_BRACKET = 91,
    KEY_BACKSLASH = 92,
    KEY_RIGHT_BRACKET = 93,
    KEY_GRAVE = 96,
    KEY_SPACE = 32,
    KEY_ESCAPE = 256,
    KEY_ENTER = 257,
    KEY_TAB = 258,
    KEY_BACKSPACE = 259,
    KEY_INSERT = 260,
    KEY_DELETE = 261,
    KEY_RIGHT = 262,
    KEY_LEFT = 263,
    KEY_DOWN = 264,
    KEY_UP = 265,
    KEY_PAGE_UP = 266,
    KEY_PAGE_DOWN = 267,
    KEY_HOME = 268,
    KEY_END = 269,
    KEY_CAPS_LOCK = 280,
    KEY_SCROLL_LOCK = 281,
    KEY_NUM_LOCK = 282,
    KEY_PRINT_SCREEN = 283,
    KEY_PAUSE = 284,
    KEY_F1 = 290,
    KEY_F2 = 291,
    KEY_F3 = 292,
    KEY_F4 = 293,
    KEY_F5 = 294,
    KEY_F6 = 295,
    KEY_F7 = 296,
    KEY_F8 = 297,
    KEY_F9 = 298,
    KEY_F10 = 299,
    KEY_F11 = 300,
    KEY_F12 = 301,
    KEY_KP_0 = 320,
    KEY_KP_1 = 321,
    KEY_KP_2 = 322,
    KEY_KP_3 = 323,
    KEY_KP_4 = 324,
    KEY_KP_5 = 325,
    KEY_KP_6 = 326,
    KEY_KP_7 = 327,
    KEY_KP_8 = 328,
    KEY_KP_9 = 329,
    KEY_KP_DECIMAL = 330,
    KEY_KP_DIVIDE = 331,
    KEY_KP_MULTIPLY = 332,
    KEY_KP_SUBTRACT = 333,
    KEY_KP_ADD = 334,
    KEY_KP_ENTER = 335,
    KEY_KP_EQUAL = 336,
    KEY_LEFT_SHIFT = 340,
    KEY_LEFT_CONTROL = 341,
    KEY_LEFT_ALT = 342,
    KEY_LEFT_SUPER = 343,
    KEY_RIGHT_SHIFT = 344,
    KEY_RIGHT_CONTROL = 345,
    KEY_RIGHT_ALT = 346,
    KEY_RIGHT_SUPER = 347,
    KEY_KB_MENU = 348,
} KeyboardKey;

typedef enum {
    MOUSE_BUTTON_LEFT = 0,
    MOUSE_BUTTON_RIGHT = 1,
    MOUSE_BUTTON_MIDDLE = 2,
    MOUSE_BUTTON_SIDE = 3,
    MOUSE_BUTTON_EXTRA = 4,
    MOUSE_BUTTON_FORWARD = 5,
    MOUSE_BUTTON_BACK = 6,
} MouseButton;

typedef enum {
    MATERIAL_MAP_ALBEDO = 0,
    MATERIAL_MAP_METALNESS,
    MATERIAL_MAP_NORMAL,
    MATERIAL_MAP_ROUGHNESS,
    MATERIAL_MAP_OCCLUSION,
    MATERIAL_MAP_EMISSION,
    MATERIAL_MAP_HEIGHT,
    MATERIAL_MAP_CUBEMAP,
    MATERIAL_MAP_IRRADIANCE,
    MATERIAL_MAP_PREFILTER,
    MATERIAL_MAP_BRDF
} MaterialMapIndex;

#define MATERIAL_MAP_DIFFUSE MATERIAL_MAP_ALBEDO

typedef enum {
    SHADER_LOC_VERTEX_POSITION = 0,
    SHADER_LOC_VERTEX_TEXCOORD01,
    SHADER_LOC_VERTEX_TEXCOORD02,
    SHADER_LOC_VERTEX_NORMAL,
    SHADER_LOC_VERTEX_TANGENT,
    SHADER_LOC_VERTEX_COLOR,
    SHADER_LOC_MATRIX_MVP,
    SHADER_LOC_MATRIX_VIEW,
    SHADER_LOC_MATRIX_PROJECTION,
    SHADER_LOC_MATRIX_MODEL,
    SHADER_LOC_MATRIX_NORMAL,
    SHADER_LOC_VECTOR_VIEW,
    SHADER_LOC_COLOR_DIFFUSE,
    SHADER_LOC_COLOR_SPECULAR,
    SHADER_LOC_COLOR_AMBIENT,
    SHADER_LOC_MAP_ALBEDO,
    SHADER_LOC_MAP_METALNESS,
    SHADER_LOC_MAP_NORMAL,
    SHADER_LOC_MAP_ROUGHNESS,
    SHADER_LOC_MAP_OCCLUSION,
    SHADER_LOC_MAP_EMISSION,
    SHADER_LOC_MAP_HEIGHT,
    SHADER_LOC_MAP_CUBEMAP,
    SHADER_LOC_MAP_IRRADIANCE,
    SHADER_LOC_MAP_PREFILTER,
    SHADER_LOC_MAP_BRDF,
} ShaderLocationIndex;

#define SHADER_LOC_MAP_DIFFUSE SHADER_LOC_MAP_ALBEDO

typedef enum {
    SHADER_UNIFORM_FLOAT = 0,
    SHADER_UNIFORM_VEC2,
    SHADER_UNIFORM_VEC3,
    SHADER_UNIFORM_VEC4,
    SHADER_UNIFORM_INT,
    SHADER_UNIFORM_IVEC2,
    SHADER_UNIFORM_IVEC3,
    SHADER_UNIFORM_IVEC4,
    SHADER_UNIFORM_SAMPLER2D
} ShaderUniformDataType;

typedef enum {
    PIXELFORMAT_UNCOMPRESSED_GRAYSCALE = 1,
    PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA,
    PIXELFORMAT_UNCOMPRESSED_R5G6B5,
    PIXELFORMAT_UNCOMPRESSED_R8G8B8,
    PIXELFORMAT_UNCOMPRESSED_R5G5B5A1,
    PIXELFORMAT_UNCOMPRESSED_R4G4B4A4,
    PIXELFORMAT_UNCOMPRESSED_R8G8B8A8,
    PIXELFORMAT_UNCOMPRESSED_R32,
    PIXELFORMAT_UNCOMPRESSED_R32G32B32,
    PIXELFORMAT_UNCOMPRESSED_R32G32B32A32,
} PixelFormat;

typedef enum {
    TEXTURE_FILTER_POINT = 0,
    TEXTURE_FILTER_BILINEAR,
    TEXTURE_FILTER_TRILINEAR,
} TextureFilter;

typedef enum { CAMERA_PERSPECTIVE = 0, CAMERA_ORTHOGRAPHIC } CameraProjection;

#ifdef __cplusplus
extern "C" {
#endif

// ---------------------------------------------------------------- window and frame
void InitWindow(int width, int height, const char* title);
void CloseWindow(void);
bool WindowShouldClose(void);
bool IsWindowReady(void);
bool IsWindowFullscreen(void);
void ToggleFullscreen(void);
void SetWindowPosition(int x, int y);
void SetWindowSize(int width, int height);
void SetConfigFlags(unsigned int flags);
int GetScreenWidth(void);
int GetScreenHeight(void);
int GetRenderWidth(void);
int GetRenderHeight(void);
int GetMonitorCount(void);
int GetCurrentMonitor(void);
int GetMonitorWidth(int monitor);
int GetMonitorHeight(int monitor);
Vector2 GetWindowPosition(void);

void ShowCursor(void);
void HideCursor(void);
bool IsCursorHidden(void);
void EnableCursor(void);
void DisableCursor(void);

void ClearBackground(Color color);
void BeginDrawing(void);
void EndDrawing(void);
void BeginMode3D(Camera3D camera);
void EndMode3D(void);
void BeginTextureMode(RenderTexture2D target);
void EndTextureMode(void);
void BeginShaderMode(Shader shader);
void EndShaderMode(void);

void SetTargetFPS(int fps);
float GetFrameTime(void);
double GetTime(void);
int GetFPS(void);

void TakeScreenshot(const char* fileName);

// ---------------------------------------------------------------- shaders
Shader LoadShader(const char* vsFileName, const char* fsFileName);
Shader LoadShaderFromMemory(const char* vsCode, const char* fsCode);
bool IsShaderValid(Shader shader);
int GetShaderLocation(Shader shader, const char* uniformName);
int GetShaderLocationAttrib(Shader shader, const char* attribName);
void SetShaderValue(Shader shader, int locIndex, const void* value, int uniformType);
void SetShaderValueV(Shader shader, int locIndex, const void* value, int uniformType, int count);
void SetShaderValueMatrix(Shader shader, int locIndex, Matrix mat);
void SetShaderValueTexture(Shader shader, int locIndex, Texture2D texture);
void UnloadShader(Shader shader);

// ---------------------------------------------------------------- logging
void TraceLog(int logLevel, const char* text, ...);
void SetTraceLogLevel(int logLevel);

// ---------------------------------------------------------------- files
unsigned char* LoadFileData(const char* fileName, int* dataSize);
void UnloadFileData(unsigned char* data);
char* LoadFileText(const char* fileName);
void UnloadFileText(char* text);
bool SaveFileText(const char* fileName, const char* text);
bool FileExists(const char* fileName);
bool DirectoryExists(const char* dirPath);
bool IsFileExtension(const char* fileName, const char* ext);
const char* GetFileExtension(const char* fileName);
const char* GetFileName(const char* filePath);
const char* GetFileNameWithoutExt(const char* filePath);
FilePathList LoadDirectoryFiles(const char* dirPath);
FilePathList LoadDirectoryFilesEx(const char* basePath, const char* filter, bool scanSubdirs);
void UnloadDirectoryFiles(FilePathList files);

// ---------------------------------------------------------------- input
void SetExitKey(int key);
bool IsKeyPressed(int key);
bool IsKeyDown(int key);
bool IsKeyReleased(int key);
bool IsKeyUp(int key);
bool IsMouseButtonPressed(int button);
bool IsMouseButtonDown(int button);
bool IsMouseButtonReleased(int button);
bool IsMouseButtonUp(int button);
int GetMouseX(void);
int GetMouseY(void);
Vector2 GetMousePosition(void);
Vector2 GetMouseDelta(void);
void SetMousePosition(int x, int y);

// ---------------------------------------------------------------- shapes (2D)
void DrawPixel(int posX, int posY, Color color);
void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color);
void DrawLineV(Vector2 startPos, Vector2 endPos, Color color);
void DrawLineEx(Vector2 startPos, Vector2 endPos, float thick, Color color);
void DrawCircle(int centerX, int centerY, float radius, Color color);
void DrawCircleV(Vector2 center, float radius, Color color);
void DrawCircleLines(int centerX, int centerY, float radius, Color color);
void DrawRectangle(int posX, int posY, int width, int height, Color color);
void DrawRectangleV(Vector2 position, Vector2 size, Color color);
void DrawRectangleRec(Rectangle rec, Color color);
void DrawRectanglePro(Rectangle rec, Vector2 origin, float rotation, Color color);
void DrawRectangleLines(int posX, int posY, int width, int height, Color color);
void DrawRectangleLinesEx(Rectangle rec, float lineThick, Color color);
void DrawTriangle(Vector2 v1, Vector2 v2, Vector2 v3, Color color);

bool CheckCollisionRecs(Rectangle rec1, Rectangle rec2);
bool CheckCollisionPointRec(Vector2 point, Rectangle rec);

// ---------------------------------------------------------------- images and textures
Image LoadImage(const char* fileName);
Image LoadImageFromMemory(const char* fileType, const unsigned char* fileData, int dataSize);
Image LoadImageFromScreen(void);
Image GenImageColor(int width, int height, Color color);
bool IsImageValid(Image image);
void UnloadImage(Image image);
bool ExportImage(Image image, const char* fileName);
Color GetImageColor(Image image, int x, int y);

Texture2D LoadTexture(const char* fileName);
Texture2D LoadTextureFromImage(Image image);
RenderTexture2D LoadRenderTexture(int width, int height);
bool IsTextureValid(Texture2D texture);
void UnloadTexture(Texture2D texture);
void UnloadRenderTexture(RenderTexture2D target);
void SetTextureFilter(Texture2D texture, int filter);

void DrawTexture(Texture2D texture, int posX, int posY, Color tint);
void DrawTextureV(Texture2D texture, Vector2 position, Color tint);
void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint);
void DrawTextureRec(Texture2D texture, Rectangle source, Vector2 position, Color tint);
void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint);

Color Fade(Color color, float alpha);
Color ColorAlpha(Color color, float alpha);

// ---------------------------------------------------------------- text
Font GetFontDefault(void);
Font LoadFont(const char* fileName);
Font LoadFontEx(const char* fileName, int fontSize, const int* codepoints, int codepointCount);
bool IsFontValid(Font font);
void UnloadFont(Font font);
void DrawFPS(int posX, int posY);
void DrawText(const char* text, int posX, int posY, int fontSize, Color color);
void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint);
int MeasureText(const char* text, int fontSize);
Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing);
const char* TextFormat(const char* text, ...);

// ---------------------------------------------------------------- 3D shapes and collisions
void DrawLine3D(Vector3 startPos, Vector3 endPos, Color color);
void DrawSphere(Vector3 centerPos, float radius, Color color);
void DrawSphereEx(Vector3 centerPos, float radius, int rings, int slices, Color color);
void DrawCube(Vector3 position, float width, float height, float length, Color color);

bool CheckCollisionBoxes(BoundingBox box1, BoundingBox box2);
RayCollision GetRayCollisionBox(Ray ray, BoundingBox box);

// ---------------------------------------------------------------- models
Model LoadModel(const char* fileName);
Model LoadModelFromMesh(Mesh mesh);
bool IsModelValid(Model model);
void UnloadModel(Model model);
BoundingBox GetModelBoundingBox(Model model);
void DrawModel(Model model, Vector3 position, float scale, Color tint);
void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                 Color tint);
void UploadMesh(Mesh* mesh, bool dynamic);
void UnloadMesh(Mesh mesh);
void DrawMesh(Mesh mesh, Material material, Matrix transform);
BoundingBox GetMeshBoundingBox(Mesh mesh);
Material LoadMaterialDefault(void);
void UnloadMaterial(Material material);

// ---------------------------------------------------------------- audio
void InitAudioDevice(void);
void CloseAudioDevice(void);
bool IsAudioDeviceReady(void);
void SetMasterVolume(float volume);

Wave LoadWave(const char* fileName);
void UnloadWave(Wave wave);
Sound LoadSound(const char* fileName);
Sound LoadSoundFromWave(Wave wave);
bool IsSoundValid(Sound sound);
void UnloadSound(Sound sound);
void PlaySound(Sound sound);
void StopSound(Sound sound);
bool IsSoundPlaying(Sound sound);
void SetSoundVolume(Sound sound, float volume);

Music LoadMusicStream(const char* fileName);
bool IsMusicValid(Music music);
void UnloadMusicStream(Music music);
void PlayMusicStream(Music music);
bool IsMusicStreamPlaying(Music music);
void UpdateMusicStream(Music music);
void StopMusicStream(Music music);
void PauseMusicStream(Music music);
void ResumeMusicStream(Music music);
void SetMusicVolume(Music music, float volume);
float GetMusicTimeLength(Music music);
float GetMusicTimePlayed(Music music);

#ifdef __cplusplus
}
#endif

#endif  // RAYLIB_H
