// Setup's console dialogue against recording fakes: paths, checks, messages,
// the pause and the exit code of every outcome.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_os.h"
#include "setup.h"

namespace {

const std::string BANNER =
    "=====================================\n"
    "           QUORLEN - SETUP\n"
    "=====================================\n\n";

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

TEST(LicenseAgreement, TextIsTwentyAsciiLinesInFiveParts) {
    std::string text = LICENSE_AGREEMENT_TEXT;
    std::vector<std::string> lines = Split(text, '\n');
    ASSERT_EQ(lines.size(), 20u);
    for (size_t i = 0; i < lines.size(); i++) {
        bool separator = i == 2 || i == 7 || i == 12 || i == 17;
        EXPECT_EQ(lines[i].empty(), separator) << "line " << i;
    }
    EXPECT_TRUE(
        std::all_of(text.begin(), text.end(), [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
    EXPECT_NE(lines[0].find("QUORLEN"), std::string::npos);
    EXPECT_NE(lines[19].find("No"), std::string::npos);
}

struct AnswerCase {
    int answer;
    bool accepted;
};

class LicenseAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(LicenseAnswer, OnlyYesAccepts) {
    ResetFakeOs();
    fakeOs.messageBoxAnswer = GetParam().answer;
    EXPECT_EQ(ShowLicenseAgreement(), GetParam().accepted);
    EXPECT_EQ(fakeOs.events, std::vector<std::string>{"MessageBox"});
    EXPECT_EQ(fakeOs.messageText, LICENSE_AGREEMENT_TEXT);
    EXPECT_EQ(fakeOs.messageCaption, "Quorlen - License Agreement");
    EXPECT_EQ(fakeOs.messageStyle, MESSAGE_BOX_YES_NO | MESSAGE_BOX_ICON_INFORMATION);
}

// IDYES, IDNO, IDCANCEL, and 0 for a box that could not be shown.
INSTANTIATE_TEST_SUITE_P(Answers, LicenseAnswer,
                         testing::Values(AnswerCase{6, true}, AnswerCase{7, false}, AnswerCase{2, false},
                                         AnswerCase{0, false}));

TEST(InstallerFolder, EndsBeforeTheLastSeparatorOfEitherKind) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\Games\\Quorlen\\Setup.exe", u"C:\\Games\\Quorlen"},
        {u"C:/Games/Quorlen/Setup.exe", u"C:/Games/Quorlen"},
        {u"C:\\Games/Quorlen\\Setup.exe", u"C:\\Games/Quorlen"},
        {u"C:/Games\\Quorlen/Setup.exe", u"C:/Games\\Quorlen"},
        {u"C:\\Setup.exe", u"C:"},
        {u"\\\\server\\share\\Setup.exe", u"\\\\server\\share"},
        {u"Setup.exe", u"Setup.exe"},
        {u"", u""},
    };
    for (const auto& [ownPath, folder] : cases) EXPECT_EQ(InstallerFolder(ownPath), folder) << Utf8(ownPath);
}

TEST(NarrowPerCodeUnit, KeepsTheLowByteOfEachCodeUnit) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"C:\\Games", "C:\\Games"},
        {u"J\u00fcrgen", "J\xfcrgen"},               // U+00FC fits a byte as it is
        {u"\u20ac\u65e5", std::string("\xac\xe5")},  // U+20AC, U+65E5: their low bytes
        {u"\U0001F3AE", std::string("\x3c\xae")},    // one character, two code units
        {u"a\u0100b", std::string("a\0b", 3)},       // same length, even for a zero byte
    };
    for (const auto& [wide, narrow] : cases) EXPECT_EQ(NarrowPerCodeUnit(wide), narrow) << Utf8(wide);
}

void Install(FakeOs& os, const std::u16string& folder) {
    os.ownPath = folder + u"\\Setup.exe";
    os.attributes[folder + u"\\Files"] = ATTRIBUTES_FOLDER;
    os.attributes[folder + u"\\Files\\Quorlen.exe"] = ATTRIBUTES_FILE;
}

const std::string INSTALLED =
    "License accepted. Installing...\n\n"
    "Success! A shortcut to Quorlen has been created on your Desktop.\n\n";
const std::string SHORTCUT_FAILED =
    "License accepted. Installing...\n\n"
    "ERROR: Could not create the desktop shortcut.\n\n";

std::string FilesMissing(const std::string& folder) {
    return "ERROR: The \"Files\" folder was not found next to Setup.exe.\nExpected folder: " + folder +
           "\n\n";
}

std::string ExecutableMissing(const std::string& path) {
    return "ERROR: Quorlen.exe was not found inside the Files folder.\nMake sure Quorlen.exe is located "
           "at:\n" +
           path + "\n\n";
}

struct FlowCase {
    const char* name;
    void (*arrange)(FakeOs&);
    std::string messages;  // after the banner
    int exitCode;
};

