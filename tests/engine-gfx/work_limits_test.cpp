// Small hostile files against the real loaders: the work and memory a load
// causes must stay in proportion to what the file holds. Each case runs in a
// child process of its own under a hang guard and, outside the sanitizer
// build, an address-space limit; the parent checks the outcome, the exit and
// the child's peak memory, and prints the time and peak of every case.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "hang_guard.h"
#include "keep_driver_loaded.h"
#include "png_fixture.h"
#include "raylib.h"
#include "rlgl.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
#define WORK_LIMITS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORK_LIMITS_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr std::uint64_t MiB = std::uint64_t(1) << 20;

// Writers of the hostile files below.

fs::path WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// A WAV of `size` bytes: a header, a mono 16-bit `fmt ` chunk, then a sparse
// tail of zeros, which reads as one empty chunk after another.
fs::path SparseWav(const fs::path& path, std::uint64_t size) {
    std::string head = "RIFF";
    PutLe(head, std::uint32_t(size - 8), 4);
    head += "WAVEfmt ";
    PutLe(head, 16, 4);
    PutLe(head, 1, 2);      // PCM
    PutLe(head, 1, 2);      // mono
    PutLe(head, 44100, 4);  // rate
    PutLe(head, 88200, 4);  // bytes per second
    PutLe(head, 2, 2);      // block align
    PutLe(head, 16, 2);     // bits
    WriteBytes(path, head);
    std::filesystem::resize_file(path, size);
    return path;
}

// A PNG with that header whose image data inflates to `inflated` zero bytes.
fs::path ZerosPng(const fs::path& path, const png_fixture::Header& header, std::uint64_t inflated) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return path;
    png_fixture::ZerosPng(header, inflated,
                          [f](const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), f); });
    std::fclose(f);
    return path;
}

// A progressive greyscale JPEG of `side` x `side` pixels with `scans` DC
// scans that carry no data at all: each still walks every block.
fs::path ManyScanJpeg(const fs::path& path, unsigned side, unsigned scans) {
    std::string jpeg = "\xFF\xD8";
    jpeg += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');  // quantisation
    jpeg += std::string("\xFF\xC2\x00\x0B\x08", 5);                            // progressive frame
    jpeg += char(side >> 8), jpeg += char(side & 0xFF), jpeg += char(side >> 8), jpeg += char(side & 0xFF);
    jpeg += std::string("\x01\x01\x11\x00", 4);
    jpeg += std::string("\xFF\xC4\x00\x14\x00\x01", 6) + std::string(15, '\0') +
            std::string(1, '\0');  // DC table
    const std::string scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x00", 10);
    for (unsigned i = 0; i < scans; ++i) jpeg += scan;
    jpeg += "\xFF\xD9";
    WriteBytes(path, jpeg);
    return path;
}

// The process's address space now, from the kernel's status lines.
[[maybe_unused]] std::uint64_t AddressSpaceBytes() {
    std::uint64_t kib = 0;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmSize: %" SCNu64, &kib) == 1) break;
    }
    if (status != nullptr) std::fclose(status);
    return kib * 1024;
}

// What came of a load meant to be refused. A refusal because an allocation
// failed is only the address-space limit speaking, no bound of the loader's:
// it reads "out of memory".
std::string Outcome(const std::function<bool()>& load) {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    const bool loaded = load();
    std::fflush(stdout);
    const std::string log = ::testing::internal::GetCapturedStdout();
    std::fputs(log.c_str(), stdout);
    std::fflush(stdout);
    if (loaded) return "loaded";
    if (log.find("outofmem") != std::string::npos || log.find("out of memory") != std::string::npos)
        return "out of memory";
    return "refused";
}

std::string ImageOutcome(const char* path) {
    return Outcome([path] {
        Image image = LoadImage(path);
        UnloadImage(image);
        return image.data != nullptr;
    });
}

// One hostile file: `make` writes it (and whatever lies beside it) into the
// case's folder and returns the path to load; `load` loads it with a window
// open and says what came of it; `expected` is that answer.
struct WorkLimitCase {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    std::function<std::string(const char* path)> load;
    const char* expected;
    std::uint64_t peakCap;  // the child's peak resident memory, bytes
    unsigned seconds;       // the hang guard
    // What the child may log: a warning or two, however often the file
    // repeats what it is warned about.
    std::uint64_t logCap = 64 * 1024;
};

