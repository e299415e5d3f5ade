// 3D through the real renderer: camera matrices and GL state, orthographic
// extent, texture-mode viewports, a depth-only framebuffer built with the rlgl
// calls, custom shaders fed by model drawing, unlit spheres.
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gfx_fixture.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"

using namespace gfxtest;

namespace {

// Checks the 3D side of the renderer by reading back what it leaves behind: matrices, GL state,
// uniforms, depth values and pixels. Tests draw either through DrawFrame, which returns an Image,
// or between explicit Begin and End calls when they must query GL midway. Quad builds the meshes
// and LookingDownZ the cameras, so expected positions follow from simple arithmetic. DepthTarget
// and ModelDrawing set up a framebuffer and a shaded model for their tests, and ownership matters
// there: textures placed in a model's maps are released with the model.
const char* DEPTH_VS = R"(#version 330
in vec3 vertexPosition;
uniform mat4 mvp;
void main() { gl_Position = mvp * vec4(vertexPosition, 1.0); }
)";
// Writes no colour at all. The depth value still reaches the depth buffer, because GL takes it
// from the vertex position and not from the fragment shader.
const char* DEPTH_FS = "#version 330\nvoid main() {}\n";

// Uses every uniform that model drawing sets, so none is optimised away.
const char* PROBE_VS = R"(#version 330
in vec3 vertexPosition;
in vec2 vertexTexCoord;
in vec3 vertexNormal;
uniform mat4 mvp;
uniform mat4 matModel;
uniform mat4 matNormal;
out vec2 fragTexCoord;
out vec3 fragPosition;
out vec3 fragNormal;
void main() {
    fragTexCoord = vertexTexCoord;
    fragPosition = (matModel * vec4(vertexPosition, 1.0)).xyz;
    fragNormal = (matNormal * vec4(vertexNormal, 0.0)).xyz;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";
// The discard never happens with the small coordinates used here, but it makes the output depend
// on fragPosition and fragNormal. Without it the compiler could drop matModel and matNormal, and
// their values could not be read back.
const char* PROBE_FS = R"(#version 330
in vec2 fragTexCoord;
in vec3 fragPosition;
in vec3 fragNormal;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main() {
    if (fragPosition.x > 1e30 || fragNormal.z > 1e30) discard;
    finalColor = texture(texture0, fragTexCoord) * colDiffuse;
}
)";

// Returns a malloc block that belongs to the mesh it is stored in and is freed when that mesh is
// unloaded.
float* Floats(std::initializer_list<float> values) {
    float* p = static_cast<float*>(malloc(values.size() * sizeof(float)));
    std::copy(values.begin(), values.end(), p);
    return p;
}

// A rectangle in the z = 0 plane facing +z, as an indexed mesh on the GPU.
Mesh Quad(float x0, float y0, float x1, float y1) {
    // Zeroed so that the arrays this mesh does not use are null and not stray pointers for
    // UploadMesh or the later unload.
    Mesh mesh{};
    mesh.vertexCount = 4;
    mesh.triangleCount = 2;
    // Corners run counter-clockwise seen from +z: bottom-left, bottom-right, top-right, top-left.
    mesh.vertices = Floats({x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0});
    // The lower corners get v 1 and the upper ones v 0, which puts the first row of an image at
    // the top.
    mesh.texcoords = Floats({0, 1, 1, 1, 1, 0, 0, 0});
    mesh.normals = Floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    mesh.indices = static_cast<unsigned short*>(malloc(6 * sizeof(unsigned short)));
    // Two triangles that share the diagonal 0-2. Both keep the counter-clockwise order, so with
    // back faces culled the quad is visible from +z only.
    const unsigned short order[6] = {0, 1, 2, 0, 2, 3};
    memcpy(mesh.indices, order, sizeof(order));
    UploadMesh(&mesh, false);
    return mesh;
}

// The camera sits on the z axis, so +x is right, +y is up and a point at height z is distance - z
// away. The fovy argument is an angle in degrees for a perspective camera but the visible height
// in world units for an orthographic one.
Camera3D LookingDownZ(float distance, float fovy, int projection) {
    return Camera3D{{0, 0, distance}, {0, 0, 0}, {0, 1, 0}, fovy, projection};
}

// Compares element by element with an absolute tolerance, so large entries are held to the same
// margin as small ones.
void ExpectMatrixNear(const Matrix& a, const Matrix& b, float tolerance = 1e-5f) {
    float16 fa = MatrixToFloatV(a), fb = MatrixToFloatV(b);
    for (int i = 0; i < 16; i++) EXPECT_NEAR(fa.v[i], fb.v[i], tolerance) << "element " << i;
}

