// Where the game opens its files. The Windows build opens everything by bare
// name in the working directory; the Linux build opens images under "Gui/" and
// sounds under "Sound/" of the asset root fixed at build time, and lists maps
// in its "Models/maps". The font and "settings.json" are opened by bare name in
// both builds.
#ifndef QUORLEN_SHARED_ASSET_PATHS_H
#define QUORLEN_SHARED_ASSET_PATHS_H

#if defined(_WIN32)
#define GUI_ASSET(name) name
#define SOUND_ASSET(name) name
#define MAPS_FOLDER "maps"
#else
#ifndef QUORLEN_ASSET_ROOT
#error "QUORLEN_ASSET_ROOT must name the Linux build's asset folder"
#endif
#define GUI_ASSET(name) QUORLEN_ASSET_ROOT "/Gui/" name
#define SOUND_ASSET(name) QUORLEN_ASSET_ROOT "/Sound/" name
#define MAPS_FOLDER QUORLEN_ASSET_ROOT "/Models/maps"
#endif

#endif  // QUORLEN_SHARED_ASSET_PATHS_H
