// The settings file: the writer's exact text, the reader's scan rules, and the
// reader and writer against real files.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "menu/menu_settings.h"
#include "scratch_folder.h"
#include "shared/settings_file.h"

namespace {

namespace fs = std::filesystem;

struct Values {
    int resolution;
    bool fullscreen;
    int fps;
    bool showFps;
    bool operator==(const Values&) const = default;
};

void PrintTo(const Values& v, std::ostream* os) {
    *os << "{" << v.resolution << ", " << v.fullscreen << ", " << v.fps << ", " << v.showFps << "}";
}

const ResolutionOption TABLE[5] = {
    {1280, 720, "1280x720"},   {1366, 768, "1366x768"},   {1600, 900, "1600x900"},
    {1920, 1080, "1920x1080"}, {2560, 1440, "2560x1440"},
};

// A copy of the four settings held by the test.
struct TestCopy {
    Values values;
    std::string path = "settings.json";
    SettingsCopy View() {
        return {&values.resolution, &values.fullscreen, &values.fps, &values.showFps, TABLE, 5, path.c_str()};
    }
};

constexpr Values DEFAULTS = {3, false, 120, false};
constexpr Values OTHER = {1, true, 75, true};  // flags on, to see a word that turns them off

Values Read(Values start, const std::string& text) {
    TestCopy copy{start};
    ReadSettingsText(copy.View(), text.c_str());
    return copy.values;
}

std::string Written(Values values) {
    TestCopy copy{values};
    char text[SETTINGS_TEXT_CAPACITY];
    FormatSettingsText(copy.View(), text);
    return text;
}

const char* const DEFAULT_TEXT =
    "{\n  \"resolutionIndex\": 3,\n  \"fullscreen\": false,\n  \"targetFps\": 120,\n  \"showFps\": "
    "false\n}\n";

TEST(SettingsWriter, DefaultTextIsExactNinetyCharacters) {
    std::string text = Written(DEFAULTS);
    EXPECT_EQ(text, DEFAULT_TEXT);
    EXPECT_EQ(text.size(), 90u);
}

TEST(SettingsWriter, LengthsRunFromEightySevenToNinety) {
    EXPECT_EQ(Written({0, true, 30, true}).size(), 87u);
    EXPECT_EQ(Written({4, false, 240, false}).size(), 90u);
    EXPECT_EQ(Written({4, true, 240, true}),
              "{\n  \"resolutionIndex\": 4,\n  \"fullscreen\": true,\n  \"targetFps\": 240,\n  \"showFps\": "
              "true\n}\n");
}

TEST(SettingsWriter, EveryValidCopyReadsBackUnchanged) {
    for (int res = 0; res <= 4; ++res)
        for (int fps = 30; fps <= 240; ++fps)
            for (int flags = 0; flags < 4; ++flags) {
                Values v = {res, (flags & 1) != 0, fps, (flags & 2) != 0};
                ASSERT_EQ(Read(OTHER, Written(v)), v) << Written(v);
            }
}

struct ReadCase {
    const char* name;
    Values start;
    const char* text;
    Values expected;
};

class SettingsReader : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReader, TakesWhatTheScanRulesAllow) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(Read(c.start, c.text), c.expected) << "text: " << c.text;
}

