// The shadow-mapped level drawn in a real window and read back as pixels:
// lit, shadowed and turned-away faces, the sun sphere, an empty level, and the
// warning of an incomplete shadow-map framebuffer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/level.h"
#include "core/screens.h"
#include "core/shadow.h"
#include "menu/menu.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const int W = 640, H = 480;
const Color LEVEL_BACKGROUND = {15, 15, 25, 255};

// A quad as its own object, counter-clockwise seen from the side `normal` points to.
struct Quad {
    const char* name;
    const char* material;
    Vector3 centre, normal, side;  // side: one in-plane axis
    float half;
};

// Writes four vertices and one normal per quad, all numbered across the whole file as OBJ
// requires, and starts an object for each, so materials and shadows can be tested apart.
std::string LevelObj(const std::vector<Quad>& quads) {
    std::ostringstream obj;
    obj << "mtllib level.mtl\n";
    // OBJ indices start at 1, so the quads begin at vertices 1, 5, 9 and so on.
    int base = 1;
    for (const Quad& q : quads) {
        Vector3 n = Vector3Normalize(q.normal);
        Vector3 inPlane = Vector3Subtract(q.side, Vector3Scale(n, Vector3DotProduct(q.side, n)));
        Vector3 u = Vector3Scale(Vector3Normalize(inPlane), q.half);
        Vector3 v = Vector3Scale(Vector3Normalize(Vector3CrossProduct(n, u)), q.half);
        // u x v points along n, so u, v, -u, -v runs counter-clockwise around n.
        Vector3 corners[4] = {
            Vector3Subtract(Vector3Subtract(q.centre, u), v), Vector3Subtract(Vector3Add(q.centre, u), v),
            Vector3Add(Vector3Add(q.centre, u), v), Vector3Add(Vector3Subtract(q.centre, u), v)};
        obj << "o " << q.name << "\nusemtl " << q.material << "\n";
        for (Vector3 c : corners) obj << "v " << c.x << " " << c.y << " " << c.z << "\n";
        obj << "vn " << n.x << " " << n.y << " " << n.z << "\n";
        // Two triangles, not a quad: raylib cuts a model of quads into its
        // objects in the wrong places.
        int vn = base / 4 + 1;
        // For base 1 the faces are 1 2 3 and 1 3 4, both keeping the winding of the corners.
        for (int second : {1, 2})
            obj << "f " << base << "//" << vn << " " << base + second << "//" << vn << " "
                << base + second + 1 << "//" << vn << "\n";
        base += 4;
    }
    return obj.str();
}

// 200, 100, 100 brightened to 255, 140, 140; 100 grey brightened to 140.
const char* kLevelMtl =
    "newmtl reddish\nKd 0.7845 0.3923 0.3923\n"
    "newmtl grey\nKd 0.3923 0.3923 0.3923\n";

const Vector3 kToSun = {600, 500, 600};

// The fixture files are written once for the suite; each test then picks its level with LoadLevel
// before it draws. Drawing also needs the window and the shadow resources that main sets up first.
class RenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = support::MakeScratchFolder("game-core-render");
        Vector3 awayCentre = {100, 0, -100};
        // Points from the sun through the quad's centre, so the sun is behind the face.
        Vector3 away = Vector3Negate(Vector3Subtract(kToSun, awayCentre));
        std::vector<Quad> quads = {
            {"facing", "reddish", {0, 0, 0}, kToSun, {1, 0, -1}, 3},
            {"ground", "grey", {-100, 0, -100}, {0, 1, 0}, {1, 0, 0}, 50},
            {"occluder", "grey", {-100, 20, -100}, {0, 1, 0}, {1, 0, 0}, 5},
            {"away", "grey", awayCentre, away, {1, 0, 1}, 3},
        };
        std::ofstream(dir_ / "level.mtl") << kLevelMtl;
        std::ofstream(dir_ / "level.obj") << LevelObj(quads);
    }
    static void TearDownTestSuite() { support::RemoveScratchFolder(dir_); }

    // An empty path selects no map, which leaves the scene without a level.
    static void LoadLevel(bool withLevel) {
        std::string path = withLevel ? (dir_ / "level.obj").string() : "";
        std::snprintf(GetSelectedMapPath(), 512, "%s", path.c_str());
        LoadSelectedMap();
        ASSERT_EQ(levelModelLoaded, withLevel);
    }

    // One frame as the playing frame draws it; the centre pixel before the swap.
    static Color CentreAfterFrame(Vector3 eye, Vector3 target, Vector3 up = {0, 1, 0}) {
        Camera3D camera = {};
        camera.position = eye;
        camera.target = target;
        camera.up = up;
        camera.fovy = 45.0f;
        camera.projection = CAMERA_PERSPECTIVE;
        DrawLevelScene(camera, false);
        // raylib batches its draw calls, so what is still queued must reach the framebuffer before
        // the pixels are read.
        rlDrawRenderBatchActive();
        Image screen = LoadImageFromScreen();
        EndDrawing();
        Color centre = GetImageColor(screen, screen.width / 2, screen.height / 2);
        UnloadImage(screen);
        return centre;
    }

    static fs::path dir_;
};
fs::path RenderTest::dir_;

