// Writes the game's demo content: font, pictures, music, sounds and maps.
//   quorlen_asset_generator --out FOLDER [--layout linux|windows] --font FILE.ttf
// Every run gives the same bytes. Exit code 0 on success, 1 when a file could
// not be read or written, 2 on a bad command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "maps.h"
#include "music.h"
#include "output.h"
#include "pictures.h"
#include "sounds.h"

namespace {

struct Options {
    std::string out;
    std::string font;
    AssetLayout layout = AssetLayout::Linux;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--out") && hasValue) {
            options.out = argv[++i];
        } else if (!std::strcmp(argv[i], "--font") && hasValue) {
            options.font = argv[++i];
        } else if (!std::strcmp(argv[i], "--layout") && hasValue) {
            std::string layout = argv[++i];
            if (layout == "linux")
                options.layout = AssetLayout::Linux;
            else if (layout == "windows")
                options.layout = AssetLayout::Windows;
            else
                return false;
        } else {
            return false;
        }
    }
    return !options.out.empty() && !options.font.empty();
}

struct Writer {
    std::filesystem::path root;
    AssetLayout layout;
    bool ok = true;

    void Bytes(AssetKind kind, const std::string& name, const std::vector<unsigned char>& bytes) {
        std::filesystem::path path = AssetPath(root, layout, kind, name);
        if (!bytes.empty() && WriteFileBytes(path, bytes.data(), bytes.size())) return;
        std::fprintf(stderr, "quorlen_asset_generator: cannot write %s\n", path.string().c_str());
        ok = false;
    }
    void Text(AssetKind kind, const std::string& name, const std::string& text) {
        Bytes(kind, name, std::vector<unsigned char>(text.begin(), text.end()));
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --out FOLDER [--layout linux|windows] --font FILE.ttf\n", argv[0]);
        return 2;
    }
    std::vector<unsigned char> fontBytes;
    TrueTypeFont* font = ReadFileBytes(options.font, fontBytes) ? LoadTrueTypeFont(fontBytes) : nullptr;
    if (!font) {
        std::fprintf(stderr, "quorlen_asset_generator: %s is not a readable TrueType font\n",
                     options.font.c_str());
        return 1;
    }

    Writer write{options.out, options.layout};
    write.Bytes(AssetKind::Font, "Font1.ttf", fontBytes);
    write.Bytes(AssetKind::Picture, "logo.png", EncodePng(DrawLogo(*font)));
    write.Bytes(AssetKind::Picture, "die.png", EncodePng(DrawDeathBanner(*font)));
    write.Bytes(AssetKind::Picture, "bc.png", EncodePng(DrawSkyline()));
    FreeTrueTypeFont(font);

    for (const Tune& tune : AllTunes())
        write.Bytes(AssetKind::Sound, tune.fileName, EncodeWav(tune.render()));
    for (const Effect& effect : AllEffects())
        write.Bytes(AssetKind::Sound, effect.fileName, EncodeWav(effect.render()));

    for (const DemoMap& map : AllMaps()) {
        std::vector<Box> boxes = map.build();
        write.Text(AssetKind::Map, map.name + ".obj", WriteObj(boxes, map.name + ".mtl"));
        write.Text(AssetKind::Map, map.name + ".mtl", WriteMtl(map.materials));
    }
    return write.ok ? 0 : 1;
}
