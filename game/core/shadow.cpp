#include "core/shadow.h"

#include "core/level.h"
#include "raymath.h"
#include "rlgl.h"

const Vector3 sunPosition = {600.0f, 500.0f, 600.0f};

Shader depthShader = {};
Shader shadowShader = {};
int lightVPLoc = -1;
int lightPosLoc = -1;
int lightColorLoc = -1;
int shadowMapLoc = -1;
RenderTexture shadowMapRT = {};
Matrix lightViewProj = {};

// The unit the lit pass samples the shadow map from; model drawing never binds it.
static constexpr int SHADOW_MAP_UNIT = 10;

const char* const depthVS = R"(#version 330
in vec3 vertexPosition;
uniform mat4 mvp;
void main()
{
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

// Only the rasterised depth reaches the target.
const char* const depthFS = R"(#version 330
void main()
{
}
)";

const char* const shadowVS = R"(#version 330
in vec3 vertexPosition;
in vec3 vertexNormal;
in vec2 vertexTexCoord;
uniform mat4 mvp;
uniform mat4 matModel;
uniform mat4 matNormal;
uniform mat4 lightVP;
out vec3 fragPosition;
out vec3 fragNormal;
out vec2 fragTexCoord;
out vec4 fragPosLightSpace;
void main()
{
    fragPosition = vec3(matModel * vec4(vertexPosition, 1.0));
    fragNormal = normalize(vec3(matNormal * vec4(vertexNormal, 1.0)));
    fragTexCoord = vertexTexCoord;
    fragPosLightSpace = lightVP * vec4(fragPosition, 1.0);
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

// Point-light diffuse over a constant ambient, 3x3 percentage-closer shadows,
// everything tinted by the sun's colour.
const char* const shadowFS = R"(#version 330
in vec3 fragPosition;
in vec3 fragNormal;
in vec2 fragTexCoord;
in vec4 fragPosLightSpace;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
uniform vec3 lightPos;
uniform vec3 lightColor;
uniform sampler2D shadowMap;
out vec4 finalColor;

float ShadowCalc(vec3 normal, vec3 lightDir)
{
    vec3 proj = fragPosLightSpace.xyz / fragPosLightSpace.w;
    proj = proj * 0.5 + 0.5;
    if (proj.z > 1.0) return 0.0;
    float bias = max(0.0025 * (1.0 - dot(normal, lightDir)), 0.0006);
    vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
    float count = 0.0;
    for (int x = -1; x <= 1; x++) {
        for (int y = -1; y <= 1; y++) {
            float d = texture(shadowMap, proj.xy + vec2(x, y) * texel).r;
            if (proj.z - bias > d) count += 1.0;
        }
    }
    return count / 9.0;
}

void main()
{
    vec4 tex = texture(texture0, fragTexCoord);
    vec3 normal = normalize(fragNormal);
    vec3 lightDir = normalize(lightPos - fragPosition);
    float diff = max(dot(normal, lightDir), 0.0);
    float shadow = ShadowCalc(normal, lightDir);
    float lighting = 0.35 + (1.0 - shadow) * diff * 0.9;
    finalColor = vec4(tex.rgb * colDiffuse.rgb * lighting * lightColor, tex.a * colDiffuse.a);
}
)";

RenderTexture LoadShadowmapRenderTexture(int width, int height) {
    RenderTexture target = {};
    target.id = rlLoadFramebuffer();
    // BeginTextureMode takes the viewport and the aspect from the colour
    // texture's size, even though there is no colour texture.
    target.texture.width = width;
    target.texture.height = height;
    if (target.id == 0) return target;

    rlEnableFramebuffer(target.id);
    target.depth.id = rlLoadTextureDepth(width, height, false);
    target.depth.width = width;
    target.depth.height = height;
    target.depth.mipmaps = 1;
    rlFramebufferAttach(target.id, target.depth.id, RL_ATTACHMENT_DEPTH, RL_ATTACHMENT_TEXTURE2D, 0);
    if (!rlFramebufferComplete(target.id)) {
        TraceLog(LOG_WARNING, "Shadowmap framebuffer se nepodarilo vytvorit spravne");
    }
    rlDisableFramebuffer();
    return target;
}

void UnloadShadowmapRenderTexture(RenderTexture target) {
    if (target.id == 0) return;
    rlUnloadTexture(target.depth.id);
    rlUnloadFramebuffer(target.id);
}

void LoadShadowResources(void) {
    depthShader = LoadShaderFromMemory(depthVS, depthFS);
    shadowShader = LoadShaderFromMemory(shadowVS, shadowFS);
    lightVPLoc = GetShaderLocation(shadowShader, "lightVP");
    lightPosLoc = GetShaderLocation(shadowShader, "lightPos");
    lightColorLoc = GetShaderLocation(shadowShader, "lightColor");
    shadowMapLoc = GetShaderLocation(shadowShader, "shadowMap");
    shadowMapRT = LoadShadowmapRenderTexture(SHADOW_MAP_RES, SHADOW_MAP_RES);
}

void UnloadShadowResources(void) {
    UnloadShader(shadowShader);
    UnloadShader(depthShader);
    UnloadShadowmapRenderTexture(shadowMapRT);
}

void DrawLevel(bool depthPass) {
    if (levelModelLoaded) {
        Shader passShader = depthPass ? depthShader : shadowShader;
        for (int i = 0; i < levelModel.materialCount; i++) levelModel.materials[i].shader = passShader;
        DrawModel(levelModel, Vector3{0.0f, 0.0f, 0.0f}, 1.0f, WHITE);
    }
    // The sun is drawn unlit and never into the shadow map.
    if (!depthPass) DrawSphere(sunPosition, 100.0f, SUN_COLOR);
}

void RenderShadowMap(void) {
    Camera3D lightCamera = {};
    lightCamera.position = sunPosition;
    lightCamera.target = Vector3{0.0f, 0.0f, 0.0f};
    lightCamera.up = Vector3{0.0f, 1.0f, 0.0f};
    lightCamera.fovy = 400.0f;  // orthographic: the view's height in world units
    lightCamera.projection = CAMERA_ORTHOGRAPHIC;

    BeginTextureMode(shadowMapRT);
    ClearBackground(WHITE);  // no colour attachment: clears the depth to 1.0
    BeginMode3D(lightCamera);
    Matrix view = rlGetMatrixModelview();
    Matrix projection = rlGetMatrixProjection();
    DrawLevel(true);
    EndMode3D();
    EndTextureMode();

    lightViewProj = MatrixMultiply(view, projection);
    SetShaderValueMatrix(shadowShader, lightVPLoc, lightViewProj);
    SetShaderValue(shadowShader, lightPosLoc, &sunPosition, SHADER_UNIFORM_VEC3);
    float lightColor[3] = {SUN_COLOR.r / 255.0f, SUN_COLOR.g / 255.0f, SUN_COLOR.b / 255.0f};
    SetShaderValue(shadowShader, lightColorLoc, lightColor, SHADER_UNIFORM_VEC3);
    rlActiveTextureSlot(SHADOW_MAP_UNIT);
    rlEnableTexture(shadowMapRT.depth.id);
    int unit = SHADOW_MAP_UNIT;
    SetShaderValue(shadowShader, shadowMapLoc, &unit, SHADER_UNIFORM_INT);
}
