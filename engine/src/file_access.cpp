#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "raylib.h"
#ifdef _WIN32
#include "win32/windows_api.h"
#endif

namespace engine::files {

namespace {

void Refuse(const char* what, const char* name, const char* why) {
    TraceLog(LOG_WARNING, "%s: [%s] %s", what, name != nullptr ? name : "", why);
}

// What was opened may be read: a regular file within the cap. Logs why not.
bool Admissible(const char* what, const char* name, bool regular, std::uint64_t length, std::uint64_t cap) {
    if (!regular) {
        Refuse(what, name, "Not a regular file: skipped");
        return false;
    }
    if (length > cap) {
        Refuse(what, name, "Larger than a file of its kind may be: skipped");
        return false;
    }
    return true;
}

#ifdef _WIN32
bool WideFromUtf8(const char* name, std::wstring& wide) {
    int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
    if (length <= 0) return false;
    wide.resize(static_cast<size_t>(length));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide.data(), length) != length)
        return false;
    wide.pop_back();  // the terminating null
    return true;
}
#endif

}  // namespace

bool PathFromUtf8(const char* name, std::filesystem::path& path) {
    if (name == nullptr) return false;
#ifdef _WIN32
    std::wstring wide;
    if (!WideFromUtf8(name, wide)) {
        Refuse("FILEIO", name, "File name is not valid UTF-8: skipped");
        return false;
    }
    path = std::filesystem::path(wide);
#else
    path = std::filesystem::path(name);
#endif
    return true;
}

bool Utf8FromPath(const std::filesystem::path& path, std::string& name) {
#ifdef _WIN32
    const std::wstring& wide = path.native();
    if (wide.empty()) {
        name.clear();
        return true;
    }
    int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                     static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0) return false;
    name.resize(static_cast<size_t>(length));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                               name.data(), length, nullptr, nullptr) == length;
#else
    name = path.native();
    return true;
#endif
}

namespace {

std::FILE* Open(const char* name, std::uint64_t cap, const char* what, std::uint64_t* size,
                FileIdentity* identity) {
    if (name == nullptr || *name == '\0') {
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    std::uint64_t length = 0;
#ifdef _WIN32
    std::filesystem::path path;
    if (!PathFromUtf8(name, path)) return nullptr;
    // Folders can't be opened this way; devices and pipes can, and are refused below.
    HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    LARGE_INTEGER fileSize{};
    bool regular =
        GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &fileSize) && fileSize.QuadPart >= 0;
    if (regular) length = static_cast<std::uint64_t>(fileSize.QuadPart);
    if (!Admissible(what, name, regular, length, cap)) {
        CloseHandle(handle);
        return nullptr;
    }
    if (identity != nullptr) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(handle, &info)) {
            CloseHandle(handle);
            Refuse(what, name, "Failed to open file");
            return nullptr;
        }
        identity->device = info.dwVolumeSerialNumber;
        identity->file = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) _close(fd);
#else
    // Non-blocking, so that a FIFO without a writer can't stall the open; the
    // type is then read from what was opened, not from the name.
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    struct stat status {};
    bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (regular) length = static_cast<std::uint64_t>(status.st_size);
    if (!Admissible(what, name, regular, length, cap)) {
        close(fd);
        return nullptr;
    }
    if (identity != nullptr) {
        identity->device = static_cast<std::uint64_t>(status.st_dev);
        identity->file = static_cast<std::uint64_t>(status.st_ino);
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) close(fd);
#endif
    if (file == nullptr) {
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    if (size != nullptr) *size = length;
    return file;
}

}  // namespace

std::FILE* OpenRegular(const char* name, std::uint64_t cap, const char* what, std::uint64_t* size) {
    return Open(name, cap, what, size, nullptr);
}

bool IdentifyRegular(const char* name, std::uint64_t cap, const char* what, FileIdentity& identity) {
    std::FILE* file = Open(name, cap, what, nullptr, &identity);
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

bool LeadsOutside(const char* folder, const char* path) {
    std::filesystem::path folderPath, filePath;
    if (!PathFromUtf8(folder, folderPath) || !PathFromUtf8(path, filePath)) return false;
    if (folderPath.empty()) folderPath = ".";
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(folderPath, error);
    if (error) return false;
    const std::filesystem::path target = std::filesystem::canonical(filePath, error);
    if (error) return false;
    // Part by part, so that "maps2/x" is not taken for a file inside "maps".
    auto t = target.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++t) {
        if (t == target.end() || *r != *t) return true;
    }
    return false;
}

bool ReadRegular(const char* name, std::uint64_t cap, const char* what, std::vector<unsigned char>& bytes) {
    bytes.clear();
    std::uint64_t size = 0;
    std::FILE* file = OpenRegular(name, cap, what, &size);
    if (file == nullptr) return false;
    // The size is only a hint (the file may change while it is read); the cap holds regardless.
    bytes.reserve(static_cast<size_t>(size));
    unsigned char chunk[65536];
    size_t got = 0;
    bool tooLarge = false;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (bytes.size() + got > cap) {
            tooLarge = true;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || failed) {
        Refuse(what, name,
               tooLarge ? "Larger than a file of its kind may be: skipped" : "Failed to read file");
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace engine::files
