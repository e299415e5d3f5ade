// Small hostile files against the real loaders: the work and memory a load
// causes must stay in proportion to what the file holds. Each case runs in a
// child process of its own under a hang guard and, outside the sanitizer
// build, an address-space limit; the parent checks the outcome, the exit and
// the child's peak memory, and prints the time and peak of every case.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "hang_guard.h"
#include "keep_driver_loaded.h"
#include "png_fixture.h"
#include "raylib.h"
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

// ---- pictures and sounds: writers for the hostile files below

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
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

// A PNG whose header says `width` x `height` at `depth` bits, RGBA, and whose
// image data inflates to `inflated` zero bytes.
fs::path ZerosPng(const fs::path& path, std::uint32_t width, std::uint32_t height, int depth,
                  std::uint64_t inflated) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return path;
    png_fixture::ZerosPng({width, height, depth}, inflated,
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

// ---- end of pictures and sounds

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
};

// The cases are listed in this table; each area adds its own rows.
const WorkLimitCase CASES[] = {
    {"an empty map loads as no meshes",
     [](const fs::path& dir) {
         const fs::path path = dir / "empty.obj";
         std::FILE* f = std::fopen(path.c_str(), "wb");
         if (f != nullptr) std::fclose(f);
         return path;
     },
     [](const char* path) {
         Model model = LoadModel(path);
         const std::string outcome = "meshes " + std::to_string(model.meshCount);
         UnloadModel(model);
         return outcome;
     },
     "meshes 0", 256 * MiB, 60},
    // ---- pictures and sounds. The caps are loose for what these loads take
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
     [](const fs::path& dir) { return ZerosPng(dir / "logo.png", 16, 16, 8, std::uint64_t(1) << 30); },
     ImageOutcome, "refused", 256 * MiB, 20},
    {"a 16384x16384 16-bit PNG",
     [](const fs::path& dir) {
         return ZerosPng(dir / "bc.png", 16384, 16384, 16, 16384 * (1 + std::uint64_t(16384) * 8));
     },
     ImageOutcome, "refused", 256 * MiB, 20},
    {"a progressive JPEG of 100000 empty scans named .png",
     [](const fs::path& dir) { return ManyScanJpeg(dir / "logo.png", 1024, 100000); }, ImageOutcome,
     "refused", 256 * MiB, 20},
    // ---- end of pictures and sounds
};

struct ChildResult {
    int status = 0;
    std::string outcome;
    std::uint64_t peakBytes = 0;
    double seconds = 0;
};

// Runs one case in a child: the window, the load and nothing else.
ChildResult RunInChild(const WorkLimitCase& c, const fs::path& path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {-1, "pipe failed", 0, 0};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        HangGuard guard(c.seconds);
#ifndef WORK_LIMITS_UNDER_ASAN
        // Room for the driver and the window, plus the case's own cap.
        const rlim_t limit = static_cast<rlim_t>(c.peakCap + 1024 * MiB);
        const rlimit as{limit, limit};
        setrlimit(RLIMIT_AS, &as);
#endif
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(64, 64, "work limits");
        const std::string outcome = c.load(path.c_str());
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
    return result;
}

// The peak of a child that only opens and closes the window: what every case
// pays before its load.
std::uint64_t BaselinePeak() {
    static const std::uint64_t peak = [] {
        const WorkLimitCase idle{"idle", nullptr, [](const char*) { return std::string("idle"); },
                                 "idle", 0,       60};
        return RunInChild(idle, "").peakBytes;
    }();
    return peak;
}

class WorkLimits : public ::testing::TestWithParam<int> {};

TEST_P(WorkLimits, LoadStaysWithinTimeAndMemory) {
    const WorkLimitCase& c = CASES[GetParam()];
    SCOPED_TRACE(c.name);
    const fs::path dir = support::MakeScratchFolder("engine-gfx-work-limits");
    const fs::path path = c.make(dir);
    const ChildResult result = RunInChild(c, path);
    support::RemoveScratchFolder(dir);
    const std::uint64_t loadPeak = result.peakBytes > BaselinePeak() ? result.peakBytes - BaselinePeak() : 0;
    std::printf("work limits: %-50s %8.2f s  peak %6.1f MiB over the window's\n", c.name, result.seconds,
                static_cast<double>(loadPeak) / MiB);
    ASSERT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0)
        << "the child ended with status " << result.status << " (exit 3: the hang guard)";
    EXPECT_EQ(result.outcome, c.expected);
    EXPECT_LE(loadPeak, c.peakCap);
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
