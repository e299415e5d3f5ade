// Where each generated file goes. The Linux game keeps pictures in "Gui",
// sounds in "Sound" and maps in "Models/maps" under its asset folder; the
// Windows game opens everything by bare name and lists maps in "maps".
#ifndef QUORLEN_ASSETS_OUTPUT_H
#define QUORLEN_ASSETS_OUTPUT_H

#include <filesystem>
#include <string>
#include <vector>

enum class AssetLayout { Linux, Windows };
enum class AssetKind { Font, Picture, Sound, Map };

// Full path of one asset under root; creates no folder.
std::filesystem::path AssetPath(const std::filesystem::path& root, AssetLayout layout, AssetKind kind,
                                const std::string& name);

// Writes bytes to path, creating its folder. Returns false on any failure.
bool WriteFileBytes(const std::filesystem::path& path, const void* data, size_t size);
bool WriteFileText(const std::filesystem::path& path, const std::string& text);
bool ReadFileBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes);

#endif  // QUORLEN_ASSETS_OUTPUT_H
