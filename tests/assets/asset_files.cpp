#include "asset_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

fs::path AssetRoot() {
    return QUORLEN_ASSET_ROOT;
}
fs::path PicturePath(const std::string& name) {
    return AssetRoot() / "Gui" / name;
}
fs::path SoundPath(const std::string& name) {
    return AssetRoot() / "Sound" / name;
}
fs::path MapPath(const std::string& name) {
    return AssetRoot() / "Models" / "maps" / name;
}

std::vector<unsigned char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ListFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> ExpectedFiles(bool windowsLayout) {
    const std::string gui = windowsLayout ? "" : "Gui/", sound = windowsLayout ? "" : "Sound/",
                      maps = windowsLayout ? "maps/" : "Models/maps/";
    std::vector<std::string> files = {"Font1.ttf"};
    for (const char* name : {"logo.png", "die.png", "bc.png"}) files.push_back(gui + name);
    for (const char* name :
         {"music.wav", "city.wav", "pause.wav", "die.wav", "grap.wav", "damage.wav", "click.wav"})
        files.push_back(sound + name);
    for (const char* name : {"training", "city", "skyway"}) {
        files.push_back(maps + name + ".obj");
        files.push_back(maps + name + ".mtl");
    }
    std::sort(files.begin(), files.end());
    return files;
}

WavInfo ParseWav(const std::vector<unsigned char>& bytes) {
    WavInfo info;
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return info;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size = u32(at + 4);
        size_t body = at + 8;
        if (size > bytes.size() - body) return info;
        if (!std::memcmp(&bytes[at], "fmt ", 4) && size >= 16) {
            info.format = u16(body);
            info.channels = u16(body + 2);
            info.sampleRate = u32(body + 4);
            info.bitsPerSample = u16(body + 14);
            haveFormat = true;
        } else if (!std::memcmp(&bytes[at], "data", 4) && haveFormat) {
            if (info.format == 1 && info.bitsPerSample == 16)
                for (size_t i = 0; i + 1 < size; i += 2) info.samples.push_back(int16_t(u16(body + i)));
            info.valid = true;
            return info;
        }
        at = body + size + (size & 1);
    }
    return info;
}

int RunCommand(const std::string& command) {
    int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