// clang-format off
const ReadCase READ_CASES[] = {
    {"Empty", OTHER, "", OTHER},
    {"NoKeys", OTHER, "{ }", OTHER},
    {"DefaultText", OTHER, DEFAULT_TEXT, DEFAULTS},
    {"CrLfLineEnds", DEFAULTS, "{\r\n  \"resolutionIndex\": 0,\r\n  \"fullscreen\": true,\r\n  \"targetFps\": 60,\r\n  \"showFps\": true\r\n}\r\n", {0, true, 60, true}},
    // flags: only lower-case words are taken, and only "true" sets them
    {"FlagTrue", DEFAULTS, "\"fullscreen\": true", {3, true, 120, false}},
    {"FlagUpperCase", OTHER, "\"fullscreen\": TRUE", OTHER},
    {"FlagCapitalised", OTHER, "\"fullscreen\": True", OTHER},
    {"FlagDigit", DEFAULTS, "\"fullscreen\": 1", DEFAULTS},
    {"FlagQuoted", DEFAULTS, "\"fullscreen\": \"true\"", DEFAULTS},
    {"FlagYes", OTHER, "\"fullscreen\": yes", {1, false, 75, true}},
    {"FlagFalse", OTHER, "\"showFps\": false", {1, true, 75, false}},
    {"FlagTru", OTHER, "\"showFps\": tru", {1, true, 75, false}},
    {"FlagTruer", OTHER, "\"showFps\": truer", {1, true, 75, false}},
    {"FlagTrueTwiceCutAtSeven", OTHER, "\"showFps\": truetrue", {1, true, 75, false}},
    {"FlagBeforeBrace", DEFAULTS, "{\"showFps\": true}", {3, false, 120, true}},
    // separators: any run of colons and spaces, nothing else
    {"SeparatorColon", DEFAULTS, "\"showFps\":true", {3, false, 120, true}},
    {"SeparatorSpaceColonSpace", DEFAULTS, "\"showFps\" : true", {3, false, 120, true}},
    {"SeparatorSpace", DEFAULTS, "\"showFps\" true", {3, false, 120, true}},
    {"SeparatorColons", DEFAULTS, "\"showFps\"::: :true", {3, false, 120, true}},
    {"NoSeparator", DEFAULTS, "\"showFps\"true", DEFAULTS},
    {"TabAfterColonNumber", DEFAULTS, "\"targetFps\":\t60", {3, false, 60, false}},
    {"LineFeedAfterColonNumber", DEFAULTS, "\"targetFps\":\n60", {3, false, 60, false}},
    {"CrLfAfterColonNumber", DEFAULTS, "\"targetFps\":\r\n 60", {3, false, 60, false}},
    {"TabAfterColonWord", DEFAULTS, "\"fullscreen\":\ttrue", DEFAULTS},
    {"TabBeforeColonNumber", DEFAULTS, "\"targetFps\"\t: 60", DEFAULTS},
    {"TabBeforeColonWord", DEFAULTS, "\"fullscreen\"\t: true", DEFAULTS},
    {"KeyAtEnd", DEFAULTS, "\"targetFps\":", DEFAULTS},
    // ranges
    {"IndexMinusOne", DEFAULTS, "\"resolutionIndex\": -1", DEFAULTS},
    {"IndexFive", DEFAULTS, "\"resolutionIndex\": 5", DEFAULTS},
    {"IndexZero", DEFAULTS, "\"resolutionIndex\": 0", {0, false, 120, false}},
    {"IndexFour", DEFAULTS, "\"resolutionIndex\": 4", {4, false, 120, false}},
    {"Fps29", DEFAULTS, "\"targetFps\": 29", DEFAULTS},
    {"Fps241", DEFAULTS, "\"targetFps\": 241", DEFAULTS},
    {"Fps30", DEFAULTS, "\"targetFps\": 30", {3, false, 30, false}},
    {"Fps240", DEFAULTS, "\"targetFps\": 240", {3, false, 240, false}},
    // numbers as %d reads them
    {"FpsDecimal", DEFAULTS, "\"targetFps\": 59.94", {3, false, 59, false}},
    {"IndexDecimal", DEFAULTS, "\"resolutionIndex\": 2.9", {2, false, 120, false}},
    {"FpsPlusSign", DEFAULTS, "\"targetFps\": +60", {3, false, 60, false}},
    {"FpsLeadingZero", DEFAULTS, "\"targetFps\": 060", {3, false, 60, false}},
    {"IndexTrailingLetters", DEFAULTS, "\"resolutionIndex\": 1abc", {1, false, 120, false}},
    {"FpsQuoted", DEFAULTS, "\"targetFps\": \"60\"", DEFAULTS},
    {"SignAlone", DEFAULTS, "\"targetFps\": +", DEFAULTS},
    {"SignThenSpace", DEFAULTS, "\"targetFps\": - 60", DEFAULTS},
    {"MinusZero", {2, false, 120, false}, "\"resolutionIndex\": -0", {0, false, 120, false}},
    {"HugeFps", DEFAULTS, "\"targetFps\": 99999999999999999999999999", DEFAULTS},
    {"IndexWrapsAt32Bits", DEFAULTS, "\"resolutionIndex\": 4294967297", DEFAULTS},
    {"FpsWrapsAt32Bits", DEFAULTS, "\"targetFps\": 4294967356", DEFAULTS},
    {"HugeNegative", DEFAULTS, "\"resolutionIndex\": -4294967295", DEFAULTS},
    {"IntMax", DEFAULTS, "\"targetFps\": 2147483647", DEFAULTS},
    // where keys stand
    {"KeyTwiceFirstCounts", DEFAULTS, "\"targetFps\": 60, \"targetFps\": 90", {3, false, 60, false}},
    {"KeyTwiceFirstInvalid", DEFAULTS, "\"targetFps\": 10, \"targetFps\": 90", DEFAULTS},
    {"EscapedKeyIsNoKey", DEFAULTS, "{\"note\": \"\\\"targetFps\\\": 45\", \"targetFps\": 90}", {3, false, 90, false}},
    {"KeyInsideStringValue", DEFAULTS, "{\"note\": \"x \"targetFps\": 45\", \"targetFps\": 90}", {3, false, 45, false}},
    {"CapitalisedKey", DEFAULTS, "\"TargetFps\": 60, \"Fullscreen\": true", DEFAULTS},
    {"OtherOrderNoBracesNoCommas", DEFAULTS, "\"showFps\": true \"targetFps\": 45 \"resolutionIndex\": 1 \"fullscreen\": true x", {1, true, 45, true}},
    {"ExtraKeys", DEFAULTS, "{\"volume\": 3, \"resolutionIndex\": 2}", {2, false, 120, false}},
    {"OneBadOthersTaken", DEFAULTS, "\"resolutionIndex\": 9, \"fullscreen\": true, \"targetFps\": 50, \"showFps\": true", {3, true, 50, true}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SettingsReader, testing::ValuesIn(READ_CASES),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

// The reader checked against the C library's own scan with the file format's
// patterns, over generated texts whose numbers fit an int (where %d is defined).
Values ReferenceRead(Values start, const char* text) {
    int index = start.resolution, fps = start.fps;
    char fullscreenWord[8] = {}, showWord[8] = {};
    if (const char* p = strstr(text, "\"resolutionIndex\"")) sscanf(p, "\"resolutionIndex\"%*[: ]%d", &index);
    if (const char* p = strstr(text, "\"fullscreen\""))
        sscanf(p, "\"fullscreen\"%*[: ]%7[a-z]", fullscreenWord);
    if (const char* p = strstr(text, "\"targetFps\"")) sscanf(p, "\"targetFps\"%*[: ]%d", &fps);
    if (const char* p = strstr(text, "\"showFps\"")) sscanf(p, "\"showFps\"%*[: ]%7[a-z]", showWord);
    Values v = start;
    if (index >= 0 && index <= 4) v.resolution = index;
    if (fps >= 30 && fps <= 240) v.fps = fps;
    if (fullscreenWord[0]) v.fullscreen = strcmp(fullscreenWord, "true") == 0;
    if (showWord[0]) v.showFps = strcmp(showWord, "true") == 0;
    return v;
}

bool HasLongDigitRun(const std::string& text) {
    int run = 0;
    for (char c : text) {
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        if (run > 9) return true;
    }
    return false;
}

std::string GeneratedText(std::mt19937& random) {
    static const char* const PIECES[] = {"\"resolutionIndex\"",
                                         "\"fullscreen\"",
                                         "\"targetFps\"",
                                         "\"showFps\"",
                                         ":",
                                         " ",
                                         "  ",
                                         "\t",
                                         "\n",
                                         "\r\n",
                                         ",",
                                         "{",
                                         "}",
                                         "\"",
                                         "true",
                                         "false",
                                         "TRUE",
                                         "yes",
                                         "truetrue",
                                         "tr",
                                         "-",
                                         "+",
                                         "0",
                                         "1",
                                         "3",
                                         "4",
                                         "5",
                                         "29",
                                         "30",
                                         "60",
                                         "059",
                                         "120",
                                         "240",
                                         "241",
                                         "99999",
                                         "2.9",
                                         "abc",
                                         "Z",
                                         "\"fullscreen\": true",
                                         "\"targetFps\": 75",
                                         "\"showFps\"::true",
                                         "\"resolutionIndex\" 2"};
    std::uniform_int_distribution<int> count(0, 24);
    std::uniform_int_distribution<int> pick(0, std::size(PIECES) - 1);
    std::string text;
    for (int n = count(random); n > 0; --n) text += PIECES[pick(random)];
    return text;
}

TEST(SettingsReaderCorpus, AgreesWithTheLibraryScanOnGeneratedTexts) {
    std::mt19937 random(20261217);
    for (int i = 0; i < 50000; ++i) {
        std::string text = GeneratedText(random);
        Values start = (i % 2) ? OTHER : DEFAULTS;
        if (HasLongDigitRun(text)) continue;  // beyond an int, %d itself is undefined
        ASSERT_EQ(Read(start, text), ReferenceRead(start, text.c_str())) << "text: " << text;
    }
}

TEST(SettingsReaderCorpus, RandomBytesLeaveValidValues) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(1, 255), length(0, 400);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += static_cast<char>(byte(random));
        if (i % 3 == 0) text.insert(text.size() / 2, "\"targetFps\":");
        Values v = Read(OTHER, text);
        ASSERT_TRUE(v.resolution >= 0 && v.resolution <= 4 && v.fps >= 30 && v.fps <= 240);
    }
}