// Reads the value the program object currently holds. If the program has no such uniform, GL
// writes nothing and the result is a matrix of zeros.
Matrix UniformMatrix(unsigned int program, const char* name) {
    float v[16] = {};
    glGetUniformfv(program, glGetUniformLocation(program, name), v);
    // GL returns the columns in order (m0..m15); Matrix lists its fields row by row.
    return Matrix{v[0], v[4], v[8],  v[12], v[1], v[5], v[9],  v[13],
                  v[2], v[6], v[10], v[14], v[3], v[7], v[11], v[15]};
}

// Index 0 and 1 give the viewport's corner, 2 its width and 3 its height.
GLint Viewport(int i) {
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    return v[i];
}

TEST(Camera, Mode3DSetsLookAtPerspectiveAndDepthState) {
    Camera3D camera{{1, 2, 3}, {0, 0, 0}, {0, 1, 0}, 70, CAMERA_PERSPECTIVE};
    BeginDrawing();
    BeginMode3D(camera);
    // These checks run between BeginMode3D and EndMode3D because the latter puts the 2D matrices
    // and depth state back.
    ExpectMatrixNear(rlGetMatrixModelview(), MatrixLookAt(camera.position, camera.target, camera.up));
    ExpectMatrixNear(rlGetMatrixProjection(),
                     MatrixPerspective(70 * DEG2RAD, (double)WIDTH / HEIGHT, 0.05, 4000));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint front = 0, cull = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    // Counter-clockwise faces are the front and back faces are dropped, which is the winding that
    // Quad relies on.
    EXPECT_EQ(front, GL_CCW);
    EXPECT_EQ(cull, GL_BACK);
    EndMode3D();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    // Top and bottom are given as 0 and HEIGHT so that y grows downward in 2D drawing.
    ExpectMatrixNear(rlGetMatrixProjection(), MatrixOrtho(0, WIDTH, HEIGHT, 0, 0, 1));
    ExpectMatrixNear(rlGetMatrixModelview(), MatrixIdentity());
    EndDrawing();
    EXPECT_DOUBLE_EQ(rlGetCullDistanceNear(), 0.05);
    EXPECT_DOUBLE_EQ(rlGetCullDistanceFar(), 4000.0);
}

TEST(Camera, TextureModeWithoutColourTextureUsesItsSize) {
    // The target has neither a framebuffer nor a texture id, only a size. The viewport and the
    // camera's aspect must come from that size and not from the window.
    RenderTexture2D target{};
    target.texture.width = target.texture.height = 2048;
    BeginDrawing();
    BeginTextureMode(target);
    EXPECT_EQ(Viewport(2), 2048);
    EXPECT_EQ(Viewport(3), 2048);
    BeginMode3D(LookingDownZ(10, 70, CAMERA_PERSPECTIVE));
    Matrix p = rlGetMatrixProjection();
    // m0 is m5 divided by the aspect ratio, so they are equal only if the square target, not the
    // window, decides the aspect.
    EXPECT_FLOAT_EQ(p.m0, p.m5);  // aspect 1
    EndMode3D();
    BeginMode3D(LookingDownZ(10, 400, CAMERA_ORTHOGRAPHIC));
    // A view 400 units wide is mapped onto the clip range -1 to 1, which is 2 long, hence 2 / 400.
    EXPECT_FLOAT_EQ(rlGetMatrixProjection().m0, 2.0f / 400);
    EXPECT_FLOAT_EQ(rlGetMatrixProjection().m5, 2.0f / 400);
    EndMode3D();
    EndTextureMode();
    // Leaving texture mode must bring back the window's viewport, or later 2D drawing would be
    // scaled to the target.
    EXPECT_EQ(Viewport(2), WIDTH);
    EXPECT_EQ(Viewport(3), HEIGHT);
    EndDrawing();
}

