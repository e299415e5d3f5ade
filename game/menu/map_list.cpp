#include "menu/map_list.h"

#include <algorithm>
#include <cstring>

#include "menu/menu.h"

FilePathList mapFileList{};
bool mapFileListLoaded = false;
std::vector<std::string> mapDisplayNames;
std::vector<std::string> knownMapPaths;
std::vector<std::string> newlyAddedMapNames;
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
    if (mapFileListLoaded) {
        UnloadDirectoryFiles(mapFileList);
        mapFileListLoaded = false;
    }
    mapFileList = FilePathList{};
    mapDisplayNames.clear();
    newlyAddedMapNames.clear();

    if (DirectoryExists(MAPS_DIR)) {
        mapFileList = LoadDirectoryFilesEx(MAPS_DIR, ".obj", false);
        mapFileListLoaded = true;
        for (unsigned int i = 0; i < mapFileList.count; ++i) {
            // raylib's name buffer is overwritten by its next call: copy at once.
            mapDisplayNames.emplace_back(GetFileNameWithoutExt(mapFileList.paths[i]));
            bool known = std::find(knownMapPaths.begin(), knownMapPaths.end(), mapFileList.paths[i]) !=
                         knownMapPaths.end();
            if (!known) newlyAddedMapNames.push_back(mapDisplayNames.back());
        }
    }

    knownMapPaths.clear();
    for (unsigned int i = 0; i < mapFileList.count; ++i) knownMapPaths.emplace_back(mapFileList.paths[i]);
}

void SelectMapPath(const char* path) {
    strncpy(selectedMapPath, path, SELECTED_MAP_PATH_SIZE - 1);
    selectedMapPath[SELECTED_MAP_PATH_SIZE - 1] = '\0';
}

char* GetSelectedMapPath(void) {
    return selectedMapPath;
}