// One face of `corners` corners around a circle, so a convex polygon.
fs::path ManyCornerFace(const fs::path& dir, int corners) {
    std::string obj;
    obj.reserve(static_cast<size_t>(corners) * 40);
    for (int i = 0; i < corners; i++) {
        const double a = 6.283185307179586 * i / corners;
        obj += "v " + std::to_string(std::cos(a)) + " 0 " + std::to_string(std::sin(a)) + "\n";
    }
    obj += "f";
    for (int i = 1; i <= corners; i++) obj.append(" ").append(std::to_string(i));
    return WriteBytes(dir / "polygon.obj", obj + "\n");
}

// A 4096x4096 picture: a few dozen kilobytes as a PNG, 64 MiB as a texture.
void WriteBigPicture(const fs::path& path, int size) {
    Image image = GenImageColor(size, size, Color{40, 80, 120, 255});
    ExportImage(image, path.c_str());
    UnloadImage(image);
}

// A map of one triangle in `material`, whose `libraries` lines name lib.mtl
// holding `library`.
fs::path OneTriangleMap(const fs::path& dir, const std::string& library, const std::string& libraries,
                        const std::string& material) {
    WriteBytes(dir / "lib.mtl", library);
    return WriteBytes(dir / "level.obj",
                      libraries + "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl " + material + "\nf 1 2 3\n");
}

const std::string kTriangleCorners = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";

std::string Repeated(const std::string& line, size_t times) {
    std::string text;
    text.reserve(line.size() * times);
    for (size_t i = 0; i < times; i++) text += line;
    return text;
}

// A map of one triangle followed by `line` repeated to about `bytes` bytes.
fs::path FilledMap(const fs::path& dir, const std::string& line, size_t bytes) {
    return WriteBytes(dir / "level.obj",
                      kTriangleCorners + "f 1 2 3\n" + Repeated(line, bytes / line.size()));
}

// What a loaded model became, in the terms the model rows compare (the
// default material's 1x1 texture not counted).
std::string DescribeModel(const char* path) {
    Model model = LoadModel(path);
    std::set<unsigned int> textures;
    std::string colours;
    for (int i = 0; i < model.materialCount; i++) {
        const MaterialMap& diffuse = model.materials[i].maps[MATERIAL_MAP_DIFFUSE];
        if (diffuse.texture.id != 0 && diffuse.texture.id != rlGetTextureIdDefault())
            textures.insert(diffuse.texture.id);
        if (i < 2)
            colours += " " + std::to_string(diffuse.color.r) + "," + std::to_string(diffuse.color.g) + "," +
                       std::to_string(diffuse.color.b);
    }
    int triangles = 0;
    for (int i = 0; i < model.meshCount; i++) triangles += model.meshes[i].triangleCount;
    const std::string outcome = "meshes " + std::to_string(model.meshCount) + " triangles " +
                                std::to_string(triangles) + " materials " +
                                std::to_string(model.materialCount) + " textures " +
                                std::to_string(textures.size()) + colours;
    UnloadModel(model);
    return outcome;
}