TEST(SettingsSummary, ReadsAsThePagesShowIt) {
    EXPECT_EQ(SettingsSummary("1920x1080", false, 120, false),
              "Current: 1920x1080  |  Windowed  |  120 FPS  |  FPS counter OFF");
    EXPECT_EQ(SettingsSummary("1280x720", true, 30, true),
              "Current: 1280x720  |  Fullscreen  |  30 FPS  |  FPS counter ON");
}

TEST(SettingsCopies, BothCopiesStartAtTheDefaultsWithTheSameTable) {
    EXPECT_EQ(
        (Values{settingsSelectedResolution, settingsFullscreenEnabled, settingsTargetFps, settingsShowFps}),
        DEFAULTS);
    EXPECT_EQ((Values{selectedResolution, fullscreenEnabled, targetFps, showFps}), DEFAULTS);
    EXPECT_STREQ(SETTINGS_FILE_PATH, "settings.json");
    EXPECT_STREQ(MENU_SETTINGS_FILE_PATH, "settings.json");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(settingsResolutions[i].width, TABLE[i].width);
        EXPECT_EQ(settingsResolutions[i].height, TABLE[i].height);
        EXPECT_STREQ(settingsResolutions[i].label, TABLE[i].label);
        EXPECT_EQ(resolutions[i].width, TABLE[i].width);
        EXPECT_EQ(resolutions[i].height, TABLE[i].height);
        EXPECT_STREQ(resolutions[i].label, TABLE[i].label);
    }
}