const FlowCase FLOW_CASES[] = {
    {"Installed", [](FakeOs& os) { Install(os, u"C:\\Games\\Quorlen"); }, INSTALLED, 0},
    {"Declined",
     [](FakeOs& os) {
         Install(os, u"C:\\Games\\Quorlen");
         os.messageBoxAnswer = 7;
     },
     "Installation cancelled.\nYou must accept the license agreement to install Quorlen.\n\n", 1},
    {"NoFilesFolder", [](FakeOs&) {}, FilesMissing("C:\\Games\\Quorlen\\Files"), 1},
    {"FileNamedFiles", [](FakeOs& os) { os.attributes[u"C:\\Games\\Quorlen\\Files"] = ATTRIBUTES_FILE; },
     ExecutableMissing("C:\\Games\\Quorlen\\Files\\Quorlen.exe"), 1},
    {"NoExecutable", [](FakeOs& os) { os.attributes[u"C:\\Games\\Quorlen\\Files"] = ATTRIBUTES_FOLDER; },
     ExecutableMissing("C:\\Games\\Quorlen\\Files\\Quorlen.exe"), 1},
    {"FolderNamedLikeTheExecutable",
     [](FakeOs& os) {
         os.attributes[u"C:\\Games\\Quorlen\\Files"] = ATTRIBUTES_FOLDER;
         os.attributes[u"C:\\Games\\Quorlen\\Files\\Quorlen.exe"] = ATTRIBUTES_FOLDER;
     },
     INSTALLED, 0},
    {"ShortcutFails",
     [](FakeOs& os) {
         Install(os, u"C:\\Games\\Quorlen");
         os.save = static_cast<HResultCode>(0x80070005u);  // E_ACCESSDENIED
     },
     SHORTCUT_FAILED, 1},
    {"DriveRoot", [](FakeOs& os) { os.ownPath = u"D:\\Setup.exe"; }, FilesMissing("D:\\Files"), 1},
    {"ForwardSlashes", [](FakeOs& os) { os.ownPath = u"D:/Games/Setup.exe"; },
     FilesMissing("D:/Games\\Files"), 1},
    {"NoSeparator", [](FakeOs& os) { os.ownPath = u"Setup.exe"; }, FilesMissing("Setup.exe\\Files"), 1},
    {"OutsideAscii", [](FakeOs& os) { os.ownPath = u"D:\\J\u00fcrgen \u20ac\U0001F3AE\\Setup.exe"; },
     FilesMissing("D:\\J\xfcrgen \xac\x3c\xae\\Files"), 1},
    // An own path that cannot be read names no folder, so nothing is installed from a wrong one.
    {"OwnPathUnreadable",
     [](FakeOs& os) {
         Install(os, u"");
         os.ownPathReadable = false;
     },
     FilesMissing("\\Files"), 1},
};

void PrintTo(const FlowCase& flowCase, std::ostream* out) {
    *out << flowCase.name;
}

class SetupFlow : public testing::TestWithParam<FlowCase> {};

TEST_P(SetupFlow, WritesTheOutcomeThenPausesAndExits) {
    ResetFakeOs();
    GetParam().arrange(fakeOs);
    EXPECT_EQ(RunSetup(), GetParam().exitCode);
    EXPECT_EQ(fakeOs.output, BANNER + GetParam().messages);
    EXPECT_EQ(std::count(fakeOs.events.begin(), fakeOs.events.end(), "Pause"), 1);
    EXPECT_EQ(fakeOs.events.back(), "Pause");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SetupFlow, testing::ValuesIn(FLOW_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> Without(std::vector<std::string> events, const std::string& dropped) {
    events.erase(std::remove(events.begin(), events.end(), dropped), events.end());
    return events;
}

TEST(SetupOrder, DeclinedLooksAtNothing) {
    ResetFakeOs();
    Install(fakeOs, u"C:\\Games\\Quorlen");
    fakeOs.messageBoxAnswer = 7;
    RunSetup();
    EXPECT_EQ(Without(fakeOs.events, "Write"), (std::vector<std::string>{"MessageBox", "Pause"}));
}

TEST(SetupOrder, ChecksFolderThenExecutableThenMakesTheShortcut) {
    ResetFakeOs();
    Install(fakeOs, u"E:\\J\u00fcrgen \u65e5\u672c");
    RunSetup();
    std::vector<std::string> expected = {
        "MessageBox",
        "OwnPath",
        "Attributes E:\\J\u00fcrgen \u65e5\u672c\\Files",
        "Attributes E:\\J\u00fcrgen \u65e5\u672c\\Files\\Quorlen.exe",
        "CoInitialize",
        "CreateShellLink",
        "SetPath E:\\J\u00fcrgen \u65e5\u672c\\Files\\Quorlen.exe",
        "SetWorkingDirectory E:\\J\u00fcrgen \u65e5\u672c\\Files",
        "SetIconLocation E:\\J\u00fcrgen \u65e5\u672c\\Files\\icon.ico,0",
        "SetDescription Quorlen",
        "QueryPersistFile",
        "DesktopFolder",
        "Save C:\\Users\\Player\\Desktop\\Quorlen.lnk",
        "Release PersistFile",
        "Release ShellLink",
        "CoUninitialize",
        "Pause",
    };
    EXPECT_EQ(Without(fakeOs.events, "Write"), expected);
}

}  // namespace