// Alpha is not compared. A tolerance of 0 asks for an exact match.
void ExpectNear(Color got, Color want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

// Material 140 of 255 and 255 after brightening; the sun's tint is (1, 0.1725, 0.1725).
TEST_F(RenderTest, LightingRatiosOfLitShadowedAndTurnedAwayFaces) {
    LoadLevel(true);
    Vector3 sunDir = Vector3Normalize(kToSun);
    Vector3 awayCentre = {100, 0, -100};
    // Twelve units beyond the quad on the line from the sun, so the camera sees the side its
    // normal points to.
    Vector3 awayEye =
        Vector3Add(awayCentre, Vector3Scale(Vector3Normalize(Vector3Subtract(awayCentre, kToSun)), 12));
    // The occluder hangs 20 above the ground, and along kToSun that height shifts its shadow by 20
    // x 600 / 500 = 24 in x and z, from -100 to -124. That camera looks straight down, so its up
    // vector has to be horizontal. At x and z of -124 it is also clear of the occluder, which
    // spans -105 to -95.
    struct View {
        const char* what;
        Vector3 eye, target, up;
        Color expected;  // lighting x material x tint, clamped
    } views[] = {
        // 1.25 x (255, 140, 140) x tint: red clamps at 255, green and blue 1.25 x 140 x 0.1725 = 30.2
        {"lit, facing the sun", Vector3Scale(sunDir, 12), {0, 0, 0}, {0, 1, 0}, {255, 30, 30, 255}},
        // 0.35 x (140, 140, 140) x tint = (49, 8.5, 8.5)
        {"ground in the occluder's shadow", {-124, 40, -124}, {-124, 0, -124}, {0, 0, -1}, {49, 8, 8, 255}},
        {"turned away from the sun", awayEye, awayCentre, {0, 1, 0}, {49, 8, 8, 255}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        ExpectNear(CentreAfterFrame(v.eye, v.target, v.up), v.expected, 2);
    }
}

TEST_F(RenderTest, SunSphereIsUnlitSunColour) {
    for (bool withLevel : {true, false}) {
        LoadLevel(withLevel);
        // The camera looks along the line from the origin to the sun. The tint's 0.1725 x 255
        // gives 44, with neither the 1.25 nor the 0.35 lighting factor applied.
        Color c = CentreAfterFrame({300, 250, 300}, {600, 500, 600});
        EXPECT_EQ(c.r, 255);
        EXPECT_EQ(c.g, 44);
        EXPECT_EQ(c.b, 44);
    }
}

TEST_F(RenderTest, WithoutLevelOnlyTheSunIsDrawn) {
    LoadLevel(false);
    // The same view as the lit case, with the sun behind the camera: a quad left over from an
    // earlier level would show up here as red.
    Color c = CentreAfterFrame(Vector3Scale(Vector3Normalize(kToSun), 12), {0, 0, 0});
    ExpectNear(c, LEVEL_BACKGROUND, 0);
}

// Points file descriptor 1 at a file while run executes, then reads the file back, so output
// written by library code is caught as well.
std::string StdoutOf(const std::function<void()>& run) {
    // Text buffered earlier must go to the real output, not into the capture.
    std::fflush(stdout);
    support::ScratchFolder folder("game-core-log");
    std::string path = (folder.path / "stdout.txt").string();
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int saved = dup(1);
    dup2(file, 1);
    run();
    // Without this flush, text still buffered would come out after descriptor 1 is restored and be
    // missing from the file.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(file);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

TEST_F(RenderTest, IncompleteFramebufferLogsTheWarning) {
    const std::string warning = "WARNING: Shadowmap framebuffer se nepodarilo vytvorit spravne";
    struct Case {
        int size;
        bool warns;
    } cases[] = {{SHADOW_MAP_RES, false}, {64, false}, {0, true}};
    for (Case c : cases) {
        SCOPED_TRACE(c.size);
        RenderTexture target = {};
        // The lambda captures by reference, so the texture made during the capture is still there
        // for the checks below.
        std::string log = StdoutOf([&] { target = LoadShadowmapRenderTexture(c.size, c.size); });
        EXPECT_EQ(log.find(warning) != std::string::npos, c.warns) << log;
        EXPECT_EQ(target.texture.id, 0u);  // no colour texture, only its size
        EXPECT_EQ(target.texture.width, c.size);
        EXPECT_EQ(target.texture.height, c.size);
        if (!c.warns) {
            EXPECT_NE(target.id, 0u);
            EXPECT_NE(target.depth.id, 0u);
            EXPECT_EQ(target.depth.width, c.size);
            EXPECT_EQ(target.depth.mipmaps, 1);
        }
        UnloadShadowmapRenderTexture(target);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    InitWindow(W, H, "shadow render");
    LoadShadowResources();
    int result = RUN_ALL_TESTS();
    // The last test run may leave its level loaded, for example when the lighting test is run
    // alone. Its GPU data has to be released while the window's context still exists, so
    // CloseWindow comes last.
    if (levelModelLoaded) UnloadModel(levelModel);
    UnloadShadowResources();
    CloseWindow();
    return result;
}
