// Shader programs: building GLSL 330 sources with the engine's fixed attribute
// names, the location table, uniform uploads, and the default program that
// everything unlit is drawn with.
#include <cstdlib>
#include <string>
#include <vector>

#include "file_access.h"
#include "gl_api.h"
#include "raylib.h"
#include "rlgl_internal.h"
#include "trace.h"

namespace {

const char* DEFAULT_VS = R"(#version 330
in vec3 vertexPosition;
in vec2 vertexTexCoord;
in vec4 vertexColor;
out vec2 fragTexCoord;
out vec4 fragColor;
uniform mat4 mvp;
void main() {
    fragTexCoord = vertexTexCoord;
    fragColor = vertexColor;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

const char* DEFAULT_FS = R"(#version 330
in vec2 fragTexCoord;
in vec4 fragColor;
out vec4 finalColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
void main() {
    finalColor = texture(texture0, fragTexCoord) * colDiffuse * fragColor;
}
)";

struct AttributeName {
    int slot;
    const char* name;
    int loc;  // index in the location table
};

const AttributeName ATTRIBUTES[] = {
    {engine::rl::ATTRIB_POSITION, "vertexPosition", SHADER_LOC_VERTEX_POSITION},
    {engine::rl::ATTRIB_TEXCOORD, "vertexTexCoord", SHADER_LOC_VERTEX_TEXCOORD01},
    {engine::rl::ATTRIB_NORMAL, "vertexNormal", SHADER_LOC_VERTEX_NORMAL},
    {engine::rl::ATTRIB_COLOR, "vertexColor", SHADER_LOC_VERTEX_COLOR},
    {engine::rl::ATTRIB_TANGENT, "vertexTangent", SHADER_LOC_VERTEX_TANGENT},
    {engine::rl::ATTRIB_TEXCOORD2, "vertexTexCoord2", SHADER_LOC_VERTEX_TEXCOORD02},
};

const struct {
    const char* name;
    int loc;
} UNIFORMS[] = {
    {"mvp", SHADER_LOC_MATRIX_MVP},
    {"matView", SHADER_LOC_MATRIX_VIEW},
    {"matProjection", SHADER_LOC_MATRIX_PROJECTION},
    {"matModel", SHADER_LOC_MATRIX_MODEL},
    {"matNormal", SHADER_LOC_MATRIX_NORMAL},
    {"colDiffuse", SHADER_LOC_COLOR_DIFFUSE},
    {"texture0", SHADER_LOC_MAP_ALBEDO},
    {"texture1", SHADER_LOC_MAP_METALNESS},
    {"texture2", SHADER_LOC_MAP_NORMAL},
};

Shader defaultShader{};
int nextSamplerUnit = 1;

std::string InfoLog(unsigned int object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? length : 0, '\0');
    if (length > 0) {
        if (program)
            glGetProgramInfoLog(object, length, nullptr, log.data());
        else
            glGetShaderInfoLog(object, length, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    }
    return log;
}

unsigned int Compile(const char* source, GLenum stage) {
    unsigned int id = glCreateShader(stage);
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    GLint ok = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (ok) return id;
    const char* kind = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    TraceLog(LOG_WARNING, "SHADER: [ID %u] Failed to compile %s shader code", id, kind);
    TraceLog(LOG_WARNING, "SHADER: [ID %u] Compile error: %s", id, InfoLog(id, false).c_str());
    glDeleteShader(id);
    return 0;
}

// 0 when either stage fails to compile or the program fails to link.
unsigned int Build(const char* vsCode, const char* fsCode) {
    unsigned int vs = Compile(vsCode, GL_VERTEX_SHADER);
    unsigned int fs = vs ? Compile(fsCode, GL_FRAGMENT_SHADER) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    unsigned int program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    for (const AttributeName& a : ATTRIBUTES) glBindAttribLocation(program, a.slot, a.name);
    glLinkProgram(program);
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    TraceLog(LOG_WARNING, "SHADER: [ID %u] Failed to link shader program", program);
    TraceLog(LOG_WARNING, "SHADER: [ID %u] Link error: %s", program, InfoLog(program, true).c_str());
    glDeleteProgram(program);
    return 0;
}

// Program 0 (a build that failed) gets a table of its own with every location unset.
int* LocationTable(unsigned int program) {
    int* locs = static_cast<int*>(malloc(MAX_SHADER_LOCATIONS * sizeof(int)));
    if (locs == nullptr) return nullptr;
    for (int i = 0; i < MAX_SHADER_LOCATIONS; i++) locs[i] = -1;
    if (program == 0) return locs;
    for (const AttributeName& a : ATTRIBUTES) locs[a.loc] = glGetAttribLocation(program, a.name);
    for (const auto& u : UNIFORMS) locs[u.loc] = glGetUniformLocation(program, u.name);
    return locs;
}

bool Usable(Shader shader) {
    return engine::rl::Ready() && shader.id != 0;
}

// Uniform uploads go to the program itself; the batch is drawn first so that
// what was drawn before sees the old values.
void UseForUpload(Shader shader) {
    engine::rl::Flush();
    glUseProgram(shader.id);
}

std::string ReadText(const char* fileName) {
    std::vector<unsigned char> bytes;
    if (!engine::files::ReadRegular(fileName, engine::files::MAX_TEXT_BYTES, "SHADER", bytes))
        return std::string();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

namespace engine::rl {

void InitDefaultShader() {
    defaultShader.id = Build(DEFAULT_VS, DEFAULT_FS);
    defaultShader.locs = LocationTable(defaultShader.id);
    TraceLog(LOG_INFO, "SHADER: [ID %u] Default shader loaded successfully", defaultShader.id);
}

void ShutdownDefaultShader() {
    glUseProgram(0);
    glDeleteProgram(defaultShader.id);
    free(defaultShader.locs);
    defaultShader = {};
}

Shader DefaultShader() {
    return defaultShader;
}

}  // namespace engine::rl

extern "C" {

Shader LoadShaderFromMemory(const char* vsCode, const char* fsCode) {
    if (!engine::rl::Ready()) return Shader{};
    if (!vsCode && !fsCode) return defaultShader;
    // A failed build gives program 0, which draws nothing and is not valid.
    unsigned int program = Build(vsCode ? vsCode : DEFAULT_VS, fsCode ? fsCode : DEFAULT_FS);
    if (!program) {
        TraceLog(LOG_WARNING, "SHADER: Failed to load custom shader");
        return Shader{0, LocationTable(0)};
    }
    TraceLog(LOG_INFO, "SHADER: [ID %u] Program shader loaded successfully", program);
    return Shader{program, LocationTable(program)};
}

Shader LoadShader(const char* vsFileName, const char* fsFileName) {
    std::string vs = vsFileName ? ReadText(vsFileName) : std::string();
    std::string fs = fsFileName ? ReadText(fsFileName) : std::string();
    return LoadShaderFromMemory(vs.empty() ? nullptr : vs.c_str(), fs.empty() ? nullptr : fs.c_str());
}

bool IsShaderValid(Shader shader) {
    return shader.id != 0 && shader.locs != nullptr;
}

int GetShaderLocation(Shader shader, const char* uniformName) {
    if (!Usable(shader) || !uniformName) return -1;
    int loc = glGetUniformLocation(shader.id, uniformName);
    if (loc == -1)
        TraceLog(LOG_WARNING, "SHADER: [ID %u] Failed to find shader uniform: %s", shader.id, uniformName);
    return loc;
}

int GetShaderLocationAttrib(Shader shader, const char* attribName) {
    if (!Usable(shader) || !attribName) return -1;
    return glGetAttribLocation(shader.id, attribName);
}

void SetShaderValueV(Shader shader, int locIndex, const void* value, int uniformType, int count) {
    if (!Usable(shader) || locIndex < 0 || !value || count <= 0) return;
    UseForUpload(shader);
    const float* f = static_cast<const float*>(value);
    const int* i = static_cast<const int*>(value);
    switch (uniformType) {
        case SHADER_UNIFORM_FLOAT:
            glUniform1fv(locIndex, count, f);
            break;
        case SHADER_UNIFORM_VEC2:
            glUniform2fv(locIndex, count, f);
            break;
        case SHADER_UNIFORM_VEC3:
            glUniform3fv(locIndex, count, f);
            break;
        case SHADER_UNIFORM_VEC4:
            glUniform4fv(locIndex, count, f);
            break;
        case SHADER_UNIFORM_INT:
        case SHADER_UNIFORM_SAMPLER2D:
            glUniform1iv(locIndex, count, i);
            break;
        case SHADER_UNIFORM_IVEC2:
            glUniform2iv(locIndex, count, i);
            break;
        case SHADER_UNIFORM_IVEC3:
            glUniform3iv(locIndex, count, i);
            break;
        case SHADER_UNIFORM_IVEC4:
            glUniform4iv(locIndex, count, i);
            break;
        default:
            TraceLog(LOG_WARNING, "SHADER: Failed to set uniform value, data type not recognized");
    }
}

void SetShaderValue(Shader shader, int locIndex, const void* value, int uniformType) {
    SetShaderValueV(shader, locIndex, value, uniformType, 1);
}

void SetShaderValueMatrix(Shader shader, int locIndex, Matrix mat) {
    if (!Usable(shader) || locIndex < 0) return;
    UseForUpload(shader);
    engine::rl::UniformMatrix(locIndex, mat);
}

// Binds the texture on a unit of its own (1 to 9; unit 0 belongs to the batch
// and to material map 0, unit 10 to the game) and points the sampler there.
void SetShaderValueTexture(Shader shader, int locIndex, Texture2D texture) {
    if (!Usable(shader) || locIndex < 0) return;
    UseForUpload(shader);
    int unit = nextSamplerUnit;
    nextSamplerUnit = nextSamplerUnit % 9 + 1;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(locIndex, unit);
}

void UnloadShader(Shader shader) {
    if (shader.id == defaultShader.id && shader.id != 0) return;  // never the default program
    if (shader.id != 0 && engine::rl::Ready()) {
        if (engine::rl::CurrentShader().id == shader.id) engine::rl::SetShader(Shader{});
        glDeleteProgram(shader.id);
    }
    if (shader.locs != defaultShader.locs) free(shader.locs);
    TraceLog(LOG_INFO, "SHADER: [ID %u] Unloaded shader program data from VRAM (GPU)", shader.id);
}

void BeginShaderMode(Shader shader) {
    ENGINE_TRACE("BeginShaderMode", {static_cast<float>(shader.id)});
    engine::rl::SetShader(shader);
}
void EndShaderMode(void) {
    ENGINE_TRACE("EndShaderMode");
    engine::rl::SetShader(Shader{});
}

}  // extern "C"
