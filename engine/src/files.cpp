// File utilities: whole-file loading, safe text saving, file-name helpers and
// directory listings.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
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

#include "file_access.h"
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

// Windows reads text with each CR LF as one line feed.
void TextFromBytes(std::vector<unsigned char>& bytes) {
#ifdef _WIN32
    size_t kept = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) bytes[kept++] = bytes[i];
    bytes.resize(kept);
#else
    (void)bytes;
#endif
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
    fs::path folder;
    if (!engine::files::PathFromUtf8(dir.c_str(), folder)) return false;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return false;
        std::string name;
        if (!engine::files::Utf8FromPath(it->path().filename(), name)) {
            TraceLog(LOG_WARNING, "FILEIO: [%s] An entry whose name has no UTF-8 spelling: skipped",
                     dir.c_str());
            continue;
        }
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

// ---- saving text without ever leaving a half-written or emptied file behind

// The file a name finally stands for: links are followed (a dangling link
// gives the file it would name). False for a link loop or an unreadable link.
bool FollowLinks(fs::path& path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        fs::file_status status = fs::symlink_status(path, error);
        if (error || status.type() != fs::file_type::symlink) return true;
        fs::path to = fs::read_symlink(path, error);
        if (error) return false;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return false;
}

// What may be saved to: a regular file, or nothing yet.
bool SaveableTarget(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    return status.type() == fs::file_type::regular || status.type() == fs::file_type::not_found;
}

std::string Display(const fs::path& path) {
    std::string name;
    return engine::files::Utf8FromPath(path, name) ? name : std::string("?");
}

#ifdef _WIN32
// The bytes as Windows text: each line feed stored as a carriage return and a line feed.
std::string StoredText(const char* text) {
    std::string stored;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') stored += '\r';
        stored += *c;
    }
    return stored;
}
#else
std::string StoredText(const char* text) {
    return text;
}
#endif

// Removes the temporaries a save of `target` left when it was killed midway:
// regular files named as CreateTemporaryBeside names them, in the target's
// folder only. Links and anything else of that name are left alone.
void RemoveStaleTemporaries(const fs::path& target) {
    fs::path::string_type prefix =
        fs::path(".").native() + target.filename().native() + fs::path(".tmp").native();
    std::error_code error;
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::directory_iterator it(folder, error);
    if (error) return;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return;
        const fs::path::string_type name = it->path().filename().native();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        bool digits = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                  [](auto c) { return c >= '0' && c <= '9'; });
        std::error_code typeError;
        if (digits && it->symlink_status(typeError).type() == fs::file_type::regular)
            fs::remove(it->path(), typeError);
    }
}

#ifndef _WIN32
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// A new temporary file beside `target` with the target's owner and mode (as
// far as this process may give them; a plain create's otherwise). -1 when none
// can be made; `denied` then says whether the folder refused it (the one case
// for writing in place).
int CreateTemporaryBeside(const fs::path& target, std::string& tempPath, bool& denied) {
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
            return -1;
        }
        struct stat old {};
        if (stat(target.c_str(), &old) == 0) {
            // A save run by root must not take the file from its owner. Only
            // root gives files away, so others keep at least the group when
            // they may. The owner goes first: a change of owner clears set-id bits.
            if (fchown(fd, old.st_uid, old.st_gid) != 0)
                (void)!fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            fchmod(fd, old.st_mode & 07777);
        }
        return fd;
    }
    return -1;
}

// Opens the existing regular file for writing without truncating it or
// waiting on it; -1 (errno ENOENT for a missing one) otherwise.
int OpenExistingForWriting(const fs::path& target) {
    int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Rewrites the file where it stands. The space for the new text is reserved
// first, so a full disk refuses the save before one old byte changes.
bool RewriteInPlace(const fs::path& target, const std::string& bytes) {
    int fd = OpenExistingForWriting(target);
    if (fd < 0) return false;
    struct stat status {};
    bool ok = fstat(fd, &status) == 0;
    if (ok && !bytes.empty() && fallocate(fd, 0, 0, static_cast<off_t>(bytes.size())) != 0) {
        // Without reservations only text that fits the old blocks is safe to write.
        ok = (errno == EOPNOTSUPP || errno == ENOSYS) && static_cast<off_t>(bytes.size()) <= status.st_size;
    }
    ok = ok && WriteAll(fd, bytes) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok;
}

bool SaveBytes(const fs::path& target, const std::string& bytes) {
    // A read-only file is kept as it is; a FIFO or device is never opened.
    int existing = OpenExistingForWriting(target);
    if (existing < 0 && errno != ENOENT) return false;
    if (existing >= 0) close(existing);
    RemoveStaleTemporaries(target);
    std::string tempPath;
    bool denied = false;
    int fd = CreateTemporaryBeside(target, tempPath, denied);
    if (fd >= 0) {
        bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
        ok = close(fd) == 0 && ok;
        if (ok && std::rename(tempPath.c_str(), target.c_str()) == 0) return true;
        unlink(tempPath.c_str());
        return false;
    }
    // A folder we may not create in, holding a file we may write: rewrite it in place.
    return denied && existing >= 0 && RewriteInPlace(target, bytes);
}
#else
bool WriteAll(HANDLE handle, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!WriteFile(handle, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
        done += wrote;
    }
    return true;
}

bool SetLength(HANDLE handle, size_t length) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(length);
    return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
}

