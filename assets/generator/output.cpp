/*
 * Decides where an asset belongs under the root and moves whole files between memory and disk.
 * AssetPath only joins names; the folder is created by WriteFileBytes, which WriteFileText also
 * goes through, so text and binary assets replace their target in the same way. File system
 * failures are reported as false.
 */
#include "output.h"

#include <fstream>

namespace fs = std::filesystem;

fs::path AssetPath(const fs::path& root, AssetLayout layout, AssetKind kind, const std::string& name) {
    // Fonts lie directly under root in both layouts, so this is settled before the layout matters.
    if (kind == AssetKind::Font) return root / name;
    if (layout == AssetLayout::Windows) return kind == AssetKind::Map ? root / "maps" / name : root / name;
    switch (kind) {
        case AssetKind::Picture:
            return root / "Gui" / name;
        case AssetKind::Sound:
            return root / "Sound" / name;
        default:
            return root / "Models" / "maps" / name;
    }
}

bool WriteFileBytes(const fs::path& path, const void* data, size_t size) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) return false;
    // Write beside the target and rename, so a failed run never leaves a
    // half-written asset that a later build would take as up to date.
    fs::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(static_cast<const char*>(data), std::streamsize(size));
        // Flushing pushes out buffered bytes, so a full disk shows up here, before the rename.
        if (!out.flush()) {
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    // The stream's scope has ended by now: Windows refuses to rename a file that is still open.
    fs::rename(temporary, path, error);
    if (!error) return true;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}

bool WriteFileText(const fs::path& path, const std::string& text) {
    return WriteFileBytes(path, text.data(), text.size());
}

bool ReadFileBytes(const fs::path& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
