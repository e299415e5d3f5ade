// Where the tests find the generated content, and small readers for it.
#ifndef QUORLEN_TESTS_ASSET_FILES_H
#define QUORLEN_TESTS_ASSET_FILES_H

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace fs = std::filesystem;

// The build's asset folder (Linux layout).
fs::path AssetRoot();
fs::path PicturePath(const std::string& name);
fs::path SoundPath(const std::string& name);
fs::path MapPath(const std::string& name);

std::vector<unsigned char> ReadBytes(const fs::path& path);

// Every file under root, as paths relative to it, sorted.
std::vector<std::string> ListFiles(const fs::path& root);

// The relative paths the generator writes in each layout, sorted.
std::vector<std::string> ExpectedFiles(bool windowsLayout);

struct WavInfo {
    bool valid = false;
    uint16_t format = 0, channels = 0, bitsPerSample = 0;
    uint32_t sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved, only for 16-bit PCM
};
// Walks the RIFF chunks; a short, truncated or foreign file gives valid false.
WavInfo ParseWav(const std::vector<unsigned char>& bytes);

// Runs a command through the shell and returns its exit status (-1 when it
// did not exit normally).
int RunCommand(const std::string& command);

using support::ScratchFolder;

#endif  // QUORLEN_TESTS_ASSET_FILES_H