TEST(Camera, OrthographicFovy400SeesExactly200UnitsEachWay) {
    RenderTexture2D target = LoadRenderTexture(400, 400);
    ASSERT_NE(target.id, 0u);
    BeginDrawing();
    BeginTextureMode(target);
    ClearBackground(BLACK);
    BeginMode3D(LookingDownZ(100, 400, CAMERA_ORTHOGRAPHIC));
    // Vector3Transform does not divide by w. That is enough here, since an orthographic projection
    // leaves w at 1 and the result is already the clip position.
    Vector3 edge =
        Vector3Transform(Vector3Transform({200, -200, 0}, rlGetMatrixModelview()), rlGetMatrixProjection());
    EXPECT_FLOAT_EQ(edge.x, 1.0f);
    EXPECT_FLOAT_EQ(edge.y, -1.0f);
    // At 400 units over 400 pixels one unit is one pixel, and column c shows x from c - 200 to c -
    // 199. The cube from 190 to 200 therefore fills columns 390 to 399.
    DrawCube({195, 0, 0}, 10, 10, 10, RED);   // x 190..200: the last ten columns
    DrawCube({-195, 0, 0}, 10, 10, 10, RED);  // x -200..-190: the first ten
    DrawCube({0, 205, 0}, 10, 10, 10, RED);   // entirely outside
    EndMode3D();
    // Cubes are collected in a batch, so they must be sent to the GPU before the pixels are read.
    rlDrawRenderBatchActive();
    unsigned char row[400 * 4];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.id);
    // Row 200 from the bottom shows y 0 to 1, which cuts through the two side cubes, as they reach
    // from -5 to 5.
    glReadPixels(0, 200, 400, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EndTextureMode();
    EndDrawing();
    for (int x : {0, 9, 390, 399}) EXPECT_EQ(row[x * 4], 230) << "column " << x;
    // Columns 10 and 389 are the first ones beyond the cubes, so a view even one unit too wide or
    // too narrow shows up here or in the loop above.
    for (int x : {10, 200, 389}) EXPECT_EQ(row[x * 4], 0) << "column " << x;
    unsigned char column[400 * 4];
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.id);
    // Column 200 lies under the third cube, whose lower face sits at y 200, right on the upper
    // edge of the view. Not one of the 400 rows may show it.
    glReadPixels(200, 0, 1, 400, GL_RGBA, GL_UNSIGNED_BYTE, column);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    for (int y = 0; y < 400; y++) EXPECT_EQ(column[y * 4], 0) << "row " << y;
    UnloadRenderTexture(target);
}

// Builds a framebuffer that has a depth texture and no colour attachment. SetUp stores the outcome
// of the completeness check together with its log, so that a test can judge both afterwards.
class DepthTarget : public ::testing::Test {
  protected:
    static constexpr int SIZE = 256;
    void SetUp() override {
        fbo = rlLoadFramebuffer();
        ASSERT_NE(fbo, 0u);
        rlEnableFramebuffer(fbo);
        // The last argument asks for a texture and not a renderbuffer, so the depth can later be
        // bound and queried as a texture.
        depth = rlLoadTextureDepth(SIZE, SIZE, false);
        rlFramebufferAttach(fbo, depth, RL_ATTACHMENT_DEPTH, RL_ATTACHMENT_TEXTURE2D, 0);
        // The check works on the framebuffer as attached so far, so it has to follow
        // rlFramebufferAttach.
        log = CaptureLog([&] { complete = rlFramebufferComplete(fbo); });
        rlDisableFramebuffer();
    }
    void TearDown() override {
        rlUnloadTexture(depth);
        rlUnloadFramebuffer(fbo);
    }
    unsigned int fbo = 0, depth = 0;
    bool complete = false;
    std::string log;
};

