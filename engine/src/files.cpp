// File utilities: whole-file loading, safe text saving, file-name helpers and
// directory listings.
#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "raylib.h"
#include "trace.h"
#ifdef _WIN32
#include "win32/windows_api.h"
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr char PATH_SEPARATOR = '\\';
#else
constexpr char PATH_SEPARATOR = '/';
#endif

bool IsRegularFile(const char* path) {
    std::error_code error;
    return fs::is_regular_file(fs::path(path), error);
}

// The whole file in `mode`; false when it is not a regular file, can't be read
// or is empty.
bool ReadWhole(const char* path, const char* mode, std::vector<char>& out) {
    if (!IsRegularFile(path)) return false;
    FILE* file = std::fopen(path, mode);
    if (file == nullptr) return false;
    char chunk[16384];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.insert(out.end(), chunk, chunk + got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed && !out.empty();
}

bool EqualIgnoringCase(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// True when the file name's extension (from its last full stop) is one of the
// ';'-separated extensions in `filter`, without regard to letter case.
bool ExtensionMatches(const char* fileName, const char* filter) {
    const char* extension = GetFileExtension(fileName);
    if (extension == nullptr) return false;
    size_t length = std::strlen(extension);
    for (const char* item = filter; *item != '\0';) {
        const char* end = std::strchr(item, ';');
        size_t itemLength = end != nullptr ? static_cast<size_t>(end - item) : std::strlen(item);
        if (itemLength == length && EqualIgnoringCase(item, extension, length)) return true;
        if (end == nullptr) break;
        item = end + 1;
    }
    return false;
}

bool FilterWantsFolders(const char* filter) {
    for (const char* item = filter; *item != '\0';) {
        const char* end = std::strchr(item, ';');
        size_t itemLength = end != nullptr ? static_cast<size_t>(end - item) : std::strlen(item);
        if (itemLength == 3 && std::strncmp(item, "DIR", 3) == 0) return true;
        if (end == nullptr) break;
        item = end + 1;
    }
    return false;
}

// Appends the entries of `dir` in the order the system yields them, never
// sorted. A null filter takes every file and folder, an empty one every
// regular file; otherwise regular files whose extension is in the filter (and
// folders when it holds "DIR").
bool ListInto(const std::string& dir, const char* filter, bool recursive, std::vector<std::string>& paths) {
    std::error_code error;
    fs::directory_iterator it(fs::path(dir), error);
    if (error) return false;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return false;
        std::string name = it->path().filename().string();
        std::string path = dir + PATH_SEPARATOR + name;
        std::error_code typeError;
        bool isFolder = it->is_directory(typeError);
        bool isFile = !isFolder && it->is_regular_file(typeError);
        if (filter == nullptr) {
            if (isFolder || isFile) paths.push_back(path);
        } else if (isFile ? *filter == '\0' || ExtensionMatches(name.c_str(), filter)
                          : isFolder && FilterWantsFolders(filter)) {
            paths.push_back(path);
        }
        // Linked folders are listed but not entered: a link cycle would never end.
        if (recursive && isFolder && !it->is_symlink(typeError)) ListInto(path, filter, true, paths);
    }
    return !error;
}

FilePathList MakeList(const std::vector<std::string>& paths) {
    FilePathList list{};
    if (paths.empty()) return list;
    list.paths = static_cast<char**>(std::calloc(paths.size(), sizeof(char*)));
    if (list.paths == nullptr) return list;
    for (const std::string& path : paths) {
        char* copy = static_cast<char*>(std::malloc(path.size() + 1));
        if (copy == nullptr) break;
        std::memcpy(copy, path.c_str(), path.size() + 1);
        list.paths[list.count++] = copy;
    }
    return list;
}

FilePathList ListDirectory(const char* dirPath, const char* filter, bool recursive) {
    std::vector<std::string> paths;
    if (dirPath == nullptr || !ListInto(dirPath, filter, recursive, paths)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Directory cannot be listed", dirPath != nullptr ? dirPath : "");
        return FilePathList{};
    }
    return MakeList(paths);
}

// ---- saving text without ever leaving a half-written file behind

// Writes `text` to an open stream and closes it; false on any failure.
bool WriteAndClose(FILE* file, const char* text, bool sync) {
    size_t length = std::strlen(text);
    bool ok = std::fwrite(text, 1, length, file) == length;
    ok = std::fflush(file) == 0 && ok;
#ifndef _WIN32
    if (sync) ok = fsync(fileno(file)) == 0 && ok;
#else
    if (sync) ok = _commit(_fileno(file)) == 0 && ok;
#endif
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

#ifndef _WIN32
// A new temporary file beside `target`, with the mode a plain create would
// give (or the target's own mode). Null when none can be made; `denied` then
// says whether the folder refused it (the one case for writing in place).
FILE* CreateTemporaryBeside(const fs::path& target, std::string& tempPath, bool& denied) {
    denied = false;
    std::random_device seed;
    std::minstd_rand random(seed());
    fs::path folder = target.parent_path();
    std::string stem = "." + target.filename().string() + ".tmp";
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = (folder / (stem + std::to_string(random()))).string();
        int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            denied = errno == EACCES || errno == EPERM;
            return nullptr;
        }
        struct stat old;
        if (stat(target.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
        FILE* file = fdopen(fd, "w");
        if (file == nullptr) {
            close(fd);
            unlink(tempPath.c_str());
        }
        return file;
    }
    return nullptr;
}

// Whether the existing file could be opened for writing (without truncating it).
bool WritableInPlace(const fs::path& target) {
    int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    close(fd);
    return true;
}
#else
// A new temporary file beside `target`, in text mode: each line feed is stored
// as a carriage return and a line feed. Null when none can be made; `denied`
// then says whether the folder refused it (the one case for writing in place).
FILE* CreateTemporaryBeside(const fs::path& target, std::wstring& tempPath, bool& denied) {
    denied = false;
    std::random_device seed;
    std::minstd_rand random(seed());
    fs::path folder = target.parent_path();
    std::wstring stem = L"." + target.filename().wstring() + L".tmp";
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = (folder / (stem + std::to_wstring(random()))).wstring();
        HANDLE handle = CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS) continue;
            denied = error == ERROR_ACCESS_DENIED;
            return nullptr;
        }
        int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
        FILE* file = fd >= 0 ? _fdopen(fd, "w") : nullptr;
        if (file == nullptr) {
            if (fd >= 0)
                _close(fd);
            else
                CloseHandle(handle);
            DeleteFileW(tempPath.c_str());
        }
        return file;
    }
    return nullptr;
}
#endif

