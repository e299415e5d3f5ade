#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <io.h>
#else
#include <linux/openat2.h>
#include <sys/syscall.h>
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

// Whether `target` is `root` or lies below it, part by part, so that
// "maps2/x" is not taken for a file inside "maps". Nothing lies inside a
// folder whose place is unknown.
bool Within(const std::filesystem::path& root, const std::filesystem::path& target) {
    if (root.empty()) return false;
    auto t = target.begin();
    for (auto r = root.begin(); r != root.end() && !r->empty(); ++r, ++t) {
#ifdef _WIN32
        // Windows names are compared without case, as the file system does.
        if (t == target.end() || CompareStringOrdinal(r->c_str(), -1, t->c_str(), -1, TRUE) != CSTR_EQUAL)
            return false;
#else
        if (t == target.end() || *r != *t) return false;
#endif
    }
    return true;
}

// Whether a name stays in the folder it is read from by its text alone: not
// absolute, and never climbing above where it starts. Checked before anything
// is opened; where the name's links lead is checked on what it opens.
bool NameStaysInside(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

#ifdef _WIN32
HANDLE OpenNative(const std::filesystem::path& path) {
    // Folders can't be opened this way; devices and pipes can, and are refused on what was opened.
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Where an open file or folder lies, with every link and junction on the way
// followed: the system's own answer for the handle.
bool FinalPath(HANDLE handle, std::filesystem::path& path) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; attempt++) {
        const DWORD length = GetFinalPathNameByHandleW(
            handle, buffer.data(), static_cast<DWORD>(buffer.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return false;
        if (length < buffer.size()) {
            buffer.resize(length);
            path = std::filesystem::path(buffer);
            return true;
        }
        buffer.resize(length);  // the length it needs, its terminating null included
    }
    return false;
}

// The stream over an opened handle when it is a regular file within the cap;
// the handle is closed either way.
std::FILE* Admit(HANDLE handle, const char* name, std::uint64_t cap, const char* what, std::uint64_t* size,
                 FileIdentity* identity) {
    LARGE_INTEGER fileSize{};
    const bool regular =
        GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &fileSize) && fileSize.QuadPart >= 0;
    const std::uint64_t length = regular ? static_cast<std::uint64_t>(fileSize.QuadPart) : 0;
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
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) {
        _close(fd);
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    if (size != nullptr) *size = length;
    return file;
}
#else
// Non-blocking, so that a FIFO without a writer can't stall the open; the
// type is then read from what was opened, not from the name.
constexpr int READ_FLAGS = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Where an open descriptor's file lies, as the kernel resolved it.
bool ResolvedPath(int fd, std::filesystem::path& path) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = readlink(link, target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return false;
    path = std::filesystem::path(std::string(target, static_cast<size_t>(length)));
    return true;
}

// Opens `name` below the folder, never through ".." or a link that leads out
// of it: the kernel resolves the name under that rule where it can; older
// kernels (and filters that refuse the call) get the file's resolved place
// checked instead. `outside` tells a refusal for leading out from a failure.
int OpenBeneath(const Folder& folder, const char* name, bool& outside) {
    const int dir = static_cast<int>(folder.handle);
#ifdef SYS_openat2
    open_how how{};
    how.flags = READ_FLAGS;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (int attempt = 0; attempt < 16; attempt++) {
        const long fd = syscall(SYS_openat2, dir, name, &how, sizeof how);
        if (fd >= 0) return static_cast<int>(fd);
        if (errno == EAGAIN) continue;  // a rename raced the walk; it is walked again
        if (errno == EXDEV || errno == ELOOP) {
            outside = true;
            return -1;
        }
        if (errno != ENOSYS && errno != EPERM) return -1;
        break;
    }
#endif
    const int fd = openat(dir, name, READ_FLAGS);
    if (fd < 0) return -1;
    std::filesystem::path where;
    if (!ResolvedPath(fd, where) || !Within(folder.resolved, where)) {
        close(fd);  // where it lies can't be told, or it is outside: either way unread
        outside = true;
        return -1;
    }
    return fd;
}

// The stream over an opened descriptor when it is a regular file within the
// cap; the descriptor is closed either way.
std::FILE* Admit(int fd, const char* name, std::uint64_t cap, const char* what, std::uint64_t* size,
                 FileIdentity* identity) {
    struct stat status {};
    const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const std::uint64_t length = regular ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (!Admissible(what, name, regular, length, cap)) {
        close(fd);
        return nullptr;
    }
    if (identity != nullptr) {
        identity->device = static_cast<std::uint64_t>(status.st_dev);
        identity->file = static_cast<std::uint64_t>(status.st_ino);
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    if (size != nullptr) *size = length;
    return file;
}
#endif

// The rest of an opened file, which is then closed; false, with a log line,
// past the cap (the file may have grown since it was opened) or on a read error.
bool ReadAll(std::FILE* file, std::uint64_t size, std::uint64_t cap, const char* what, const char* name,
             std::vector<unsigned char>& bytes) {
    bytes.clear();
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
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || failed) {
        Refuse(what, name,
               tooLarge ? "Larger than a file of its kind may be: skipped" : "Failed to read file");
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace

std::FILE* OpenRegular(const char* name, std::uint64_t cap, const char* what, std::uint64_t* size) {
    if (name == nullptr || *name == '\0') {
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
#ifdef _WIN32
    std::filesystem::path path;
    if (!PathFromUtf8(name, path)) return nullptr;
    HANDLE handle = OpenNative(path);
    if (handle == INVALID_HANDLE_VALUE) {
#else
    const int handle = open(name, READ_FLAGS);
    if (handle < 0) {
#endif
        Refuse(what, name, "Failed to open file");
        return nullptr;
    }
    return Admit(handle, name, cap, what, size, nullptr);
}

bool ReadRegular(const char* name, std::uint64_t cap, const char* what, std::vector<unsigned char>& bytes) {
    bytes.clear();
    std::uint64_t size = 0;
    std::FILE* file = OpenRegular(name, cap, what, &size);
    return file != nullptr && ReadAll(file, size, cap, what, name, bytes);
}

const std::size_t* FindFile(const FileIndex& index, const FileIdentity& identity) {
    if (identity.file == 0) return nullptr;
    const auto found = index.find(identity);
    return found != index.end() ? &found->second : nullptr;
}

void FileAway(FileIndex& index, const FileIdentity& identity, std::size_t made) {
    index.emplace(identity, made);
}

Folder::~Folder() {
    if (handle == -1) return;
#ifdef _WIN32
    CloseHandle(reinterpret_cast<HANDLE>(handle));
#else
    close(static_cast<int>(handle));
#endif
}

std::string BaseName(const char* fileName) {
    const std::string name(fileName != nullptr ? fileName : "");
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool OpenFolderOf(const char* fileName, const char* what, Folder& folder) {
    const std::string name(fileName != nullptr ? fileName : "");
    folder.name = name.substr(0, name.size() - BaseName(fileName).size());
    const std::string opened = folder.name.empty() ? std::string(".") : folder.name;
#ifdef _WIN32
    std::filesystem::path path;
    if (!PathFromUtf8(opened.c_str(), path)) return false;
    // Opened for its attributes only; the flag lets a folder be opened at all.
    HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        folder.handle = reinterpret_cast<std::intptr_t>(handle);
        if (FinalPath(handle, folder.resolved)) return true;
    }
#else
    const int fd = open(opened.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        folder.handle = fd;
        // Only needed where the kernel can't keep a walk below the folder;
        // without it nothing can be found below it there.
        if (!ResolvedPath(fd, folder.resolved)) folder.resolved.clear();
        return true;
    }
#endif
    Refuse(what, fileName, "Failed to open file");  // the file can't be reached either
    return false;
}

ReadOutcome ReadInFolder(const Folder& folder, const std::string& name, Reach reach, std::uint64_t cap,
                         const char* what, const FileIndex& read, FileIdentity& identity,
                         std::vector<unsigned char>& bytes) {
    bytes.clear();
    identity = {};
    const std::string shown = folder.name + name;
    if (reach == Reach::BENEATH && !NameStaysInside(name)) return ReadOutcome::OUTSIDE;
    if (name.empty()) {
        Refuse(what, shown.c_str(), "Failed to open file");
        return ReadOutcome::FAILED;
    }
#ifdef _WIN32
    std::filesystem::path path;
    if (!PathFromUtf8(shown.c_str(), path)) return ReadOutcome::FAILED;
    HANDLE handle = OpenNative(path);
    if (handle == INVALID_HANDLE_VALUE) {
        Refuse(what, shown.c_str(), "Failed to open file");
        return ReadOutcome::FAILED;
    }
    if (reach == Reach::BENEATH) {
        std::filesystem::path where;
        if (!FinalPath(handle, where) || !Within(folder.resolved, where)) {
            CloseHandle(handle);
            return ReadOutcome::OUTSIDE;
        }
    }
#else
    bool outside = false;
    const int handle = reach == Reach::BENEATH
                           ? OpenBeneath(folder, name.c_str(), outside)
                           : openat(static_cast<int>(folder.handle), name.c_str(), READ_FLAGS);
    if (outside) return ReadOutcome::OUTSIDE;
    if (handle < 0) {
        Refuse(what, shown.c_str(), "Failed to open file");
        return ReadOutcome::FAILED;
    }
#endif
    std::uint64_t size = 0;
    std::FILE* file = Admit(handle, shown.c_str(), cap, what, &size, &identity);
    if (file == nullptr) return ReadOutcome::FAILED;
    if (FindFile(read, identity) != nullptr) {
        std::fclose(file);
        return ReadOutcome::ALREADY_READ;
    }
    return ReadAll(file, size, cap, what, shown.c_str(), bytes) ? ReadOutcome::READ : ReadOutcome::FAILED;
}

}  // namespace engine::files
