#include <gtest/gtest.h>

#include "asset_files.h"

TEST(AssetFiles, EveryFileOfTheLinuxLayoutIsInTheAssetRoot) {
    for (const std::string& name : ExpectedFiles(false)) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::is_regular_file(AssetRoot() / name));
        EXPECT_GT(fs::file_size(AssetRoot() / name), 0u);
    }
}

TEST(AssetFiles, FontIsACopyOfTheChosenFont) {
    std::vector<unsigned char> copy = ReadBytes(AssetRoot() / "Font1.ttf");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy, ReadBytes(QUORLEN_ASSET_FONT));
}
