// The WAV reader: supported layouts decode to the samples written, broken
// files are refused with a reason, and the loaders turn a refusal into an
// object with frameCount 0 and a WARNING line.
#include "wav.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "raylib.h"
#include "scratch_folder.h"
#include "wav_fixture.h"

using wav_fixture::Bytes;
using wav_fixture::Spec;

namespace {

Spec Layout(unsigned tag, unsigned bits, unsigned channels, bool extensible = false) {
    Spec s;
    s.tag = tag;
    s.bits = bits;
    s.channels = channels;
    s.extensible = extensible;
    return s;
}

bool Parses(const Bytes& bytes, engine::wav::Info* info, std::string* error) {
    return engine::wav::Parse(engine::wav::MemorySource(bytes.data(), bytes.size()), info, error);
}

std::string TempPath(const std::string& name) {
    return (support::ProcessScratchFolder("engine-audio") / name).string();
}

}  // namespace

struct ValidCase {
    const char* name;
    Spec spec;
};

void PrintTo(const ValidCase& c, std::ostream* os) {
    *os << c.name;
}

class WavValid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(WavValid, DecodesTheSamplesWritten) {
    const Spec& spec = GetParam().spec;
    Bytes bytes = wav_fixture::Build(spec);
    engine::wav::Info info;
    std::string error;
    ASSERT_TRUE(Parses(bytes, &info, &error)) << error;
    EXPECT_EQ(info.frameCount, spec.frames);
    EXPECT_EQ(info.sampleRate, spec.rate);
    EXPECT_EQ(info.fileChannels, spec.channels);
    ASSERT_EQ(info.channels, spec.channels == 2 ? 2u : 1u);

    std::vector<float> out(spec.frames * info.channels);
    auto source = engine::wav::MemorySource(bytes.data(), bytes.size());
    ASSERT_EQ(engine::wav::Decode(source, info, 0, spec.frames, out.data()), spec.frames);
    for (unsigned f = 0; f < spec.frames; ++f) {
        for (unsigned c = 0; c < info.channels; ++c) {
            float expected = 0.0f;
            if (spec.channels <= 2) {
                expected = spec.sample(f, c);
            } else {
                for (unsigned k = 0; k < spec.channels; ++k) expected += spec.sample(f, k);
                expected /= float(spec.channels);
            }
            EXPECT_NEAR(out[f * info.channels + c], expected, 1e-6) << "frame " << f << " channel " << c;
        }
    }
    // Decoding from the middle, and past the end, stays in bounds.
    EXPECT_EQ(engine::wav::Decode(source, info, spec.frames - 3, 100, out.data()), 3u);
    EXPECT_EQ(engine::wav::Decode(source, info, spec.frames, 1, out.data()), 0u);
}

Bytes OddList() {
    return wav_fixture::Chunk("LIST", Bytes(7, 'x'));
}

Spec WithChunks(Spec s, Bytes before, Bytes middle, Bytes after) {
    s.chunksBeforeFormat = before;
    s.chunksBeforeData = middle;
    s.chunksAfterData = after;
    return s;
}

// `count` empty chunks in a row.
Bytes EmptyChunks(unsigned count) {
    Bytes b;
    for (unsigned i = 0; i < count; ++i) {
        Bytes chunk = wav_fixture::Chunk("JUNK", {});
        b.insert(b.end(), chunk.begin(), chunk.end());
    }
    return b;
}