TEST_F(DepthTarget, IsCompleteWithANearestClampedDepthTexture) {
    EXPECT_TRUE(complete);
    EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
    glBindTexture(GL_TEXTURE_2D, depth);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_DEPTH_SIZE, &value);
    // Only a lower limit, because the driver may choose the exact depth precision.
    EXPECT_GE(value, 16);
    // Nearest filtering returns stored depths unblended, and clamping keeps lookups past the
    // border from wrapping round to the opposite side.
    for (auto [name, expected] : {std::pair{GL_TEXTURE_MIN_FILTER, GL_NEAREST},
                                  {GL_TEXTURE_MAG_FILTER, GL_NEAREST},
                                  {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                                  {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}}) {
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected) << std::hex << name;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(DepthTarget, RendersLinearOrthographicDepthThroughACustomShader) {
    Shader shader = LoadShaderFromMemory(DEPTH_VS, DEPTH_FS);
    ASSERT_NE(shader.id, rlGetShaderIdDefault());
    // The view spans -200 to 200 both ways, so this quad covers the right half and overshoots the
    // edges, except at the top, where it stops at y 100.
    Model model = LoadModelFromMesh(Quad(0, -300, 300, 100));  // right half, below world y 100
    model.materials[0].shader = shader;

    RenderTexture2D target{};
    // Wraps the bare framebuffer in a RenderTexture2D by hand. The texture part has no id and only
    // supplies the size for the viewport and the aspect.
    target.id = fbo;
    target.texture.width = target.texture.height = SIZE;
    target.depth = {depth, SIZE, SIZE, 1, 0};
    BeginTextureMode(target);
    // Also resets the depth buffer to 1, the far value that the untouched texels are expected to
    // keep.
    ClearBackground(WHITE);
    BeginMode3D(LookingDownZ(10, 400, CAMERA_ORTHOGRAPHIC));
    DrawModel(model, {0, 0, 0}, 1, WHITE);        // 10 units in front of the camera
    // Moving the quad by -300 puts it at x -300 to 0. At z -990 it is 1000 units from the camera,
    // which stands at z 10.
    DrawModel(model, {-300, 0, -990}, 1, WHITE);  // left half, 1000 units in front
    EndMode3D();
    EndTextureMode();

    auto depthAt = [&](int x, int y) {
        // Starts at -1, outside the depth range of 0 to 1, so a read that delivers nothing cannot
        // pass for a real depth.
        float d = -1;
        rlDrawRenderBatchActive();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return d;
    };
    // Orthographic depth grows evenly from the near plane at 0.05 to the far plane at 4000. A
    // distance of 10 gives 9.95 / 3999.95, about 0.0025, and 1000 gives about 0.25.
    auto linear = [](float distance) { return (distance - 0.05f) / (4000.0f - 0.05f); };
    // Texel (x, y) from the bottom-left shows world (-200 + (x + 0.5) * 400 / 256, same for y).
    EXPECT_NEAR(depthAt(192, 64), linear(10), 1e-5);
    // Texel 64 shows world x and y of about -99, which is inside the moved quad.
    EXPECT_NEAR(depthAt(64, 64), linear(1000), 1e-5);
    EXPECT_NEAR(depthAt(64, 240), 1.0, 1e-6);  // world y 175: nothing drawn, cleared to far
    EXPECT_NEAR(depthAt(192, 240), 1.0, 1e-6);
    UnloadModel(model);
    UnloadShader(shader);
}

TEST(Framebuffers, IncompleteOnesAreReportedWithTheirCause) {
    struct {
        const char* cause;
        // False leaves the framebuffer without any attachment, true gives it one that has no
        // storage. GL reports the two as different causes.
        bool attachEmptyTexture;
    } cases[] = {{"missing attachment", false}, {"incomplete attachment", true}};
    for (auto& c : cases) {
        unsigned int fbo = rlLoadFramebuffer(), texture = 0;
        if (c.attachEmptyTexture) {
            glGenTextures(1, &texture);  // a name without an image
            // glGenTextures only reserves a name. The first bind turns it into a texture object,
            // which it has to be before it can be attached.
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindTexture(GL_TEXTURE_2D, 0);
            rlFramebufferAttach(fbo, texture, RL_ATTACHMENT_COLOR_CHANNEL0, RL_ATTACHMENT_TEXTURE2D, 0);
        }
        // Starts as true so that the expectation fails if the check never assigns a result.
        bool complete = true;
        std::string log = CaptureLog([&] { complete = rlFramebufferComplete(fbo); });
        EXPECT_FALSE(complete) << c.cause;
        EXPECT_NE(log.find("WARNING: FBO:"), std::string::npos) << log;
        EXPECT_NE(log.find(c.cause), std::string::npos) << log;
        rlUnloadTexture(texture);
        rlUnloadFramebuffer(fbo);
    }
}

// Provides a 2 x 2 unit quad that uses the probe shader, and a grey texture not yet placed in any
// material. A test that puts greyTexture into a map hands it over to the model's unload.
// WhiteTextureStandsInForAMissingDiffuseMap leaves the map alone and unloads it itself.
class ModelDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        shader = LoadShaderFromMemory(PROBE_VS, PROBE_FS);
        ASSERT_NE(shader.id, rlGetShaderIdDefault());
        model = LoadModelFromMesh(Quad(-1, -1, 1, 1));
        model.materials[0].shader = shader;
        Image grey = GenImageColor(2, 2, Color{200, 200, 200, 255});
        greyTexture = LoadTextureFromImage(grey);
        UnloadImage(grey);
    }
    void TearDown() override {
        UnloadModel(model);  // releases the textures in its maps
        UnloadShader(shader);
    }
    Shader shader{};
    Model model{};
    Texture2D greyTexture{};
};

