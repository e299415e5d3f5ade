#include "frame_support.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "scratch_folder.h"

namespace frames {

namespace fs = std::filesystem;

namespace {

void WriteBackground(int width, int height) {
    Image image = GenImageColor(width, height, Color{40, 60, 90, 255});
    ExportImage(image, "Gui/bc.png");
    UnloadImage(image);
}

void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

// A short 16-bit mono tick.
void WriteClickSound() {
    const uint32_t frames = 2205, rate = 22050;
    std::ofstream out("Sound/click.wav", std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i) Put16(out, uint16_t(int16_t(8000 * std::sin(i * 0.3))));
}

// Mesa unloads its driver when the window closes, and LeakSanitizer then
// cannot name the module of the driver's own (suppressed) leaks: keep it loaded.
struct KeepGraphicsDriverLoaded {
    KeepGraphicsDriverLoaded() { dlopen(MESA_DRIVER, RTLD_NOW | RTLD_NODELETE); }
} keepGraphicsDriverLoaded;

}  // namespace

void EnterScratchFolder() {
    support::EnterScratchFolderForProcess("game-ui");
}

void EnterFreshFolder(const FolderContents& contents) {
    EnterScratchFolder();
    fs::create_directories("Gui");
    fs::create_directories("Sound");
    if (contents.backgroundWidth > 0) WriteBackground(contents.backgroundWidth, contents.backgroundHeight);
    if (contents.clickSound) WriteClickSound();
    for (const std::string& map : contents.maps) AddMap(map);
}

void AddMap(const std::string& fileName) {
    fs::create_directories("Models/maps");
    std::ofstream("Models/maps/" + fileName) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
}

void RemoveMaps() {
    fs::remove_all("Models/maps");
}

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

Rectangle RectOf(const script::Call& call) {
    if (call.args.size() < 4) return Rectangle{-1, -1, -1, -1};
    return Rectangle{call.args[0], call.args[1], call.args[2], call.args[3]};
}

bool SameRect(Rectangle a, Rectangle b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

Vector2 TextPosition(const script::Call& call) {
    if (call.args.size() < 2) return Vector2{-1, -1};
    return Vector2{call.args[0], call.args[1]};
}

float TextSize(const script::Call& call) {
    return call.args.size() < 3 ? -1 : call.args[2];
}

const script::Call* Text(const script::Frame& frame, const std::string& text) {
    std::vector<const script::Call*> calls = frame.WithText("DrawTextEx", text);
    return calls.empty() ? nullptr : calls.front();
}

const script::Call* RectCall(const script::Frame& frame, const char* name, Rectangle rect) {
    for (const script::Call* call : frame.All(name)) {
        if (SameRect(RectOf(*call), rect)) return call;
    }
    return nullptr;
}

int IndexOf(const script::Frame& frame, const char* name, const std::string& text) {
    for (size_t i = 0; i < frame.calls.size(); ++i) {
        if (frame.calls[i].name == name && (text.empty() || frame.calls[i].text == text)) return int(i);
    }
    return -1;
}

void Click(script::Driver& game, float x, float y) {
    game.MouseTo(x, y);
    game.HoldButton(MOUSE_BUTTON_LEFT);
}

}  // namespace frames
