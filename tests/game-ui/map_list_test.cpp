// The map list on real folders: the silent first scan, the rescans with their
// new-map names, display names and the selected path. The list's state lives
// for the whole run, so every case runs in a child process of its own, inside
// a fresh working folder that holds the maps folder.
#include "menu/map_list.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const fs::path MAPS = MAPS_DIR;  // relative in this build: inside each case's working folder

void RunInFreshProcess(const std::function<void()>& body) {
    const std::string pattern = support::MakeScratchFolder("game-ui-maps").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(pattern.c_str()) != 0) _exit(2);
        body();
        fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    support::RemoveScratchFolder(pattern);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case failed in its child process";
}

void AddMap(const std::string& name) {
    fs::create_directories(MAPS);
    std::ofstream(MAPS / name) << "v 0 0 0\n";
}

// The .obj files directly in the folder, in the order the directory yields them.
Names DirectoryOrder() {
    Names names;
    DIR* dir = opendir(MAPS.c_str());
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir)) {
        fs::path path = MAPS / entry->d_name;
        std::string ext = path.extension().string();
        for (char& c : ext) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        if (fs::is_regular_file(path) && ext == ".obj") names.push_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

Names ListedFileNames() {
    Names names;
    for (unsigned int i = 0; i < mapFileList.count; ++i)
        names.push_back(fs::path(mapFileList.paths[i]).filename());
    return names;
}

Names Stems(const Names& fileNames) {
    Names stems;
    for (const std::string& name : fileNames) stems.push_back(name.substr(0, name.rfind('.')));
    return stems;
}

TEST(MapList, MapAddedAfterTheSilentScanIsTheOnlyNewOne) {
    RunInFreshProcess([] {
        AddMap("a.obj");
        AddMap("b.obj");
        InitialSilentMapsScan();
        EXPECT_TRUE(mapDisplayNames.empty());  // silent: nothing listed yet
        EXPECT_FALSE(mapFileListLoaded);
        AddMap("c.obj");
        ScanMapsFolder();
        EXPECT_TRUE(mapFileListLoaded);
        EXPECT_EQ(ListedFileNames(), DirectoryOrder());
        EXPECT_EQ(mapDisplayNames, Stems(DirectoryOrder()));
        EXPECT_EQ(newlyAddedMapNames, Names{"c"});
        ScanMapsFolder();
        EXPECT_EQ(mapDisplayNames, Stems(DirectoryOrder()));
        EXPECT_TRUE(newlyAddedMapNames.empty());
    });
}

TEST(MapList, ListedPathsAreTheFolderThenTheFileName) {
    RunInFreshProcess([] {
        AddMap("level1.obj");
        InitialSilentMapsScan();
        ScanMapsFolder();
        ASSERT_EQ(mapFileList.count, 1u);
        EXPECT_EQ(std::string(mapFileList.paths[0]), std::string(MAPS_DIR) + "/level1.obj");
        EXPECT_EQ(knownMapPaths, Names{mapFileList.paths[0]});
    });
}

TEST(MapList, FolderMissingAtTheSilentScanMakesEveryLaterMapNew) {
    RunInFreshProcess([] {
        InitialSilentMapsScan();
        AddMap("one.obj");
        AddMap("two.obj");
        InitialSilentMapsScan();  // attempted once only: the new folder is not recorded
        EXPECT_TRUE(knownMapPaths.empty());
        ScanMapsFolder();
        EXPECT_EQ(newlyAddedMapNames, Stems(DirectoryOrder()));
        EXPECT_EQ(newlyAddedMapNames.size(), 2u);
    });
}

TEST(MapList, SilentScanRunsOnceWhenTheFolderExists) {
    RunInFreshProcess([] {
        AddMap("a.obj");
        InitialSilentMapsScan();
        AddMap("b.obj");
        InitialSilentMapsScan();
        EXPECT_EQ(knownMapPaths.size(), 1u);
        ScanMapsFolder();
        EXPECT_EQ(newlyAddedMapNames, Names{"b"});
    });
}

TEST(MapList, DeletedFolderEmptiesEverythingAndItsReturnAnnouncesAll) {
    RunInFreshProcess([] {
        AddMap("a.obj");
        AddMap("b.obj");
        InitialSilentMapsScan();
        ScanMapsFolder();
        EXPECT_TRUE(newlyAddedMapNames.empty());
        fs::remove_all(MAPS);
        ScanMapsFolder();
        EXPECT_FALSE(mapFileListLoaded);
        EXPECT_EQ(mapFileList.count, 0u);
        EXPECT_TRUE(mapDisplayNames.empty());
        EXPECT_TRUE(newlyAddedMapNames.empty());
        EXPECT_TRUE(knownMapPaths.empty());
        AddMap("a.obj");
        AddMap("b.obj");
        ScanMapsFolder();
        EXPECT_EQ(newlyAddedMapNames, Stems(DirectoryOrder()));
    });
}

TEST(MapList, EmptyFolderIsALoadedListWithoutMaps) {
    RunInFreshProcess([] {
        fs::create_directories(MAPS);
        InitialSilentMapsScan();
        ScanMapsFolder();
        EXPECT_TRUE(mapFileListLoaded);
        EXPECT_EQ(mapFileList.count, 0u);
    });
}

TEST(MapList, RemovedMapLeavesSilentlyAndIsNewWhenAddedBack) {
    RunInFreshProcess([] {
        AddMap("a.obj");
        AddMap("b.obj");
        InitialSilentMapsScan();
        ScanMapsFolder();
        fs::remove(MAPS / "b.obj");
        ScanMapsFolder();
        EXPECT_EQ(mapDisplayNames, Names{"a"});
        EXPECT_TRUE(newlyAddedMapNames.empty());
        AddMap("b.obj");
        ScanMapsFolder();
        EXPECT_EQ(newlyAddedMapNames, Names{"b"});
    });
}

TEST(MapList, RenameThatOnlyChangesCaseIsANewMap) {
    RunInFreshProcess([] {
        AddMap("arena.obj");
        InitialSilentMapsScan();
        fs::rename(MAPS / "arena.obj", MAPS / "Arena.obj");
        ScanMapsFolder();
        EXPECT_EQ(newlyAddedMapNames, Names{"Arena"});
    });
}

TEST(MapList, OnlyObjFilesDirectlyInsideAreListed) {
    RunInFreshProcess([] {
        AddMap("a.obj");
        std::ofstream(MAPS / "notes.txt") << "x";
        std::ofstream(MAPS / "obj") << "x";
        fs::create_directories(MAPS / "sub");
        std::ofstream(MAPS / "sub" / "deep.obj") << "x";
        fs::create_directories(MAPS / "folder.obj");
        InitialSilentMapsScan();
        ScanMapsFolder();
        EXPECT_EQ(mapDisplayNames, Names{"a"});
    });
}

TEST(MapList, DisplayNamesCutTheLastExtensionOnly) {
    RunInFreshProcess([] {
        const Names files = {
            "MAP.OBJ", "level.old.obj", "mixed.Obj", "two words.obj", "mapa \xc4\x8d\xc3\xa1st.obj",
            "a.obj",   "a.OBJ"};
        for (const std::string& f : files) AddMap(f);
        InitialSilentMapsScan();
        ScanMapsFolder();
        EXPECT_EQ(ListedFileNames(), DirectoryOrder());
        EXPECT_EQ(mapDisplayNames, Stems(DirectoryOrder()));
        EXPECT_EQ(mapDisplayNames.size(), files.size());
        EXPECT_EQ(std::count(mapDisplayNames.begin(), mapDisplayNames.end(), "a"), 2);  // two buttons
    });
}

TEST(MapList, SelectedPathIsEmptyUntilChosenAndCutTo511) {
    RunInFreshProcess([] {
        ASSERT_NE(GetSelectedMapPath(), nullptr);
        EXPECT_EQ(GetSelectedMapPath()[0], '\0');
        EXPECT_EQ(GetSelectedMapPath(), selectedMapPath);
        std::string longPath(600, 'p');
        SelectMapPath(longPath.c_str());
        EXPECT_EQ(strlen(GetSelectedMapPath()), 511u);
        EXPECT_EQ(std::string(GetSelectedMapPath()), longPath.substr(0, 511));
        SelectMapPath("maps/x.obj");
        EXPECT_STREQ(GetSelectedMapPath(), "maps/x.obj");
        ScanMapsFolder();  // a rescan never clears the choice
        EXPECT_STREQ(GetSelectedMapPath(), "maps/x.obj");
    });
}

TEST(MapList, ListedPathLongerThan511IsCutAndNeverMatches) {
    if (strlen(MAPS_DIR) < 500) GTEST_SKIP() << "this build's maps folder has a short path";
    RunInFreshProcess([] {
        AddMap("long.obj");
        InitialSilentMapsScan();
        ScanMapsFolder();
        ASSERT_EQ(mapFileList.count, 1u);
        ASSERT_GT(strlen(mapFileList.paths[0]), 511u);
        SelectMapPath(mapFileList.paths[0]);
        EXPECT_EQ(strlen(selectedMapPath), 511u);
        EXPECT_EQ(strncmp(selectedMapPath, mapFileList.paths[0], 511), 0);
        EXPECT_NE(strcmp(selectedMapPath, mapFileList.paths[0]), 0);
    });
}

}  // namespace