TEST_F(ModelDrawing, CustomShaderReceivesMatricesColourAndTexture) {
    model.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture = greyTexture;
    model.materials[0].maps[MATERIAL_MAP_DIFFUSE].color = Color{255, 128, 255, 255};
    const Color tint{128, 255, 255, 255};
    Matrix view{}, projection{};
    Image shot = DrawFrame([&] {
        BeginMode3D(LookingDownZ(10, 45, CAMERA_PERSPECTIVE));
        // Taken inside 3D mode, because EndMode3D replaces both matrices with the 2D ones.
        view = rlGetMatrixModelview();
        projection = rlGetMatrixProjection();
        // Scaled by 2 and moved, the quad covers x -1.5 to 2.5 and y -1.75 to 2.25, so it still
        // lies under the screen centre that is sampled below.
        DrawModel(model, {0.5f, 0.25f, 0}, 2, tint);
        EndMode3D();
    });
    // In raymath the left factor applies first: scale, then move. The expected mvp extends the
    // same chain with view and projection.
    Matrix placement = MatrixMultiply(MatrixScale(2, 2, 2), MatrixTranslate(0.5f, 0.25f, 0));
    ExpectMatrixNear(UniformMatrix(shader.id, "matModel"), placement);
    // Normals need the inverse transpose of the model matrix to stay perpendicular when the scale
    // is uneven.
    ExpectMatrixNear(UniformMatrix(shader.id, "matNormal"), MatrixTranspose(MatrixInvert(placement)));
    ExpectMatrixNear(UniformMatrix(shader.id, "mvp"),
                     MatrixMultiply(MatrixMultiply(placement, view), projection));
    float colour[4] = {};
    // Uniform values stay in the program after the frame, so they can be read here. The expected
    // colour is map colour times tint: red is 255 * 128 / 255 and green 128 * 255 / 255, both 128.
    glGetUniformfv(shader.id, glGetUniformLocation(shader.id, "colDiffuse"), colour);
    EXPECT_NEAR(colour[0], 128.0f / 255, 1e-6);
    EXPECT_NEAR(colour[1], 128.0f / 255, 1e-6);
    EXPECT_NEAR(colour[2], 1.0f, 1e-6);
    EXPECT_NEAR(colour[3], 1.0f, 1e-6);
    GLint unit = -1;
    glGetUniformiv(shader.id, glGetUniformLocation(shader.id, "texture0"), &unit);
    EXPECT_EQ(unit, 0);
    // grey 200 x colDiffuse at the screen centre
    Color centre = GetImageColor(shot, WIDTH / 2, HEIGHT / 2);
    // 200 * 128 / 255 is 100.4 for red and green, while blue keeps the full 200.
    EXPECT_TRUE(Near(centre, {100, 100, 200, 255}, 1)) << Str(centre);
    UnloadImage(shot);
}

TEST_F(ModelDrawing, WhiteTextureStandsInForAMissingDiffuseMap) {
    model.materials[0].maps[MATERIAL_MAP_DIFFUSE].color = Color{255, 128, 0, 255};
    Image shot = DrawFrame([&] {
        BeginMode3D(LookingDownZ(10, 45, CAMERA_PERSPECTIVE));
        DrawModel(model, {0, 0, 0}, 1, WHITE);
        EndMode3D();
    });
    // White multiplies by one, so the map's colour must arrive unchanged.
    EXPECT_TRUE(Near(GetImageColor(shot, WIDTH / 2, HEIGHT / 2), {255, 128, 0, 255}, 1));
    UnloadTexture(greyTexture);
    UnloadImage(shot);
}

TEST_F(ModelDrawing, LeavesTextureUnitTenAndUnbindsOnlyWhatItBound) {
    Image image = GenImageColor(1, 1, BLUE);
    Texture2D shadowMap = LoadTextureFromImage(image), extra = LoadTextureFromImage(image);
    model.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture = greyTexture;
    model.materials[0].maps[1].texture = extra;
    // A texture in map 10 would normally go to unit 10. The test expects the draw to skip it and
    // keep shadowMap there.
    model.materials[0].maps[10].texture = LoadTextureFromImage(image);
    Texture2D onUnitFive = greyTexture;
    UnloadImage(image);

    BeginDrawing();
    ClearBackground(BLACK);
    glActiveTexture(GL_TEXTURE5);
    // Bound behind the model's back on a unit whose map is empty. Drawing did not bind it, so
    // drawing must not unbind it either.
    glBindTexture(GL_TEXTURE_2D, onUnitFive.id);
    rlActiveTextureSlot(10);
    rlEnableTexture(shadowMap.id);
    BeginMode3D(LookingDownZ(10, 45, CAMERA_PERSPECTIVE));
    DrawModel(model, {0, 0, 0}, 1, WHITE);
    // A batched shape after the model shows that this drawing path leaves units 5 and 10 alone
    // too.
    DrawSphere({3, 0, 0}, 0.5f, RED);
    EndMode3D();
    EndDrawing();

    // Changes the active unit as a side effect, which is why the cleanup below ends by selecting
    // unit 0 again.
    auto boundOn = [](int unit) {
        GLint id = -1;
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
        return (unsigned int)id;
    };
    EXPECT_EQ(boundOn(10), shadowMap.id);
    EXPECT_EQ(boundOn(5), onUnitFive.id);
    // Map 1 held a texture during the draw, so a zero here means the model drawing released what
    // it had bound.
    EXPECT_EQ(boundOn(1), 0u);
    EXPECT_EQ(boundOn(0), 0u);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE10);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    // This texture was never in the model. The ones in maps 1 and 10 and the grey one go with the
    // model in TearDown.
    UnloadTexture(shadowMap);
}

