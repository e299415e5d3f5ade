#include "menu/map_list.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "menu/menu.h"

FilePathList mapFileList{};
bool mapFileListLoaded = false;
std::vector<std::string> mapDisplayNames;
std::vector<std::string> knownMapPaths;
std::vector<std::string> newlyAddedMapNames;
std::string newMapsNotice;
unsigned int mapRescanCount = 0;
char selectedMapPath[SELECTED_MAP_PATH_SIZE] = {};

static bool initialMapsScanDone = false;

void InitialSilentMapsScan(void) {
    if (initialMapsScanDone) return;
    initialMapsScanDone = true;  // attempted once per run, also when the folder is missing
    if (!DirectoryExists(MAPS_DIR)) return;
    FilePathList listing = LoadDirectoryFilesEx(MAPS_DIR, ".obj", false);
    for (unsigned int i = 0; i < listing.count; ++i) knownMapPaths.emplace_back(listing.paths[i]);
    UnloadDirectoryFiles(listing);
}

void ScanMapsFolder(void) {
    ++mapRescanCount;
    if (mapFileListLoaded) {
        UnloadDirectoryFiles(mapFileList);
        mapFileListLoaded = false;
    }
    mapFileList = FilePathList{};
    mapDisplayNames.clear();
    newlyAddedMapNames.clear();
    newMapsNotice.clear();

    if (DirectoryExists(MAPS_DIR)) {
        mapFileList = LoadDirectoryFilesEx(MAPS_DIR, ".obj", false);
        mapFileListLoaded = true;
        // One lookup per listed map: a folder of thousands rescans in linear time.
        const std::unordered_set<std::string_view> known(knownMapPaths.begin(), knownMapPaths.end());
        for (unsigned int i = 0; i < mapFileList.count; ++i) {
            // raylib's name buffer is overwritten by its next call: copy at once.
            mapDisplayNames.emplace_back(GetFileNameWithoutExt(mapFileList.paths[i]));
            if (!known.contains(mapFileList.paths[i])) newlyAddedMapNames.push_back(mapDisplayNames.back());
        }
    }

    knownMapPaths.assign(mapFileList.paths, mapFileList.paths + mapFileList.count);

    // Built once here, not every frame: with many new maps it is long.
    for (size_t i = 0; i < newlyAddedMapNames.size(); ++i) {
        newMapsNotice += i == 0 ? "NEW MAP ADDED: " : ", ";
        newMapsNotice += newlyAddedMapNames[i];
    }
}

void SelectMapPath(const char* path) {
    strncpy(selectedMapPath, path, SELECTED_MAP_PATH_SIZE - 1);
    selectedMapPath[SELECTED_MAP_PATH_SIZE - 1] = '\0';
}

char* GetSelectedMapPath(void) {
    return selectedMapPath;
}
