// Every loader against files that are not what they should be: a FIFO, a
// link to /dev/zero, a folder, and a file a byte over the loader's cap. Each is
// refused at once with a log line; none blocks, reads without end or crashes.
// Maps may not reach outside their folder for materials or textures, not
// even through a file swapped for a link while the map loads.
//
// Run with --without-openat2, the program first has the kernel refuse that
// call, as older kernels do, and every test runs again on the fallback.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "gfx_fixture.h"
#include "hang_guard.h"
#include "png_fixture.h"
#include "rlgl.h"
#include "scratch_folder.h"

using namespace gfxtest;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t MiB = std::uint64_t(1) << 20;

// A picture of one colour, `size` pixels square.
void WritePicture(const std::string& path, int size, Color colour) {
    Image image = GenImageColor(size, size, colour);
    ExportImage(image, path.c_str());
    UnloadImage(image);
}

class Hostile : public ::testing::Test {
  public:
    void SetUp() override { dir = support::MakeScratchFolder("engine-gfx-hostile"); }
    void TearDown() override { support::RemoveScratchFolder(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    fs::path dir;
    HangGuard guard{60};
};

// A loader: what it reads, its log tag, its cap, and whether the load succeeded.
struct Loader {
    const char* name;
    const char* extension;
    const char* tag;
    std::uint64_t cap;
    std::function<bool(const char*)> load;
};

// Loads `path` with `load`, asks `ok` of what came back and releases it with `unload`.
template <typename Load, typename Unload, typename Ok>
std::function<bool(const char*)> Attempt(Load load, Unload unload, Ok ok) {
    return [=](const char* path) {
        auto loaded = load(path);
        const bool succeeded = ok(loaded);
        unload(loaded);
        return succeeded;
    };
}

const Loader LOADERS[] = {
    {"LoadFont", ".ttf", "FONT", 32 * MiB,
     Attempt(LoadFont, UnloadFont, [](const Font& f) { return f.texture.id != 0; })},
    {"LoadImage", ".png", "IMAGE", 64 * MiB,
     Attempt(LoadImage, UnloadImage, [](const Image& i) { return i.data != nullptr; })},
    {"LoadTexture", ".png", "IMAGE", 64 * MiB,
     Attempt(LoadTexture, UnloadTexture, [](const Texture2D& t) { return t.id != 0; })},
    {"LoadSound", ".wav", "WAVE", 256 * MiB,
     Attempt(LoadSound, UnloadSound, [](const Sound& s) { return s.frameCount != 0; })},
    {"LoadWave", ".wav", "WAVE", 256 * MiB,
     Attempt(LoadWave, UnloadWave, [](const Wave& w) { return w.data != nullptr; })},
    {"LoadMusicStream", ".wav", "WAVE", 4096 * MiB,
     Attempt(LoadMusicStream, UnloadMusicStream, [](const Music& m) { return m.frameCount != 0; })},
    {"LoadModel", ".obj", "MODEL", 256 * MiB,
     Attempt(LoadModel, UnloadModel, [](const Model& m) { return m.meshCount != 0; })},
    {"LoadShader", ".fs", "SHADER", 64 * MiB,
     Attempt([](const char* p) { return LoadShader(nullptr, p); }, UnloadShader,
             [](const Shader& s) { return s.id != 0 && s.id != rlGetShaderIdDefault(); })},
};

enum class Kind { FIFO, DEV_ZERO, FOLDER, OVERSIZED };

TEST_F(Hostile, EveryLoaderRefusesWhatIsNoRegularFileOrTooLarge) {
    for (const Loader& loader : LOADERS) {
        for (Kind kind : {Kind::FIFO, Kind::DEV_ZERO, Kind::FOLDER, Kind::OVERSIZED}) {
            std::string path = Path(std::string("file") + std::to_string(int(kind)) + loader.extension);
            const char* expected = "Not a regular file";
            switch (kind) {
                case Kind::FIFO:
                    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
                    break;
                case Kind::DEV_ZERO:
                    fs::create_symlink("/dev/zero", path);
                    break;
                case Kind::FOLDER:
                    fs::create_directory(path);
                    expected = "";  // a folder can't even be opened on every system
                    break;
                case Kind::OVERSIZED:
                    std::ofstream{path};
                    ASSERT_EQ(truncate(path.c_str(), off_t(loader.cap + 1)), 0);  // a hole: no room taken
                    expected = "Larger than";
                    break;
            }
            SCOPED_TRACE(std::string(loader.name) + " on " + path);
            bool loaded = true;
            std::string log = CaptureLog([&] { loaded = loader.load(path.c_str()); });
            EXPECT_FALSE(loaded);
            EXPECT_NE(log.find(std::string("WARNING: ") + loader.tag + ": [" + path + "] " + expected),
                      std::string::npos)
                << log;
            fs::remove(path);
        }
    }
}

// One face; the material library and texture lines given.
std::string MapWith(const std::string& materialLine) {
    return materialLine + "\no box\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\n";
}

struct MapCase {
    const char* name;
    std::function<void(Hostile&)> prepare;  // writes maps/map.obj and what it refers to
    const char* logged;
};

TEST_F(Hostile, MapsReadMaterialsAndTexturesOnlyFromTheirOwnFolder) {
    const MapCase cases[] = {
        {"material library two folders up",
         [](Hostile& t) {
             t.Write("x.mtl", "newmtl red\nKd 1 0 0\n");
             t.Write("a/maps/map.obj", MapWith("mtllib ../../x.mtl"));
         },
         "Material library ../../x.mtl lies outside the map's folder: skipped"},
        {"material library by absolute path",
         [](Hostile& t) {
             t.Write("x.mtl", "newmtl red\nKd 1 0 0\n");
             t.Write("a/maps/map.obj", MapWith("mtllib " + t.Path("x.mtl")));
         },
         "lies outside the map's folder: skipped"},
        {"material library that is a FIFO",
         [](Hostile& t) {
             t.Write("a/maps/map.obj", MapWith("mtllib map.mtl"));
             ASSERT_EQ(mkfifo(t.Path("a/maps/map.mtl").c_str(), 0644), 0);
         },
         "map.mtl] Not a regular file"},
        {"material library over its cap",
         [](Hostile& t) {
             t.Write("a/maps/map.obj", MapWith("mtllib map.mtl"));
             t.Write("a/maps/map.mtl", "newmtl red\nKd 1 0 0\n");
             ASSERT_EQ(truncate(t.Path("a/maps/map.mtl").c_str(), off_t(4 * MiB + 1)), 0);
         },
         "map.mtl] Larger than"},
        {"texture linked to /dev/zero",
         [](Hostile& t) {
             t.Write("a/maps/map.obj", MapWith("mtllib map.mtl"));
             t.Write("a/maps/map.mtl", "newmtl red\nKd 1 0 0\nmap_Kd zero.png\n");
             fs::create_symlink("/dev/zero", t.Path("a/maps/zero.png"));
         },
         "Texture zero.png lies outside the map's folder: skipped"},  // where the link leads
        {"texture that is a FIFO",
         [](Hostile& t) {
             t.Write("a/maps/map.obj", MapWith("mtllib map.mtl"));
             t.Write("a/maps/map.mtl", "newmtl red\nKd 1 0 0\nmap_Kd pipe.png\n");
             ASSERT_EQ(mkfifo(t.Path("a/maps/pipe.png").c_str(), 0644), 0);
         },
         "pipe.png] Not a regular file"},
        {"texture one folder up",
         [](Hostile& t) {
             t.Write("a/maps/map.obj", MapWith("mtllib map.mtl"));
             t.Write("a/maps/map.mtl", "newmtl red\nKd 1 0 0\nmap_Kd ../pic.png\n");
             WritePicture(t.Path("a/pic.png"), 2, BLUE);
         },
         "Texture ../pic.png lies outside the map's folder: skipped"},
        {"material library through a link to a folder outside",
         [](Hostile& t) {
             t.Write("elsewhere/x.mtl", "newmtl red\nKd 1 0 0\n");
             t.Write("a/maps/map.obj", MapWith("mtllib out/x.mtl"));
             fs::create_directory_symlink("../../elsewhere", t.Path("a/maps/out"));
         },
         "Material library out/x.mtl lies outside the map's folder: skipped"},
        {"texture through a link to a folder outside",
         [](Hostile& t) {
             t.Write("a/maps/map.obj", MapWith("mtllib map.mtl"));
             t.Write("a/maps/map.mtl", "newmtl red\nKd 1 0 0\nmap_Kd out/pic.png\n");
             fs::create_directories(t.dir / "elsewhere");
             WritePicture(t.Path("elsewhere/pic.png"), 2, BLUE);
             fs::create_directory_symlink("../../elsewhere", t.Path("a/maps/out"));
         },
         "Texture out/pic.png lies outside the map's folder: skipped"},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code error;
        fs::remove_all(dir / "a", error);
        c.prepare(*this);
        Model model{};
        std::string log = CaptureLog([&] { model = LoadModel(Path("a/maps/map.obj").c_str()); });
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // The map itself still loads; the refused part is simply absent (a
        // refused texture is none, a refused library leaves the default material).
        ASSERT_EQ(model.meshCount, 1);
        unsigned int texture = model.materials[model.meshMaterial[0]].maps[MATERIAL_MAP_DIFFUSE].texture.id;
        EXPECT_TRUE(texture == 0u || texture == rlGetTextureIdDefault()) << texture;
        UnloadModel(model);
    }
}

TEST_F(Hostile, MapsStillReadMaterialsAndTexturesBesideThem) {
    Write("a/maps/map.obj", MapWith("mtllib ./map.mtl"));
    Write("a/maps/map.mtl", "newmtl red\nKd 1 0 0\nmap_Kd ./textures/pic.png\n");
    fs::create_directories(dir / "a/maps/textures");
    WritePicture(Path("a/maps/textures/pic.png"), 2, BLUE);
    Model model = LoadModel(Path("a/maps/map.obj").c_str());
    ASSERT_EQ(model.meshCount, 1);
    EXPECT_NE(model.materials[model.meshMaterial[0]].maps[MATERIAL_MAP_DIFFUSE].texture.id, 0u);
    UnloadModel(model);
}

// However a map spells a library or a picture (and through a link that stays
// inside the folder), each file is read once and its texture shared.
TEST_F(Hostile, MapsReadEachLibraryAndPictureOnceWhateverItsSpelling) {
    Write("a/maps/map.mtl",
          "newmtl red\nKd 1 0 0\nmap_Kd pic.png\nnewmtl blue\nKd 0 0 1\nmap_Kd ./sub/../pic.png\n");
    fs::create_directories(dir / "a/maps/sub");
    fs::create_directory_symlink(".", dir / "a/maps/here");
    WritePicture(Path("a/maps/pic.png"), 2, BLUE);
    Write("a/maps/map.obj",
          MapWith("mtllib map.mtl\nmtllib ./map.mtl\nmtllib sub/../map.mtl\nmtllib here/map.mtl"));
    Model model = LoadModel(Path("a/maps/map.obj").c_str());
    ASSERT_EQ(model.meshCount, 1);
    ASSERT_EQ(model.materialCount, 2);
    const unsigned int red = model.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.id;
    EXPECT_NE(red, 0u);
    EXPECT_EQ(model.materials[1].maps[MATERIAL_MAP_DIFFUSE].texture.id, red);
    UnloadModel(model);
}

// A model of more meshes than the cap is refused whole, with the cap in the log.
TEST_F(Hostile, MapsOfMoreMeshesThanTheCapAreRefused) {
    for (int objects : {16384, 16385}) {
        SCOPED_TRACE(objects);
        std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
        for (int i = 0; i < objects; i++) obj += "o b\nf 1 2 3\n";
        Write("map.obj", obj);
        Model model{};
        std::string log = CaptureLog([&] { model = LoadModel(Path("map.obj").c_str()); });
        EXPECT_EQ(model.meshCount, objects <= 16384 ? objects : 0);
        EXPECT_EQ(log.find("More than 16384 meshes: not loaded") != std::string::npos, objects > 16384)
            << log;
        UnloadModel(model);
    }
}

// Statements that may start a mesh are counted before parsing, and the
// materials of a model's libraries before they are parsed: past either cap
// the model is refused whole, with the cap in the log; at the cap it loads.
TEST_F(Hostile, MapsPastTheStatementAndMaterialCapsAreRefused) {
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    auto repeated = [](const std::string& line, int times) {
        std::string text;
        for (int i = 0; i < times; i++) text += line;
        return text;
    };
    auto materials = [](int count, int first) {
        std::string mtl;
        for (int i = first; i < first + count; i++) mtl += "newmtl m" + std::to_string(i) + "\n";
        return mtl;
    };
    struct Case {
        const char* name;
        std::function<void()> write;
        bool loads;
        const char* refusal;
    };
    const char* statements = "More than 65536 object, group and material statements: not loaded";
    const char* library = "more than 16384 materials: not loaded";
    const Case cases[] = {
        {"65536 groups", [&] { Write("map.obj", repeated("g x\n", 65536) + triangle); }, true, statements},
        {"65537 groups", [&] { Write("map.obj", repeated("g x\n", 65537) + triangle); }, false, statements},
        {"65536 objects, materials and groups",
         [&] { Write("map.obj", repeated("o x\n\tusemtl a\n g x\n", 21845) + "usemtlb\n" + triangle); }, true,
         statements},
        {"65537 objects, materials and groups",
         [&] {
             Write("map.obj", repeated("o x\n\tusemtl a\n g x\n", 21845) + "usemtlb\nusemtlc\n" + triangle);
         },
         false, statements},
        {"16384 materials",
         [&] {
             Write("map.mtl", materials(16384, 0));
             Write("map.obj", "mtllib map.mtl\n" + triangle);
         },
         true, library},
        {"16385 materials",
         [&] {
             Write("map.mtl", materials(16385, 0));
             Write("map.obj", "mtllib map.mtl\n" + triangle);
         },
         false, library},
        {"16385 materials in two libraries",
         [&] {
             Write("a.mtl", materials(10000, 0));
             Write("b.mtl", materials(6385, 10000));
             Write("map.obj", "mtllib a.mtl\nmtllib b.mtl\n" + triangle);
         },
         false, library},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        Model model{};
        std::string log = CaptureLog([&] { model = LoadModel(Path("map.obj").c_str()); });
        EXPECT_EQ(model.meshCount, c.loads ? 1 : 0);
        EXPECT_EQ(log.find(c.refusal) != std::string::npos, !c.loads) << log;
        UnloadModel(model);
    }
}

// Maps made on Windows name libraries and pictures in folders below theirs
// with backslashes; a backslash before a space keeps the space in a name.
TEST_F(Hostile, MapsNameFoldersWithBackslashes) {
    Write("a/maps/lib/my lib.mtl", "newmtl red\nKd 1 0 0\nmap_Kd textures\\pic.png\n");
    Write("a/maps/map.obj", MapWith("mtllib lib\\my\\ lib.mtl"));
    fs::create_directories(dir / "a/maps/textures");
    WritePicture(Path("a/maps/textures/pic.png"), 2, BLUE);
    Model model = LoadModel(Path("a/maps/map.obj").c_str());
    ASSERT_EQ(model.meshCount, 1);
    ASSERT_EQ(model.materialCount, 1);
    EXPECT_NE(model.materials[0].maps[MATERIAL_MAP_DIFFUSE].texture.id, 0u);
    UnloadModel(model);
}

// While the map loads again and again, a second process swaps its library and
// its picture, each between a file inside the map's folder and a link to one
// outside, which differs (a red material, a picture of another size). The
// picture is named under 2,000 spellings, each opened on its own. Every load
// must get the inside files or a refusal, never an outside one.
TEST_F(Hostile, MapsNeverReadAFileSwappedForALinkOut) {
    Write("outside/lib.mtl", "newmtl m0\nKd 1 0 0\n");
    fs::create_directories(dir / "a/maps/s");
    WritePicture(Path("outside/t.png"), 4, RED);
    WritePicture(Path("a/maps/green.png"), 2, GREEN);
    std::string mtl;
    for (int i = 0; i < 2000; i++) {
        std::string spelling;
        for (int k = 0; k < i / 40; k++) spelling += "s/../";
        for (int k = 0; k < i % 40; k++) spelling += "./";
        mtl += "newmtl m" + std::to_string(i) + "\nKd 0 1 0\nmap_Kd " + spelling + "t.png\n";
    }
    Write("a/maps/inner.mtl", mtl);
    Write("a/maps/map.obj", "mtllib lib.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m0\nf 1 2 3\n");
    const std::string maps = Path("a/maps/");
    const pid_t swapper = fork();
    if (swapper == 0) {
        // Only calls that are safe in a child of a threaded process.
        const std::string library = maps + "lib.mtl", picture = maps + "t.png", spare = maps + "spare";
        for (;;) {
            (void)!link((maps + "inner.mtl").c_str(), spare.c_str());
            (void)!rename(spare.c_str(), library.c_str());
            (void)!link((maps + "green.png").c_str(), spare.c_str());
            (void)!rename(spare.c_str(), picture.c_str());
            (void)!symlink("../../outside/lib.mtl", spare.c_str());
            (void)!rename(spare.c_str(), library.c_str());
            (void)!symlink("../../outside/t.png", spare.c_str());
            (void)!rename(spare.c_str(), picture.c_str());
        }
    }
    ASSERT_GT(swapper, 0);
    // Loads until the library has been read from inside ten times (its 2,000
    // materials) and refused ten times, however the two processes are scheduled.
    int outsideReads = 0, insideLibraries = 0, refusedLibraries = 0, insideTextures = 0, refusedTextures = 0;
    for (int load = 0; load < 1000 && (insideLibraries < 10 || refusedLibraries < 10); load++) {
        Model model{};
        CaptureLog([&] { model = LoadModel(Path("a/maps/map.obj").c_str()); });
        EXPECT_EQ(model.meshCount, 1);
        (model.materialCount > 1 ? insideLibraries : refusedLibraries)++;
        for (int i = 0; i < model.materialCount; i++) {
            const MaterialMap& diffuse = model.materials[i].maps[MATERIAL_MAP_DIFFUSE];
            const bool red = diffuse.color.r == 255 && diffuse.color.g == 0 && diffuse.color.b == 0;
            // A refused library leaves the default material, with the default texture.
            const bool loaded = diffuse.texture.id != 0 && diffuse.texture.id != rlGetTextureIdDefault();
            const bool outsidePicture = loaded && diffuse.texture.width != 2;
            outsideReads += red || outsidePicture ? 1 : 0;
            (loaded ? insideTextures : refusedTextures)++;
        }
        UnloadModel(model);
    }
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
    std::printf("libraries read %d, refused %d; textures read %d, refused %d\n", insideLibraries,
                refusedLibraries, insideTextures, refusedTextures);
    EXPECT_GT(insideTextures, 0);
    EXPECT_EQ(outsideReads, 0);
}

// The pictures of one model decode into at most 256 MiB: a texture past that
// loads as a missing one does, with one warning naming the budget, and the
// model still loads. Each load has a budget of its own.
TEST_F(Hostile, MapsPastTheirTextureBudgetLoadTheRestAsMissing) {
    // 4096x4096 with alpha: 64 MiB each, so four fit.
    std::string mtl;
    for (int i = 0; i < 6; i++) {
        const std::string name = std::string("p").append(std::to_string(i)).append(".png");
        std::ofstream(Path(name), std::ios::binary)
            << png_fixture::ZerosPng({4096, 4096, 8, 6}, 4096 * (1 + std::uint64_t(4096) * 4));
        mtl += "newmtl m" + std::to_string(i) + "\nKd 0 0 1\nmap_Kd " + name + "\n";
    }
    mtl += "newmtl missing\nKd 0 0 1\nmap_Kd none.png\n";
    Write("map.mtl", mtl);
    Write("map.obj", "mtllib map.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m0\nf 1 2 3\n");
    for (int load = 0; load < 2; load++) {
        SCOPED_TRACE(load);
        Model model{};
        const std::string log = CaptureLog([&] { model = LoadModel(Path("map.obj").c_str()); });
        ASSERT_EQ(model.meshCount, 1);
        ASSERT_EQ(model.materialCount, 7);
        const MaterialMap& missing = model.materials[6].maps[MATERIAL_MAP_DIFFUSE];
        ASSERT_EQ(missing.texture.id, 0u);
        for (int i = 0; i < 6; i++) {
            const MaterialMap& diffuse = model.materials[i].maps[MATERIAL_MAP_DIFFUSE];
            if (i < 4) {
                EXPECT_NE(diffuse.texture.id, 0u) << i;
            } else {
                EXPECT_EQ(diffuse.texture.id, missing.texture.id) << i;
                EXPECT_EQ(std::memcmp(&diffuse.color, &missing.color, sizeof(Color)), 0) << i;
            }
        }
        const std::string warning = "Textures past 256 MiB of pixels: not loaded";
        const size_t first = log.find(warning);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(warning, first + 1), std::string::npos) << log;
        EXPECT_NE(log.find("Model loaded successfully"), std::string::npos) << log;
        UnloadModel(model);
    }
}

// The kernel refuses openat2 as kernels before it do (a filter on the calls
// of this process and its children).
bool RefuseOpenat2() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--without-openat2") != 0) continue;
        if (!RefuseOpenat2()) {
            std::perror("seccomp");
            return 1;
        }
    }
    support::OpenTestWindow(gfxtest::WIDTH, gfxtest::HEIGHT, "engine gfx test");
    return RUN_ALL_TESTS();
}