// A new temporary file beside `target`; INVALID_HANDLE_VALUE when none can be
// made, `denied` then saying whether the folder refused it.
HANDLE CreateTemporaryBeside(const fs::path& target, std::wstring& tempPath, bool& denied) {
    denied = false;
    std::random_device seed;
    std::minstd_rand random(seed());
    fs::path folder = target.parent_path();
    std::wstring stem = L"." + target.filename().wstring() + L".tmp";
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = (folder / (stem + std::to_wstring(random()))).wstring();
        HANDLE handle = CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS) continue;
        denied = error == ERROR_ACCESS_DENIED;
        return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// Rewrites the existing file where it stands, growing it first so that a full
// disk refuses the save before one old byte changes.
bool RewriteInPlace(const fs::path& target, const std::string& bytes) {
    HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size);
    if (ok && static_cast<LONGLONG>(bytes.size()) > size.QuadPart) ok = SetLength(handle, bytes.size());
    ok = ok && SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && WriteAll(handle, bytes) &&
         SetLength(handle, bytes.size()) && FlushFileBuffers(handle);
    CloseHandle(handle);
    return ok;
}

bool SaveBytes(const fs::path& target, const std::string& bytes) {
    // A read-only file is kept as it is (MoveFileExW alone replaces it on some systems).
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    RemoveStaleTemporaries(target);
    std::wstring tempPath;
    bool denied = false;
    HANDLE temp = CreateTemporaryBeside(target, tempPath, denied);
    if (temp != INVALID_HANDLE_VALUE) {
        bool ok = WriteAll(temp, bytes) && FlushFileBuffers(temp);
        ok = CloseHandle(temp) && ok;
        if (ok &&
            MoveFileExW(tempPath.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DeleteFileW(tempPath.c_str());
        return false;
    }
    return denied && attributes != INVALID_FILE_ATTRIBUTES && RewriteInPlace(target, bytes);
}
#endif

}  // namespace

namespace engine::files {

bool SaveWhole(const char* fileName, const std::string& bytes) {
    fs::path target;
    if (!PathFromUtf8(fileName, target)) return false;
    // Save to what a link names (creating the file a dangling link names),
    // and only ever over a regular file.
    if (!FollowLinks(target)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] A link that leads nowhere: not saved", fileName);
        return false;
    }
    if (!SaveableTarget(target)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Not a regular file (%s): not saved", fileName,
                 Display(target).c_str());
        return false;
    }
    return SaveBytes(target, bytes);
}

}  // namespace engine::files

namespace {

bool SaveText(const char* fileName, const char* text) {
    return engine::files::SaveWhole(fileName, StoredText(text));
}

}  // namespace

extern "C" {

bool FileExists(const char* fileName) {
    fs::path path;
    if (fileName == nullptr || *fileName == '\0' || !engine::files::PathFromUtf8(fileName, path))
        return false;
    std::error_code error;
    return fs::exists(path, error);
}

bool DirectoryExists(const char* dirPath) {
    fs::path path;
    if (dirPath == nullptr || *dirPath == '\0' || !engine::files::PathFromUtf8(dirPath, path)) return false;
    std::error_code error;
    return fs::is_directory(path, error);
}

unsigned char* LoadFileData(const char* fileName, int* dataSize) {
    if (dataSize != nullptr) *dataSize = 0;
    std::vector<unsigned char> bytes;
    if (!engine::files::ReadRegular(fileName, engine::files::MAX_DATA_BYTES, "FILEIO", bytes) ||
        bytes.empty())
        return nullptr;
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
    std::vector<unsigned char> bytes;
    if (!engine::files::ReadRegular(fileName, engine::files::MAX_TEXT_BYTES, "FILEIO", bytes)) return nullptr;
    TextFromBytes(bytes);
    if (bytes.empty()) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Text file is empty", fileName);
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
    ENGINE_TRACE_TEXT("SaveFileText", fileName);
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