// Meshes drawn one after another set only what changes between them: each
// must still show its own material (shader, texture, colour), and a second
// draw of the model in the same frame its own placement.
TEST_F(ModelDrawing, EveryMeshShowsItsOwnMaterialAndEveryDrawItsPlacement) {
    Image blue = GenImageColor(1, 1, BLUE);
    struct Part {
        // Left edge of a mesh that is 1.5 units wide. Parts start 2 units apart, so a gap of half
        // a unit separates neighbours.
        float x0;
        Shader shader;
        Texture2D texture;  // id 0: none, the white texture stands in
        Color colour;
        // The colour expected on screen: texture times map colour, so grey 200 with (255, 128,
        // 255) gives (200, 100, 200).
        Color seen;
    };
    // The order makes leftovers visible. The fourth part follows the blue texture with the same
    // shader, and its red times a remaining BLUE would be black. The fifth returns to the default
    // program, which last drew green, so a colour that is not sent again would show as green.
    const Part parts[] = {
        {-3, shader, greyTexture, {255, 128, 255, 255}, {200, 100, 200, 255}},
        {-1,
         Shader{rlGetShaderIdDefault(), rlGetShaderLocsDefault()},
         {},
         {0, 255, 0, 255},
         {0, 255, 0, 255}},
        {1, shader, LoadTextureFromImage(blue), WHITE, BLUE},
        {3, shader, {}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {5, Shader{rlGetShaderIdDefault(), rlGetShaderLocsDefault()}, {}, {255, 0, 0, 255}, {255, 0, 0, 255}},
    };
    UnloadImage(blue);
    const int count = sizeof parts / sizeof parts[0];
    Model mixed{};
    mixed.transform = MatrixIdentity();
    mixed.meshCount = mixed.materialCount = count;
    // The arrays come from calloc because UnloadModel frees them, and zeroed entries are valid
    // empty ones until the loop fills them.
    mixed.meshes = static_cast<Mesh*>(calloc(count, sizeof(Mesh)));
    mixed.materials = static_cast<Material*>(calloc(count, sizeof(Material)));
    mixed.meshMaterial = static_cast<int*>(calloc(count, sizeof(int)));
    for (int i = 0; i < count; i++) {
        mixed.meshes[i] = Quad(parts[i].x0, -0.5f, parts[i].x0 + 1.5f, 0.5f);
        mixed.materials[i] = LoadMaterialDefault();
        mixed.materials[i].shader = parts[i].shader;
        if (parts[i].texture.id != 0)
            mixed.materials[i].maps[MATERIAL_MAP_DIFFUSE].texture = parts[i].texture;
        mixed.materials[i].maps[MATERIAL_MAP_DIFFUSE].color = parts[i].colour;
        mixed.meshMaterial[i] = i;
    }

    const float unitsHigh = 8;  // orthographic: the view's height in world units
    Image shot = DrawFrame([&] {
        BeginMode3D(LookingDownZ(10, unitsHigh, CAMERA_ORTHOGRAPHIC));
        DrawModel(mixed, {0, 2, 0}, 1, WHITE);
        DrawModel(mixed, {0, -2, 0}, 1, WHITE);
        EndMode3D();
    });
    const float pixelsPerUnit = HEIGHT / unitsHigh;
    for (float y : {2.0f, -2.0f}) {
        for (const Part& part : parts) {
            // Aims at the middle of the mesh, 0.75 units from its left edge. World x 0 is the
            // screen centre.
            int px = static_cast<int>(WIDTH / 2 + (part.x0 + 0.75f) * pixelsPerUnit);
            // Subtracted because world y points up while image rows count downward.
            int py = static_cast<int>(HEIGHT / 2 - y * pixelsPerUnit);
            Color c = GetImageColor(shot, px, py);
            EXPECT_TRUE(Near(c, part.seen, 1)) << "mesh at x " << part.x0 << ", y " << y << ": " << Str(c);
        }
        // Between the two rows of the model nothing is drawn.
        EXPECT_TRUE(Near(GetImageColor(shot, WIDTH / 2, HEIGHT / 2), BLACK, 0));
    }
    UnloadImage(shot);
    UnloadModel(mixed);  // releases the textures in its maps
}

// What a model may hold from a file without faces (a mesh of no vertices) or
// from a failed shader (program 0) draws nothing and leaves no GL error; a
// released default material leaves raylib's default texture alone.
TEST_F(ModelDrawing, EmptyMeshFailedShaderAndDefaultMaterialAreHarmless) {
    // GL hands out one stored error per call. Draining them first means that the check after the
    // frame reports only what happened in this test.
    while (glGetError() != GL_NO_ERROR) {
    }
    Model empty = LoadModelFromMesh(Mesh{});
    // The null vertex source selects the default vertex shader, so the build fails on the fragment
    // source alone.
    Shader failed = LoadShaderFromMemory(nullptr, "#version 330\nnot glsl\n");
    ASSERT_EQ(failed.id, 0u);
    model.materials[0].shader = failed;
    Image shot = DrawFrame([&] {
        BeginMode3D(LookingDownZ(10, 45, CAMERA_PERSPECTIVE));
        DrawModel(empty, {0, 0, 0}, 1, WHITE);
        DrawModel(model, {0, 0, 0}, 1, WHITE);
        EndMode3D();
    });
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(Near(GetImageColor(shot, WIDTH / 2, HEIGHT / 2), BLACK, 0));
    UnloadImage(shot);
    // With no vertices there is nothing to measure, and the box must collapse to zero instead of
    // keeping extreme start values.
    BoundingBox box = GetMeshBoundingBox(empty.meshes[0]);
    EXPECT_TRUE(box.min.x == 0 && box.max.x == 0 && box.min.y == 0 && box.max.y == 0);
    UnloadModel(empty);
    UnloadShader(failed);
    // Puts the fixture's shader back, because the failed one has just been unloaded and the model
    // must not keep pointing at its location table.
    model.materials[0].shader = shader;

    Material material = LoadMaterialDefault();
    EXPECT_EQ(material.maps[MATERIAL_MAP_DIFFUSE].texture.id, rlGetTextureIdDefault());
    UnloadMaterial(material);
    // Default materials share this one texture with 2D drawing. Deleting it along with a single
    // material would spoil every later shape, which the rectangle below confirms.
    EXPECT_TRUE(glIsTexture(rlGetTextureIdDefault()));
    shot = DrawFrame([] { DrawRectangle(0, 0, 10, 10, RED); });
    EXPECT_EQ(GetImageColor(shot, 5, 5).r, 230);  // the default texture still draws
    UnloadImage(shot);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(Shapes3D, SphereIsUnlitAndShowsItsNearSide) {
    float depth = 0;
    Image shot = DrawFrame([&] {
        BeginMode3D(LookingDownZ(10, 45, CAMERA_PERSPECTIVE));
        DrawSphere({0, 0, 0}, 1, Color{255, 44, 44, 255});
        EndMode3D();
        // Sends the batched sphere to the GPU so that the depth read on the next line sees it. The
        // read happens inside the frame, while its depth buffer is still in place.
        rlDrawRenderBatchActive();
        glReadPixels(WIDTH / 2, HEIGHT / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    });
    EXPECT_TRUE(Near(GetImageColor(shot, WIDTH / 2, HEIGHT / 2), {255, 44, 44, 255}, 0));
    // Off the centre the surface turns away from the viewer, so any lighting would change the
    // colour. The zero tolerance demands exactly the same one.
    EXPECT_TRUE(
        Near(GetImageColor(shot, WIDTH / 2 + 40, HEIGHT / 2), {255, 44, 44, 255}, 0));  // radius ~54 px
    EXPECT_TRUE(Near(GetImageColor(shot, 10, 10), BLACK, 0));
    // Perspective depth is not linear in distance: d is turned into the -1 to 1 range first and
    // then into 0 to 1. Distance 9 gives about 0.99446 and 11 about 0.99547, a difference some
    // fifty times the tolerance used below.
    auto windowDepth = [](double d) {
        double n = 0.05, f = 4000, ndc = (f + n) / (f - n) - 2 * f * n / ((f - n) * d);
        return (ndc + 1) / 2;
    };
    EXPECT_NEAR(depth, windowDepth(9), 2e-5);  // the near pole, not the far one at 11
    UnloadImage(shot);
}

TEST(Shapes3D, LineCrossesTheView) {
    Image shot = DrawFrame([] {
        BeginMode3D(LookingDownZ(10, 45, CAMERA_PERSPECTIVE));
        // Both ends lie far outside the view, so the line has to be clipped and still reach across
        // the screen.
        DrawLine3D({-100, 0, 0}, {100, 0, 0}, RED);
        EndMode3D();
    });
    // World y 0 falls on the boundary between two pixel rows, so three rows around the middle are
    // searched.
    EXPECT_TRUE(AnyLit(shot, 100, HEIGHT / 2 - 1, 1, 3));
    EXPECT_TRUE(AnyLit(shot, 700, HEIGHT / 2 - 1, 1, 3));
    EXPECT_FALSE(AnyLit(shot, 100, HEIGHT / 2 - 20, 1, 10));
    UnloadImage(shot);
}

TEST(Shaders, BuildFailuresAreLoggedAndGiveProgramZero) {
    struct {
        const char* vs;
        const char* fs;
    } broken[] = {
        {"#version 330\nvoid main( {", nullptr},
        {nullptr, "#version 330\nout vec4 c; void main() { c = undefinedThing; }"},
        {"#version 330\nout vec3 v; void main() { v = vec3(1); gl_Position = vec4(0); }",
         "#version 330\nin vec4 v; out vec4 c; void main() { c = v; }"},
    };
    // The cases cover a vertex shader that does not compile, a fragment shader that does not
    // compile, and a pair that fails only at linking because v is a vec3 on one side and a vec4 on
    // the other.
    for (auto& b : broken) {
        Shader shader{};
        std::string log = CaptureLog([&] { shader = LoadShaderFromMemory(b.vs, b.fs); });
        EXPECT_EQ(shader.id, 0u);
        // The location table exists even after a failed build, so looking up a uniform gives -1
        // and unloading has something to free.
        EXPECT_NE(shader.locs, nullptr);
        EXPECT_FALSE(IsShaderValid(shader));
        EXPECT_NE(log.find("WARNING: SHADER"), std::string::npos) << log;
        // The fixed part of the message is short, so the length shows that the driver's own text
        // came along without depending on its wording.
        EXPECT_GT(log.size(), 120u) << "the driver's info log is included: " << log;
        EXPECT_EQ(GetShaderLocation(shader, "lightVP"), -1);
        UnloadShader(shader);  // its location table only
    }
    // With both sources null there is nothing to build, and the default program itself is
    // returned.
    Shader fallback = LoadShaderFromMemory(nullptr, nullptr);
    EXPECT_EQ(fallback.id, rlGetShaderIdDefault());
    UnloadShader(fallback);  // never the default program
    Image shot = DrawFrame([] { DrawRectangle(0, 0, 10, 10, RED); });
    EXPECT_EQ(GetImageColor(shot, 5, 5).r, 230);  // the default program still draws
    UnloadImage(shot);
}

TEST(Shaders, LocationTableAndUploadsSkipMissingUniforms) {
    Shader shader = LoadShaderFromMemory(PROBE_VS, PROBE_FS);
    ASSERT_NE(shader.id, rlGetShaderIdDefault());
    // Meshes and shaders agree on fixed attribute slots: position 0, texture coordinates 1, normal
    // 2. A shader with other numbers would read the wrong arrays.
    EXPECT_EQ(GetShaderLocationAttrib(shader, "vertexPosition"), 0);
    EXPECT_EQ(GetShaderLocationAttrib(shader, "vertexTexCoord"), 1);
    EXPECT_EQ(GetShaderLocationAttrib(shader, "vertexNormal"), 2);
    EXPECT_EQ(shader.locs[SHADER_LOC_MATRIX_MVP], glGetUniformLocation(shader.id, "mvp"));
    EXPECT_EQ(shader.locs[SHADER_LOC_MATRIX_MODEL], GetShaderLocation(shader, "matModel"));
    EXPECT_EQ(shader.locs[SHADER_LOC_COLOR_DIFFUSE], GetShaderLocation(shader, "colDiffuse"));
    EXPECT_EQ(shader.locs[SHADER_LOC_MAP_DIFFUSE], GetShaderLocation(shader, "texture0"));
    // The probe shader has no view matrix uniform, and -1 is how the table marks an absent one.
    EXPECT_EQ(shader.locs[SHADER_LOC_MATRIX_VIEW], -1);
    EXPECT_EQ(GetShaderLocation(shader, "shadowMap"), -1);
    while (glGetError() != GL_NO_ERROR) {
    }
    Vector3 v{1, 2, 3};
    int ten = 10;
    // A location of -1 must be ignored without a GL error, so callers can set a uniform without
    // first asking whether the shader has it.
    SetShaderValue(shader, -1, &v, SHADER_UNIFORM_VEC3);
    SetShaderValue(shader, -1, &ten, SHADER_UNIFORM_INT);
    SetShaderValueMatrix(shader, -1, MatrixIdentity());
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    float colour[4] = {0.25f, 0.5f, 0.75f, 1};
    SetShaderValue(shader, shader.locs[SHADER_LOC_COLOR_DIFFUSE], colour, SHADER_UNIFORM_VEC4);
    float back[4] = {};
    // Read back from the program to show that the upload reached this shader and not another that
    // was in use.
    glGetUniformfv(shader.id, shader.locs[SHADER_LOC_COLOR_DIFFUSE], back);
    EXPECT_FLOAT_EQ(back[2], 0.75f);
    UnloadShader(shader);
}

TEST(Shaders, ShaderModeDrawsShapesWithTheCustomProgram) {
    const char* green = "#version 330\nout vec4 c; void main() { c = vec4(0, 1, 0, 1); }";
    Shader shader = LoadShaderFromMemory(nullptr, green);
    ASSERT_NE(shader.id, rlGetShaderIdDefault());
    Image shot = DrawFrame([&] {
        BeginShaderMode(shader);
        DrawRectangle(0, 0, 10, 10, RED);
        // One batch is drawn with a single program, so the first rectangle must be flushed before
        // the program changes back. Otherwise both rectangles would come out in the same colour.
        EndShaderMode();
        DrawRectangle(20, 0, 10, 10, RED);
    });
    EXPECT_TRUE(Near(GetImageColor(shot, 5, 5), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(Near(GetImageColor(shot, 25, 5), {230, 41, 55, 255}, 0));
    UnloadImage(shot);
    UnloadShader(shader);
}

}  // namespace

GFX_TEST_MAIN()