// The cases are listed in this table; each area adds its own rows.
const WorkLimitCase CASES[] = {
    // Models.
    // Faces are fanned in linear time: the parser's own split took seconds
    // for 64,000 corners and about an hour for 1,000,000.
    {"a polygon of 64,000 corners", [](const fs::path& dir) { return ManyCornerFace(dir, 64000); },
     DescribeModel, "meshes 1 triangles 63998 materials 1 textures 0 255,255,255", 64 * MiB, 120},
    {"a polygon of 1,000,000 corners", [](const fs::path& dir) { return ManyCornerFace(dir, 1000000); },
     DescribeModel, "meshes 1 triangles 999998 materials 1 textures 0 255,255,255", 576 * MiB, 120},
    // One library of 10,000 materials named in twenty spellings is read once.
    {"one material library under 20 spellings",
     [](const fs::path& dir) {
         std::string mtl;
         for (int i = 0; i < 10000; i++) mtl += "newmtl m" + std::to_string(i) + "\nKd 0.5 0.25 1\n";
         std::string libraries, spelling = "lib.mtl";
         for (int i = 0; i < 20; i++, spelling = "./" + spelling) libraries += "mtllib " + spelling + "\n";
         return OneTriangleMap(dir, mtl, libraries, "m1");
     },
     DescribeModel, "meshes 1 triangles 1 materials 10000 textures 0 127,63,255 127,63,255", 256 * MiB, 120},
    // 200 materials naming one 4096x4096 picture share one texture.
    {"200 materials sharing one 4096x4096 texture",
     [](const fs::path& dir) {
         WriteBigPicture(dir / "t.png", 4096);
         std::string mtl;
         for (int i = 0; i < 200; i++) mtl += "newmtl m" + std::to_string(i) + "\nmap_Kd t.png\n";
         return OneTriangleMap(dir, mtl, "mtllib lib.mtl\n", "m7");
     },
     DescribeModel, "meshes 1 triangles 1 materials 200 textures 1 255,255,255 255,255,255", 320 * MiB, 120},
    // A million one-triangle objects (12 MB) are beyond the mesh cap: refused
    // from a count of their statements, before the parser's records for them
    // (hundreds of MiB) exist and before anything reaches the GPU.
    {"a map of 1,000,000 one-triangle objects",
     [](const fs::path& dir) {
         std::string obj = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
         for (int i = 0; i < 1000000; i++) obj += "o b\nf 1 2 3\n";
         return WriteBytes(dir / "level.obj", obj);
     },
     DescribeModel, "meshes 0 triangles 0 materials 1 textures 0 255,255,255", 64 * MiB, 120},
    // A library of 300,000 materials (under 4 MB) is beyond the material cap:
    // refused before the parser's records for them (kilobytes each) exist.
    {"a library of 300,000 materials",
     [](const fs::path& dir) {
         std::string mtl;
         for (int i = 0; i < 300000; i++) mtl += "newmtl " + std::to_string(i) + "\n";
         return OneTriangleMap(dir, mtl, "mtllib lib.mtl\n", "7");
     },
     DescribeModel, "meshes 0 triangles 0 materials 1 textures 0 255,255,255", 64 * MiB, 120},
    // Tag lines (each one a third of a megabyte in the parser, copied into
    // every object after them) never reach the parser: the game draws none.
    {"20 tag lines before 150 objects (2.2 KB)",
     [](const fs::path& dir) {
         return WriteBytes(dir / "level.obj", kTriangleCorners + Repeated("t a 8192/8192/8192\n", 20) +
                                                  Repeated("o a\nf 1 2 3\n", 150));
     },
     DescribeModel, "meshes 150 triangles 150 materials 1 textures 0 255,255,255", 64 * MiB, 60},
    {"10,000 tag lines (190 KB)",
     [](const fs::path& dir) {
         return WriteBytes(dir / "level.obj",
                           kTriangleCorners + "f 1 2 3\n" + Repeated("t a 8192/8192/8192\n", 10000));
     },
     DescribeModel, "meshes 1 triangles 1 materials 1 textures 0 255,255,255", 64 * MiB, 60},
    // Faces, lines and points are counted before the parser holds a record of
    // each: 40 MB of triangles are past the vertex cap from their count, and
    // faces of fewer than three corners and lines are left out (one warning
    // for all the faces).
    {"40 MB of triangles", [](const fs::path& dir) { return FilledMap(dir, "f 1 2 3\n", 40 << 20); },
     DescribeModel, "meshes 0 triangles 0 materials 1 textures 0 255,255,255", 128 * MiB, 60},
    {"40 MB of one-corner faces", [](const fs::path& dir) { return FilledMap(dir, "f 1\n", 40 << 20); },
     DescribeModel, "meshes 1 triangles 1 materials 1 textures 0 255,255,255", 128 * MiB, 60},
    {"40 MB of lines", [](const fs::path& dir) { return FilledMap(dir, "l 1 2\n", 40 << 20); }, DescribeModel,
     "meshes 1 triangles 1 materials 1 textures 0 255,255,255", 128 * MiB, 60},
    // A library that can't be read, named a million times, is tried once and
    // warned about once.
    {"10 MB of a missing material library",
     [](const fs::path& dir) {
         return WriteBytes(dir / "level.obj",
                           Repeated("mtllib a\n", (10 << 20) / 9) + kTriangleCorners + "f 1 2 3\n");
     },
     DescribeModel, "meshes 1 triangles 1 materials 1 textures 0 255,255,255", 128 * MiB, 60},
    // An allocation that fails while a model loads (here with a fraction of
    // what the load takes left to it) refuses the model; the game goes on.
    {"a polygon of 250,000 corners in 16 MiB",
     [](const fs::path& dir) { return ManyCornerFace(dir, 250000); },
     [](const char* path) {
#ifndef WORK_LIMITS_UNDER_ASAN
         const rlim_t limit = static_cast<rlim_t>(AddressSpaceBytes() + 16 * MiB);
         const rlimit as{limit, limit};
         setrlimit(RLIMIT_AS, &as);
#endif
         return Outcome([path] {
             Model model = LoadModel(path);
             const bool loaded = model.meshCount > 0;
             UnloadModel(model);
             return loaded;
         });
     },
#ifdef WORK_LIMITS_UNDER_ASAN
     "loaded", 256 * MiB,  // no address-space limit under the sanitizer: the whole load
#else
     "out of memory", 64 * MiB,
#endif
     120},
    // A link in the map's folder to a folder outside: neither the library nor
    // the picture out there is read.
    {"a link out of the map's folder",
     [](const fs::path& dir) {
         fs::create_directories(dir / "outside");
         fs::create_directories(dir / "maps");
         WriteBigPicture(dir / "outside" / "t.png", 4);
         WriteBytes(dir / "outside" / "far.mtl", "newmtl far\nKd 1 0 0\n");
         WriteBytes(dir / "maps" / "level.mtl", "newmtl near\nKd 0 1 0\nmap_Kd link/t.png\n");
         fs::create_directory_symlink("../outside", dir / "maps" / "link");
         return WriteBytes(dir / "maps" / "level.obj",
                           "mtllib link/far.mtl\nmtllib level.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                           "usemtl near\nf 1 2 3\nusemtl far\nf 1 2 3\n");
     },
     DescribeModel, "meshes 2 triangles 2 materials 1 textures 0 255,255,255", 64 * MiB, 60},
    // 200 pictures of 26 KB each would take 12 MiB apiece as textures (2.3
    // GiB): past the model's texture budget the rest load as missing textures
    // would, and the model still loads. The cap leaves room for the sanitizer
    // build, which holds the freed decodes back.
    {"200 materials each naming its own 2048x2048 palette PNG",
     [](const fs::path& dir) {
         std::string mtl;
         for (int i = 0; i < 200; i++) {
             const std::string name = std::string("t").append(std::to_string(i)).append(".png");
             ZerosPng(dir / name, {2048, 2048, 8, 3}, 2048 * (1 + std::uint64_t(2048)));
             mtl += "newmtl m" + std::to_string(i) + "\nKd 0 0 1\nmap_Kd " + name + "\n";
         }
         return OneTriangleMap(dir, mtl, "mtllib lib.mtl\n", "m7");
     },
     DescribeModel, "meshes 1 triangles 1 materials 200 textures 21 255,255,255 255,255,255", 704 * MiB, 120},

    // Pictures and sounds. The caps are loose for what these loads take
    // (a few MiB for the file itself): the cap also sets the address-space
    // limit, and with less the window's own setup can fail on a busy machine.
    // Without the bounds they take gigabytes or time out.
    {"a sparse 4 GB WAV of empty chunks as music",
     [](const fs::path& dir) { return SparseWav(dir / "music.wav", (std::uint64_t(1) << 32) - 2); },
     [](const char* path) {
         return Outcome([path] {
             Music music = LoadMusicStream(path);
             const bool valid = IsMusicValid(music);
             UnloadMusicStream(music);
             return valid;
         });
     },
     "refused", 256 * MiB, 20},
    {"a sparse 256 MB WAV of empty chunks as a sound",
     [](const fs::path& dir) { return SparseWav(dir / "sound.wav", std::uint64_t(256) << 20); },
     [](const char* path) {
         return Outcome([path] {
             Sound sound = LoadSound(path);
             const bool valid = IsSoundValid(sound);
             UnloadSound(sound);
             return valid;
         });
     },
     "refused", 256 * MiB, 20},
    {"a 16x16 PNG whose data inflates to 1 GiB",
     [](const fs::path& dir) {
         return ZerosPng(dir / "logo.png", {16, 16, 8}, std::uint64_t(1) << 30);
     },
     ImageOutcome, "refused", 256 * MiB, 20},
    {"a 16384x16384 16-bit PNG",
     [](const fs::path& dir) {
         return ZerosPng(dir / "bc.png", {16384, 16384, 16}, 16384 * (1 + std::uint64_t(16384) * 8));
     },
     ImageOutcome, "refused", 256 * MiB, 20},
    {"a progressive JPEG of 100000 empty scans named .png",
     [](const fs::path& dir) { return ManyScanJpeg(dir / "logo.png", 1024, 100000); }, ImageOutcome,
     "refused", 256 * MiB, 20},
    // Image data that reads as zlib within the header's size and, after a
    // CgBI chunk, as raw deflate that inflates to 1.3 GB.
    {"a CgBI PNG of 1.3 MB that inflates to 1.3 GB",
     [](const fs::path& dir) {
         const fs::path path = dir / "logo.png";
         std::ofstream out(path, std::ios::binary);
         png_fixture::CgbiPng({1000, 500}, 20, [&out](const std::string& bytes) { out << bytes; });
         return path;
     },
     ImageOutcome, "refused", 256 * MiB, 20},
};

struct ChildResult {
    int status = 0;
    std::string outcome;
    std::uint64_t peakBytes = 0;
    double seconds = 0;
    std::uint64_t logBytes = 0;
};

// Runs one case in a child: the window, the load and nothing else. The
// child's log goes to `logPath`.
ChildResult RunInChild(const WorkLimitCase& c, const fs::path& path, const fs::path& logPath) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {-1, "pipe failed", 0, 0};
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        const int logFd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (logFd < 0 || dup2(logFd, STDOUT_FILENO) < 0) _exit(4);
        close(logFd);
        HangGuard guard(c.seconds);
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(64, 64, "work limits");
#ifndef WORK_LIMITS_UNDER_ASAN
        // The address space the window has taken (the driver reserves about a
        // gigabyte, more with more cores), plus the case's own cap and room
        // for the allocator's arenas.
        const rlim_t limit = static_cast<rlim_t>(AddressSpaceBytes() + c.peakCap + 256 * MiB);
        const rlimit as{limit, limit};
        setrlimit(RLIMIT_AS, &as);
#endif
        // An exception must not unwind into the test framework in the child.
        std::string outcome;
        try {
            outcome = c.load(path.c_str());
        } catch (const std::exception& e) {
            outcome = std::string("threw ") + e.what();
        }
        CloseWindow();
        (void)!write(pipeFds[1], outcome.data(), outcome.size());
        close(pipeFds[1]);
        _exit(0);
    }
    close(pipeFds[1]);
    ChildResult result;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.outcome.append(buffer, n);
    close(pipeFds[0]);
    rusage usage{};
    wait4(pid, &result.status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakBytes = static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
    std::error_code ignored;
    result.logBytes = fs::file_size(logPath, ignored);
    return result;
}

