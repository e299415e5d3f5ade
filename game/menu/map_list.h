// The list of playable maps: the .obj files directly inside the maps folder.
#ifndef QUORLEN_MENU_MAP_LIST_H
#define QUORLEN_MENU_MAP_LIST_H

#include <string>
#include <vector>

#include "raylib.h"
#include "shared/asset_paths.h"

constexpr const char* MAPS_DIR = MAPS_FOLDER;
constexpr int SELECTED_MAP_PATH_SIZE = 512;

extern FilePathList mapFileList;  // the last rescan's listing (full paths)
extern bool mapFileListLoaded;    // mapFileList is raylib's and is released at the next rescan
extern std::vector<std::string> mapDisplayNames;     // one per entry of mapFileList, same order
extern std::vector<std::string> knownMapPaths;       // the full paths found by the previous scan
extern std::vector<std::string> newlyAddedMapNames;  // names of the last rescan's maps the scan before missed
// "NEW MAP ADDED: " and newlyAddedMapNames joined by ", "; empty when there are none.
extern std::string newMapsNotice;
extern unsigned int mapRescanCount;  // rescans so far: what the screen measured may be out of date
extern char selectedMapPath[SELECTED_MAP_PATH_SIZE];

// Records the maps present on the menu's first frame as known; works on the first call only.
void InitialSilentMapsScan(void);
// Lists the folder again, collects the names of the maps the previous scan did
// not find and builds their notice.
void ScanMapsFolder(void);
// Copies a listed path into selectedMapPath, cut to 511 characters.
void SelectMapPath(const char* path);

#endif  // QUORLEN_MENU_MAP_LIST_H