Spec AtRate(Spec s, unsigned rate) {
    s.rate = rate;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WavValid,
    ::testing::Values(
        ValidCase{"pcm8_mono", Layout(1, 8, 1)}, ValidCase{"pcm16_mono", Layout(1, 16, 1)},
        ValidCase{"pcm16_stereo", Layout(1, 16, 2)}, ValidCase{"pcm24_stereo", Layout(1, 24, 2)},
        ValidCase{"pcm32_mono", Layout(1, 32, 1)}, ValidCase{"float32_stereo", Layout(3, 32, 2)},
        ValidCase{"extensible_pcm16", Layout(1, 16, 2, true)},
        ValidCase{"extensible_float", Layout(3, 32, 1, true)},
        ValidCase{"six_channels_mixed_down", Layout(1, 16, 6)},
        ValidCase{"rate_8000", AtRate(Layout(1, 16, 1), 8000)},
        ValidCase{"odd_chunks_around", WithChunks(Layout(1, 16, 2), OddList(),
                                                  wav_fixture::Chunk("fact", Bytes(4, 0)), OddList())},
        ValidCase{"the_most_chunks", WithChunks(Layout(1, 16, 1), EmptyChunks(511), {}, EmptyChunks(511))}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- broken input

struct BrokenCase {
    const char* name;
    std::function<Bytes()> make;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class WavBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(WavBroken, IsRefusedWithAReason) {
    Bytes bytes = GetParam().make();
    engine::wav::Info info;
    std::string error;
    EXPECT_FALSE(Parses(bytes, &info, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(info.frameCount, 0u);
}

Bytes Good() {
    return wav_fixture::Build(Layout(1, 16, 2));
}

Bytes Patched(Bytes b, const char* chunk, std::size_t offsetInChunk, std::uint32_t value, int width = 4) {
    std::size_t at = wav_fixture::Find(b, chunk) + offsetInChunk;
    for (int i = 0; i < width; ++i) b[at + i] = std::uint8_t(value >> (8 * i));
    return b;
}

Bytes Truncated(std::size_t keep) {
    Bytes b = Good();
    b.resize(keep);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavBroken,
    ::testing::Values(
        BrokenCase{"empty", [] { return Bytes{}; }}, BrokenCase{"four_bytes", [] { return Truncated(4); }},
        BrokenCase{"header_only", [] { return Truncated(12); }},
        BrokenCase{"truncated_in_data", [] { return Truncated(Good().size() - 5); }},
        BrokenCase{"not_riff", [] { return Patched(Good(), "RIFF", 0, 0x58464952); }},  // "RIFX"
        BrokenCase{"not_wave", [] { return Patched(Good(), "WAVE", 0, 0x49564141); }},
        BrokenCase{"riff_size_past_end", [] { return Patched(Good(), "RIFF", 4, 0xFFFFFFF0); }},
        BrokenCase{"riff_size_zero", [] { return Patched(Good(), "RIFF", 4, 0); }},
        BrokenCase{"data_size_past_end", [] { return Patched(Good(), "data", 4, 0x7FFFFFFF); }},
        BrokenCase{"data_size_huge", [] { return Patched(Good(), "data", 4, 0xFFFFFFFF); }},
        BrokenCase{"fmt_size_lies", [] { return Patched(Good(), "fmt ", 4, 0x10000); }},
        BrokenCase{"fmt_too_short", [] { return Patched(Good(), "fmt ", 4, 14); }},
        BrokenCase{"zero_channels", [] { return Patched(Good(), "fmt ", 10, 0, 2); }},
        BrokenCase{"zero_rate", [] { return Patched(Good(), "fmt ", 12, 0); }},
        BrokenCase{"huge_rate", [] { return Patched(Good(), "fmt ", 12, 0xFFFFFFFF); }},
        BrokenCase{"block_align_mismatch", [] { return Patched(Good(), "fmt ", 20, 3, 2); }},
        BrokenCase{"adpcm", [] { return Patched(Good(), "fmt ", 8, 2, 2); }},
        BrokenCase{"twelve_bit", [] { return Patched(Good(), "fmt ", 22, 12, 2); }},
        BrokenCase{"float_64", [] { return wav_fixture::Build(Layout(3, 64, 1)); }},
        BrokenCase{
            "extensible_unknown_guid",
            [] { return Patched(wav_fixture::Build(Layout(1, 16, 1, true)), "fmt ", 8 + 30, 0xDEADBEEF); }},
        BrokenCase{"no_fmt", [] { return wav_fixture::Riff(wav_fixture::Chunk("data", Bytes(8, 0))); }},
        BrokenCase{
            "no_data",
            [] { return wav_fixture::Riff(wav_fixture::Chunk("fmt ", wav_fixture::FormatBody(Spec{}))); }},
        BrokenCase{"empty_data",
                   [] {
                       Spec s;
                       s.frames = 0;
                       return wav_fixture::Build(s);
                   }},
        BrokenCase{"too_many_chunks",
                   [] {
                       Spec s = Layout(1, 16, 1);
                       s.chunksBeforeFormat = EmptyChunks(1023);
                       return wav_fixture::Build(s);
                   }},
        BrokenCase{"odd_chunk_without_pad",
                   [] {
                       // A 7-byte chunk written without its pad byte: the next header is read one byte off.
                       Bytes list = wav_fixture::Chunk("LIST", Bytes(7, 'x'));
                       list.pop_back();
                       Spec s = Layout(1, 16, 2);
                       s.chunksBeforeFormat = list;
                       return wav_fixture::Build(s);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A deterministic stand-in for the fuzz target: thousands of mutated files,
// none of which may read out of bounds, hang or decode past their data.
TEST(WavMutations, NeverReadOutOfBoundsOrPastTheData) {
    std::mt19937 random(20261217);
    std::vector<Bytes> seeds = {
        Good(), wav_fixture::Build(Layout(1, 8, 1)), wav_fixture::Build(Layout(1, 24, 6)),
        wav_fixture::Build(Layout(3, 32, 2, true)),
        wav_fixture::Build(WithChunks(Layout(1, 16, 1), OddList(), OddList(), OddList()))};
    int parsed = 0, refused = 0;
    for (const Bytes& seed : seeds) {
        for (int round = 0; round < 2000; ++round) {
            Bytes b = seed;
            int edits = 1 + random() % 4;
            for (int e = 0; e < edits; ++e) {
                std::size_t at = random() % b.size();
                switch (random() % 5) {
                    case 0:
                        b[at] ^= std::uint8_t(1u << (random() % 8));
                        break;
                    case 1:
                        b[at] = std::uint8_t(random());
                        break;
                    case 2:  // a size field set to an interesting value
                        if (at + 4 <= b.size())
                            wav_fixture::Overwrite32(
                                b, at,
                                std::array<std::uint32_t, 5>{0, 1, 0x7FFFFFFF, 0xFFFFFFFF,
                                                             std::uint32_t(b.size())}[random() % 5]);
                        break;
                    case 3:
                        b.resize(at);
                        break;
                    default:
                        b.insert(b.begin() + at, std::uint8_t(random()));
                }
                if (b.empty()) break;
            }
            engine::wav::Info info;
            std::string error;
            auto source = engine::wav::MemorySource(b.data(), b.size());
            if (!engine::wav::Parse(source, &info, &error)) {
                ++refused;
                continue;
            }
            ++parsed;
            ASSERT_LE(info.dataOffset + std::uint64_t(info.frameCount) * info.blockAlign, b.size());
            std::vector<float> out(std::size_t(info.frameCount) * info.channels);
            ASSERT_EQ(engine::wav::Decode(source, info, 0, info.frameCount, out.data()), info.frameCount);
            for (float x : out) ASSERT_TRUE(std::isfinite(x));
        }
    }
    // Both outcomes must be exercised for the corpus to mean anything.
    EXPECT_GT(parsed, 100);
    EXPECT_GT(refused, 100);
}

// ---------------------------------------------------------------- the loaders

struct LoaderCase {
    const char* name;
    std::function<Bytes()> make;  // null: the file does not exist
};

void PrintTo(const LoaderCase& c, std::ostream* os) {
    *os << c.name;
}

class WavLoaderRefuses : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(WavLoaderRefuses, WithFrameCountZeroAndAWarning) {
    std::string path = TempPath(std::string(GetParam().name) + ".wav");
    std::remove(path.c_str());
    if (GetParam().make) wav_fixture::WriteFile(path, GetParam().make());

    ::testing::internal::CaptureStdout();
    Sound sound = LoadSound(path.c_str());
    Music music = LoadMusicStream(path.c_str());
    Wave wave = LoadWave(path.c_str());
    std::string log = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(sound.frameCount, 0u);
    EXPECT_FALSE(IsSoundValid(sound));
    EXPECT_EQ(music.frameCount, 0u);
    EXPECT_FALSE(IsMusicValid(music));
    EXPECT_EQ(wave.frameCount, 0u);
    EXPECT_EQ(wave.data, nullptr);
    EXPECT_NE(log.find("WARNING: WAVE: [" + path + "]"), std::string::npos) << log;

    // Every call on such objects does nothing.
    PlaySound(sound);
    EXPECT_FALSE(IsSoundPlaying(sound));
    SetSoundVolume(sound, 0.5f);
    StopSound(sound);
    UnloadSound(sound);
    PlayMusicStream(music);
    UpdateMusicStream(music);
    EXPECT_FALSE(IsMusicStreamPlaying(music));
    SetMusicVolume(music, 0.4f);
    PauseMusicStream(music);
    ResumeMusicStream(music);
    EXPECT_EQ(GetMusicTimeLength(music), 0.0f);
    EXPECT_EQ(GetMusicTimePlayed(music), 0.0f);
    StopMusicStream(music);
    UnloadMusicStream(music);
    UnloadWave(wave);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavLoaderRefuses,
    ::testing::Values(LoaderCase{"missing", nullptr}, LoaderCase{"empty", [] { return Bytes{}; }},
                      LoaderCase{"lying_data_size", [] { return Patched(Good(), "data", 4, 0x7FFFFFFF); }},
                      LoaderCase{"zero_channels", [] { return Patched(Good(), "fmt ", 10, 0, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavLoader, WalksNoMoreThanTheChunkCap) {
    // 1024 chunks in all load, read from the file; one more is refused with the cap named.
    Spec most = WithChunks(Layout(1, 16, 1), EmptyChunks(511), {}, EmptyChunks(511));
    Spec over = most;
    over.chunksBeforeFormat = EmptyChunks(512);
    std::string mostPath = wav_fixture::WriteFile(TempPath("most-chunks.wav"), wav_fixture::Build(most));
    std::string overPath = wav_fixture::WriteFile(TempPath("over-chunks.wav"), wav_fixture::Build(over));

    ::testing::internal::CaptureStdout();
    Sound sound = LoadSound(mostPath.c_str());
    Music music = LoadMusicStream(mostPath.c_str());
    Music refused = LoadMusicStream(overPath.c_str());
    std::string log = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(sound.frameCount, most.frames);
    EXPECT_EQ(music.frameCount, most.frames);
    EXPECT_FALSE(IsMusicValid(refused));
    EXPECT_NE(log.find("WARNING: WAVE: [" + overPath + "] Failed to load: more than 1024 chunks"),
              std::string::npos)
        << log;
    UnloadSound(sound);
    UnloadMusicStream(music);
    UnloadMusicStream(refused);
}

TEST(WavLoader, LoadsAGoodFileAsWaveSoundAndMusic) {
    Spec spec = Layout(1, 24, 2);
    spec.rate = 22050;
    spec.frames = 500;
    std::string path = wav_fixture::WriteFile(TempPath("good.wav"), wav_fixture::Build(spec));

    Wave wave = LoadWave(path.c_str());
    ASSERT_NE(wave.data, nullptr);
    EXPECT_EQ(wave.frameCount, 500u);
    EXPECT_EQ(wave.sampleRate, 22050u);
    EXPECT_EQ(wave.channels, 2u);
    EXPECT_EQ(wave.sampleSize, 32u);
    EXPECT_NEAR(static_cast<float*>(wave.data)[3], spec.sample(1, 1), 1e-6);

    Sound fromWave = LoadSoundFromWave(wave);
    EXPECT_TRUE(IsSoundValid(fromWave));
    EXPECT_EQ(fromWave.frameCount, 500u);
    UnloadWave(wave);
    UnloadSound(fromWave);

    Sound sound = LoadSound(path.c_str());
    EXPECT_TRUE(IsSoundValid(sound));
    EXPECT_EQ(sound.frameCount, 500u);
    UnloadSound(sound);

    Music music = LoadMusicStream(path.c_str());
    EXPECT_TRUE(IsMusicValid(music));
    EXPECT_TRUE(music.looping);
    EXPECT_EQ(music.frameCount, 500u);
    EXPECT_FLOAT_EQ(GetMusicTimeLength(music), 500.0f / 22050.0f);
    UnloadMusicStream(music);
}

TEST(WavLoader, SoundFromAnUnusableWaveIsRefused) {
    float samples[4] = {};
    struct Case {
        const char* name;
        Wave wave;
    } cases[] = {
        {"no data", Wave{4, 44100, 32, 1, nullptr}},
        {"no frames", Wave{0, 44100, 32, 1, samples}},
        {"no rate", Wave{4, 0, 32, 1, samples}},
        {"no channels", Wave{4, 44100, 32, 0, samples}},
        {"12-bit samples", Wave{4, 44100, 12, 1, samples}},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        Sound sound = LoadSoundFromWave(c.wave);
        std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(sound.frameCount, 0u) << c.name;
        EXPECT_NE(log.find("WARNING: SOUND:"), std::string::npos) << c.name;
        PlaySound(sound);
        UnloadSound(sound);
    }
}

TEST(WavLoader, NoFileNameIsRefusedLikeAMissingFile) {
    ::testing::internal::CaptureStdout();
    Sound sound = LoadSound(nullptr);
    Music music = LoadMusicStream(nullptr);
    Wave wave = LoadWave(nullptr);
    std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(sound.frameCount, 0u);
    EXPECT_EQ(music.frameCount, 0u);
    EXPECT_EQ(wave.data, nullptr);
    EXPECT_NE(log.find("WARNING: WAVE: [] Failed to open file"), std::string::npos) << log;
    PlaySound(sound);
    UpdateMusicStream(music);
    UnloadMusicStream(music);
}
