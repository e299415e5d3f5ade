#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "asset_files.h"

namespace {

std::string Generator(const std::string& arguments) {
    return std::string("'") + QUORLEN_ASSET_GENERATOR + "' " + arguments + " >/dev/null 2>&1";
}

std::string Quoted(const fs::path& path) {
    return std::string("'").append(path.string()).append("'");
}

std::string FontArgument() {
    return std::string("--font '") + QUORLEN_ASSET_FONT + "'";
}

}  // namespace

// The build wrote the asset root in an earlier run; a new run must give the
// same bytes, file for file, and nothing else.
TEST(Generator, ASecondRunWritesTheSameBytes) {
    ScratchFolder out("linux");
    ASSERT_EQ(RunCommand(Generator("--out " + Quoted(out.path) + " --layout linux " + FontArgument())), 0);
    ASSERT_EQ(ListFiles(out.path), ExpectedFiles(false));
    for (const std::string& name : ExpectedFiles(false)) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ReadBytes(out.path / name) == ReadBytes(AssetRoot() / name));
    }
}

TEST(Generator, WindowsLayoutHoldsTheSameFilesUnderBareNames) {
    ScratchFolder out("windows");
    ASSERT_EQ(RunCommand(Generator("--out " + Quoted(out.path) + " --layout windows " + FontArgument())), 0);
    std::vector<std::string> windows = ExpectedFiles(true), linux = ExpectedFiles(false);
    ASSERT_EQ(ListFiles(out.path), windows);
    // Both lists sort the same way file for file except for the folders, so
    // match them by file name.
    for (const std::string& name : windows) {
        SCOPED_TRACE(name);
        std::string fileName = fs::path(name).filename().string();
        auto twin = std::find_if(linux.begin(), linux.end(),
                                 [&](const std::string& l) { return fs::path(l).filename() == fileName; });
        ASSERT_NE(twin, linux.end());
        EXPECT_TRUE(ReadBytes(out.path / name) == ReadBytes(AssetRoot() / *twin));
    }
}

struct BadRun {
    const char* what;
    std::string arguments;  // {out} stands for the scratch folder
    int exitCode;
};

TEST(Generator, BadCommandLinesAndMissingFontFailWithoutWritingAnything) {
    const std::string font = FontArgument();
    const BadRun runs[] = {
        {"no arguments", "", 2},
        {"no font", "--out {out}", 2},
        {"no output folder", font, 2},
        {"unknown layout", "--out {out} --layout mac " + font, 2},
        {"unknown option", "--out {out} --fast " + font, 2},
        {"missing value", "--out {out} " + font + " --layout", 2},
        {"missing font file", "--out {out} --font /nonexistent/font.ttf", 1},
        {"font that is not a font", "--out {out} --font '" + SoundPath("click.wav").string() + "'", 1},
    };
    for (const BadRun& run : runs) {
        SCOPED_TRACE(run.what);
        ScratchFolder out("bad");
        std::string arguments = run.arguments;
        size_t at = arguments.find("{out}");
        if (at != std::string::npos) arguments.replace(at, 5, Quoted(out.path));
        EXPECT_EQ(RunCommand(Generator(arguments)), run.exitCode);
        EXPECT_TRUE(ListFiles(out.path).empty());
    }
}

// An output folder that cannot be made (a file stands in its way) is an
// error, not a silent success.
TEST(Generator, UnwritableOutputFails) {
    ScratchFolder scratch("blocked");
    fs::path blocker = scratch.path / "file";
    { std::ofstream(blocker) << "x"; }
    EXPECT_EQ(RunCommand(Generator("--out " + Quoted(blocker) + " " + FontArgument())), 1);
    EXPECT_EQ(ListFiles(scratch.path), std::vector<std::string>{"file"});
}