bool SaveText(const char* fileName, const char* text) {
    fs::path target = fs::path(fileName);
    std::error_code error;
    // Replace what a link points to, not the link itself.
    if (fs::is_symlink(target, error)) {
        fs::path resolved = fs::weakly_canonical(target, error);
        if (!error) target = resolved;
    }
#ifndef _WIN32
    if (!WritableInPlace(target)) return false;
    std::string tempPath;
    bool denied = false;
    if (FILE* temp = CreateTemporaryBeside(target, tempPath, denied)) {
        if (WriteAndClose(temp, text, true) && std::rename(tempPath.c_str(), target.c_str()) == 0)
            return true;
        unlink(tempPath.c_str());
        return false;
    }
    // Out of space or the like: writing in place could only truncate the old file.
    if (!denied) return false;
#else
    // A read-only file is kept as it is (MoveFileExW alone replaces it on some systems).
    DWORD attributes = GetFileAttributesW(target.wstring().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    std::wstring tempPath;
    bool denied = false;
    if (FILE* temp = CreateTemporaryBeside(target, tempPath, denied)) {
        if (WriteAndClose(temp, text, true) &&
            MoveFileExW(tempPath.c_str(), target.wstring().c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DeleteFileW(tempPath.c_str());
        return false;
    }
    if (!denied) return false;
#endif
    // A folder we may not create in, holding a file we may write: write in place.
    FILE* file = std::fopen(target.string().c_str(), "w");
    return file != nullptr && WriteAndClose(file, text, false);
}

}  // namespace

extern "C" {

bool FileExists(const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') return false;
    std::error_code error;
    return fs::exists(fs::path(fileName), error);
}

bool DirectoryExists(const char* dirPath) {
    if (dirPath == nullptr || *dirPath == '\0') return false;
    std::error_code error;
    return fs::is_directory(fs::path(dirPath), error);
}

unsigned char* LoadFileData(const char* fileName, int* dataSize) {
    if (dataSize != nullptr) *dataSize = 0;
    std::vector<char> bytes;
    if (fileName == nullptr || !ReadWhole(fileName, "rb", bytes) || bytes.size() > 0x7fffffff) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open file", fileName != nullptr ? fileName : "");
        return nullptr;
    }
    auto* data = static_cast<unsigned char*>(std::malloc(bytes.size()));
    if (data == nullptr) return nullptr;
    std::memcpy(data, bytes.data(), bytes.size());
    if (dataSize != nullptr) *dataSize = static_cast<int>(bytes.size());
    TraceLog(LOG_INFO, "FILEIO: [%s] File loaded successfully", fileName);
    return data;
}

void UnloadFileData(unsigned char* data) {
    std::free(data);
}

char* LoadFileText(const char* fileName) {
    std::vector<char> bytes;
    if (fileName == nullptr || !ReadWhole(fileName, "r", bytes)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open text file", fileName != nullptr ? fileName : "");
        return nullptr;
    }
    auto* text = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (text == nullptr) return nullptr;
    std::memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    TraceLog(LOG_INFO, "FILEIO: [%s] Text file loaded successfully", fileName);
    return text;
}

void UnloadFileText(char* text) {
    std::free(text);
}

bool SaveFileText(const char* fileName, const char* text) {
    if (engine::trace::Enabled()) engine::trace::RecordText("SaveFileText", fileName);
    if (fileName == nullptr || *fileName == '\0' || text == nullptr) {
        TraceLog(LOG_WARNING, "FILEIO: Failed to save text file: no file name or text");
        return false;
    }
    if (!SaveText(fileName, text)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to save text file", fileName);
        return false;
    }
    TraceLog(LOG_INFO, "FILEIO: [%s] Text file saved successfully", fileName);
    return true;
}

const char* GetFileName(const char* filePath) {
    if (filePath == nullptr) return nullptr;
    const char* name = filePath;
    for (const char* c = filePath; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\') name = c + 1;
    return name;
}

const char* GetFileExtension(const char* fileName) {
    const char* name = GetFileName(fileName);
    if (name == nullptr) return nullptr;
    return std::strrchr(name, '.');
}

bool IsFileExtension(const char* fileName, const char* ext) {
    if (fileName == nullptr || ext == nullptr) return false;
    return ExtensionMatches(GetFileName(fileName), ext);
}

const char* GetFileNameWithoutExt(const char* filePath) {
    static char buffer[1024];
    buffer[0] = '\0';
    const char* name = GetFileName(filePath);
    if (name == nullptr) return buffer;
    const char* dot = std::strrchr(name, '.');
    size_t length = dot != nullptr ? static_cast<size_t>(dot - name) : std::strlen(name);
    if (length >= sizeof buffer) length = sizeof buffer - 1;
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
    return buffer;
}

FilePathList LoadDirectoryFiles(const char* dirPath) {
    return ListDirectory(dirPath, nullptr, false);
}

FilePathList LoadDirectoryFilesEx(const char* basePath, const char* filter, bool scanSubdirs) {
    return ListDirectory(basePath, filter != nullptr ? filter : "", scanSubdirs);
}

void UnloadDirectoryFiles(FilePathList files) {
    if (files.paths == nullptr) return;
    for (unsigned int i = 0; i < files.count; ++i) std::free(files.paths[i]);
    std::free(files.paths);
}

}  // extern "C"