// The start of a child's log, for the test's own output.
void ShowLogStart(const fs::path& logPath) {
    std::string start(4096, '\0');
    std::FILE* log = std::fopen(logPath.c_str(), "rb");
    start.resize(log != nullptr ? std::fread(start.data(), 1, start.size(), log) : 0);
    if (log != nullptr) std::fclose(log);
    std::fwrite(start.data(), 1, start.size(), stdout);
    if (!start.empty() && start.back() != '\n') std::fputs(" [...]\n", stdout);
}

// The peak of a child that only opens and closes the window: what every case
// pays before its load. Measured for each case, as a child starts with the
// parent's resident memory, which earlier cases leave larger (more so under
// the address sanitizer, which holds freed memory back).
std::uint64_t BaselinePeak(const fs::path& logPath) {
    const WorkLimitCase idle{"idle", nullptr, [](const char*) { return std::string("idle"); }, "idle", 0, 60};
    return RunInChild(idle, "", logPath).peakBytes;
}

class WorkLimits : public ::testing::TestWithParam<int> {};

TEST_P(WorkLimits, LoadStaysWithinTimeAndMemory) {
    const WorkLimitCase& c = CASES[GetParam()];
    SCOPED_TRACE(c.name);
    const fs::path dir = support::MakeScratchFolder("engine-gfx-work-limits");
    const fs::path path = c.make(dir);
    const fs::path logPath = dir / "child.log";
    const std::uint64_t baseline = BaselinePeak(logPath);
    const ChildResult result = RunInChild(c, path, logPath);
    ShowLogStart(logPath);
    support::RemoveScratchFolder(dir);
    const std::uint64_t loadPeak = result.peakBytes > baseline ? result.peakBytes - baseline : 0;
    std::printf("work limits: %-50s %8.2f s  peak %6.1f MiB over the window's  log %" PRIu64 " bytes\n",
                c.name, result.seconds, static_cast<double>(loadPeak) / MiB, result.logBytes);
    ASSERT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0)
        << "the child ended with status " << result.status << " (exit 3: the hang guard)";
    EXPECT_EQ(result.outcome, c.expected);
    EXPECT_LE(loadPeak, c.peakCap);
    EXPECT_LE(result.logBytes, c.logCap);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkLimits, ::testing::Range(0, static_cast<int>(std::size(CASES))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "case" + std::to_string(info.param);
                         });

}  // namespace

int main(int argc, char** argv) {
    KeepGraphicsDriverLoaded();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