// ---- against real files, each test in a folder of its own

class SettingsFile : public testing::Test {
  protected:
    void SetUp() override {
        folder = support::MakeScratchFolder("game-ui-settings");
        copy.path = folder / "settings.json";
        copy.values = OTHER;
    }
    void TearDown() override { support::RemoveScratchFolder(folder); }
    void WriteBytes(const std::string& bytes) { std::ofstream(copy.path, std::ios::binary) << bytes; }
    std::string FileBytes() {
        std::ifstream in(copy.path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path folder;
    TestCopy copy;
};

TEST_F(SettingsFile, NoFileKeepsTheValues) {
    LoadSettingsCopy(copy.View());
    EXPECT_EQ(copy.values, OTHER);
    EXPECT_FALSE(fs::exists(copy.path));  // the reader never writes
}

TEST_F(SettingsFile, EmptyFileKeepsTheValues) {
    WriteBytes("");
    LoadSettingsCopy(copy.View());
    EXPECT_EQ(copy.values, OTHER);
}

TEST_F(SettingsFile, WriteThenReadGivesTheExactText) {
    copy.values = DEFAULTS;
    SaveSettingsCopy(copy.View());
    EXPECT_EQ(FileBytes(), DEFAULT_TEXT);
    copy.values = OTHER;
    LoadSettingsCopy(copy.View());
    EXPECT_EQ(copy.values, DEFAULTS);
}

TEST_F(SettingsFile, WriteReplacesALongerFileWhole) {
    WriteBytes(std::string(5000, 'x'));
    SaveSettingsCopy(copy.View());
    EXPECT_EQ(FileBytes(), Written(OTHER));
}

TEST_F(SettingsFile, CrLfFileReadsLikeLineFeeds) {
    WriteBytes(
        "{\r\n  \"resolutionIndex\": 0,\r\n  \"fullscreen\": false,\r\n  \"targetFps\": 200,\r\n  "
        "\"showFps\": "
        "false\r\n}\r\n");
    LoadSettingsCopy(copy.View());
    EXPECT_EQ(copy.values, (Values{0, false, 200, false}));
}

TEST_F(SettingsFile, FolderNamedLikeTheFileIsTreatedAsMissing) {
    fs::create_directory(copy.path);
    LoadSettingsCopy(copy.View());
    EXPECT_EQ(copy.values, OTHER);
    SaveSettingsCopy(copy.View());  // fails and is ignored
    EXPECT_TRUE(fs::is_directory(copy.path));
}

TEST_F(SettingsFile, FailedWriteIsIgnored) {
    fs::path blocker = folder / "plain-file";
    std::ofstream(blocker) << "x";
    copy.path = blocker / "settings.json";  // a path through a file: no write can succeed, also as root
    SaveSettingsCopy(copy.View());
    EXPECT_EQ(copy.values, OTHER);
    EXPECT_FALSE(fs::exists(copy.path));
}

TEST_F(SettingsFile, BinaryGarbageLeavesValidValues) {
    std::mt19937 random(3);
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(random());
    bytes += "\"targetFps\": 77";  // may lie behind a zero byte, where the text ends
    WriteBytes(bytes);
    LoadSettingsCopy(copy.View());
    EXPECT_TRUE(copy.values.resolution >= 0 && copy.values.resolution <= 4);
    EXPECT_TRUE(copy.values.fps >= 30 && copy.values.fps <= 240);
}

TEST_F(SettingsFile, GarbageWithoutZeroBytesStillFindsKeys) {
    WriteBytes(std::string("\xff\xfe\x01garbage\x7f") + "\"targetFps\": 77" + "\x80\x81");
    LoadSettingsCopy(copy.View());
    EXPECT_EQ(copy.values.fps, 77);
}

TEST_F(SettingsFile, HugeFileIsReadWhole) {
    std::string bytes(16 * 1024 * 1024, ' ');
    bytes += "\"targetFps\": 33, \"resolutionIndex\": 0";
    WriteBytes(bytes);
    LoadSettingsCopy(copy.View());
    EXPECT_EQ(copy.values.fps, 33);
    EXPECT_EQ(copy.values.resolution, 0);
}

}  // namespace
