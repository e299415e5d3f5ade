// File utilities: whole-file loading, safe text saving, file-name helpers and
// directory listings.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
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
// ';'-separated extensions in `filter`, without regard to letter case; an item
// may leave out its full stop ("obj" is ".obj").
bool ExtensionMatches(const char* fileName, const char* filter) {
    const char* extension = GetFileExtension(fileName);
    if (extension == nullptr) return false;
    ++extension;
    size_t length = std::strlen(extension);
    for (const char* item = filter; *item != '\0';) {
        const char* end = std::strchr(item, ';');
        size_t itemLength = end != nullptr ? static_cast<size_t>(end - item) : std::strlen(item);
        const char* bare = item;
        size_t bareLength = itemLength;
        if (bareLength > 0 && *bare == '.') {
            ++bare;
            --bareLength;
        }
        if (itemLength > 0 && bareLength == length && EqualIgnoringCase(bare, extension, length)) return true;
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
        } else if (isFile ? *filter == '\0' || ExtensionMatches(path.c_str(), filter)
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

// What may be saved to: a regular file or nothing yet, and a link itself when
// the save replaces links.
bool SaveableTarget(const fs::path& path, engine::files::AtLink atLink) {
    std::error_code error;
    bool replacesLinks = atLink == engine::files::AtLink::Replace;
    fs::file_status status = replacesLinks ? fs::symlink_status(path, error) : fs::status(path, error);
    return status.type() == fs::file_type::regular || status.type() == fs::file_type::not_found ||
           (replacesLinks && status.type() == fs::file_type::symlink);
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

// A save writes `.<name>.tmp<number>` beside the file it replaces. These two
// are the only places that spell that name.
fs::path::string_type TemporaryPrefix(const fs::path& target) {
    fs::path::string_type prefix = fs::path(".").native();
    prefix += target.filename().native();
    prefix += fs::path(".tmp").native();
    return prefix;
}

fs::path TemporaryBeside(const fs::path& target, std::uint32_t number) {
    fs::path::string_type name = TemporaryPrefix(target);
    name += fs::path(std::to_string(number)).native();
    return target.parent_path() / name;
}

bool IsTemporaryOf(const fs::path& target, const fs::path& fileName) {
    const fs::path::string_type prefix = TemporaryPrefix(target);
    const fs::path::string_type& name = fileName.native();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](auto c) { return c >= '0' && c <= '9'; });
}

std::uint32_t RandomNumber() {
    static thread_local std::minstd_rand random(std::random_device{}());
    return static_cast<std::uint32_t>(random());
}

#ifndef _WIN32
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A live save holds an exclusive lock on its temporary from its making to
// its rename. One that nobody holds was left by a killed save: it is removed
// while locked, and only if its name still names the file locked (a new save
// may have taken the name meanwhile).
void RemoveIfAbandoned(const fs::path& path) {
    int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {
    }, named{};
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &named) == 0 && SameFile(held, named))
        unlink(path.c_str());
    close(fd);
}
#else
// A live save holds its temporary open without delete sharing, so Windows
// refuses to delete it; one that can be deleted was left by a killed save.
void RemoveIfAbandoned(const fs::path& path) {
    DeleteFileW(path.c_str());
}
#endif

// Removes the temporaries of `target` that no live save owns: regular files
// of a temporary's name, in the target's folder only. Links and anything else
// of that name are left alone.
void RemoveStaleTemporaries(const fs::path& target) {
    std::error_code error;
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    fs::directory_iterator it(folder, error);
    if (error) return;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) return;
        std::error_code typeError;
        if (IsTemporaryOf(target, it->path().filename()) &&
            it->symlink_status(typeError).type() == fs::file_type::regular)
            RemoveIfAbandoned(it->path());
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

// Whether the new temporary `fd` is ours to write: locked by us before any
// clean-up took it, and still at its name.
bool HoldsTemporary(int fd, const fs::path& path) {
    // Where locks aren't to be had, no clean-up can take one either.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    struct stat held {
    }, named{};
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(held, named);
}

// A new temporary file beside `target`, locked, with the owner and mode of
// `old` (as far as this process may give them; a plain create's otherwise).
// -1 when none can be made; `denied` then says whether the folder refused it
// (the one case for writing in place).
int CreateTemporaryBeside(const fs::path& target, const struct stat* old, fs::path& tempPath, bool& denied) {
    denied = false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = TemporaryBeside(target, RandomNumber());
        int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            denied = errno == EACCES || errno == EPERM;
            return -1;
        }
        if (!HoldsTemporary(fd, tempPath)) {  // a clean-up took it first, and removes it
            close(fd);
            continue;
        }
        if (old != nullptr) {
            // A save run by root must not take the file from its owner. Only
            // root gives files away, so others keep at least the group when
            // they may. The owner goes first: a change of owner clears set-id bits.
            if (fchown(fd, old->st_uid, old->st_gid) != 0)
                (void)!fchown(fd, static_cast<uid_t>(-1), old->st_gid);
            fchmod(fd, old->st_mode & 07777);
        }
        return fd;
    }
    return -1;
}

// The existing regular file, opened for writing without truncating it or
// waiting on it; -1 otherwise (errno ENOENT for a missing one, ELOOP for a
// link when links are not followed). `status` receives what it is.
int OpenExistingForWriting(const fs::path& target, engine::files::AtLink atLink, struct stat& status) {
    int noFollow = atLink == engine::files::AtLink::Replace ? O_NOFOLLOW : 0;
    int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow);
    if (fd < 0) return -1;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Rewrites the open file where it stands. The space for the new text is
// reserved first, so a full disk refuses the save before one old byte changes.
bool RewriteInPlace(int fd, const struct stat& status, const std::string& bytes) {
    bool ok = true;
    if (!bytes.empty() && fallocate(fd, 0, 0, static_cast<off_t>(bytes.size())) != 0) {
        // Without reservations only text that fits the old blocks is safe to write.
        ok = (errno == EOPNOTSUPP || errno == ENOSYS) && static_cast<off_t>(bytes.size()) <= status.st_size;
    }
    return ok && WriteAll(fd, bytes) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
           fsync(fd) == 0;
}

// Writes the temporary whole and renames it over the target, holding it (and
// so its lock) until it has its new name; removes it when anything fails.
bool ReplaceWithTemporary(int fd, const fs::path& tempPath, const fs::path& target,
                          const std::string& bytes) {
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0 && std::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) unlink(tempPath.c_str());
    close(fd);
    return ok;
}

bool SaveBytes(const fs::path& target, const std::string& bytes, engine::files::AtLink atLink) {
    // A read-only file is kept as it is; a FIFO or device is never opened.
    struct stat old {};
    int existing = OpenExistingForWriting(target, atLink, old);
    bool linkToReplace = existing < 0 && errno == ELOOP && atLink == engine::files::AtLink::Replace;
    if (existing < 0 && errno != ENOENT && !linkToReplace) return false;
    RemoveStaleTemporaries(target);
    fs::path tempPath;
    bool denied = false;
    int fd = CreateTemporaryBeside(target, existing >= 0 ? &old : nullptr, tempPath, denied);
    bool saved = fd >= 0 ? ReplaceWithTemporary(fd, tempPath, target, bytes)
                         // A folder we may not create in, holding a file we may write: rewrite it in place.
                         : denied && existing >= 0 && RewriteInPlace(existing, old, bytes);
    if (existing >= 0) close(existing);
    return saved;
}
#else
// Attributes that a save keeps (a read-only file is never saved over).
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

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

// A new temporary file beside `target` with the given attributes, open
// without sharing (so no clean-up can delete it while it is ours);
// INVALID_HANDLE_VALUE when none can be made, `denied` then saying whether
// the folder refused it.
HANDLE CreateTemporaryBeside(const fs::path& target, DWORD attributes, bool& denied) {
    denied = false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path tempPath = TemporaryBeside(target, RandomNumber());
        HANDLE handle = CreateFileW(tempPath.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS) continue;
        denied = error == ERROR_ACCESS_DENIED;
        return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// The system's own spelling of a full path (\??\C:\..., \??\UNC\server\...),
// which renaming by handle takes.
std::wstring SystemPath(const fs::path& path) {
    std::error_code error;
    std::wstring full = fs::absolute(path, error).wstring();
    std::wstring system = L"\\??\\";
    if (full.rfind(L"\\\\?\\", 0) == 0)
        system.append(full, 4);
    else if (full.rfind(L"\\\\", 0) == 0)
        system.append(L"UNC\\").append(full, 2);
    else
        system += full;
    return system;
}

// Renames the open temporary over `target` through its handle, which never
// lets go of it between its writing and its new name.
bool RenameOver(HANDLE temp, const fs::path& target) {
    std::wstring name = SystemPath(target);
    std::vector<unsigned char> buffer(offsetof(FILE_RENAME_INFO, FileName) +
                                      (name.size() + 1) * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    return SetFileInformationByHandle(temp, FileRenameInfo, info, static_cast<DWORD>(buffer.size()));
}

// Rewrites the existing file where it stands, growing it first so that a full
// disk refuses the save before one old byte changes. Shares as a plain write
// does, so a program that holds the file open to read it doesn't stop it; a
// link is opened as itself and refused.
bool RewriteInPlace(const fs::path& target, const std::string& bytes) {
    HANDLE handle = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION file{};
    LARGE_INTEGER size{};
    bool ok = GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &file) &&
              !(file.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && GetFileSizeEx(handle, &size);
    if (ok && static_cast<LONGLONG>(bytes.size()) > size.QuadPart) ok = SetLength(handle, bytes.size());
    ok = ok && SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && WriteAll(handle, bytes) &&
         SetLength(handle, bytes.size()) && FlushFileBuffers(handle);
    CloseHandle(handle);
    return ok;
}

bool SaveBytes(const fs::path& target, const std::string& bytes, engine::files::AtLink) {
    // A read-only file is kept as it is (a rename alone replaces it on some systems).
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    // A link (left only when links are replaced) is neither copied nor written through.
    bool existing = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    RemoveStaleTemporaries(target);
    bool denied = false;
    HANDLE temp = CreateTemporaryBeside(target, existing ? attributes & KEPT_ATTRIBUTES : 0, denied);
    if (temp == INVALID_HANDLE_VALUE) return denied && existing && RewriteInPlace(target, bytes);
    bool written = WriteAll(temp, bytes) && FlushFileBuffers(temp);
    if (written && RenameOver(temp, target)) {
        CloseHandle(temp);
        return true;
    }
    DWORD error = GetLastError();
    FILE_DISPOSITION_INFO discard{TRUE};
    SetFileInformationByHandle(temp, FileDispositionInfo, &discard, sizeof discard);
    CloseHandle(temp);
    // A file that another program holds open without delete sharing (an
    // editor, say) can't be replaced, only rewritten.
    return written && existing && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) &&
           RewriteInPlace(target, bytes);
}
#endif

}  // namespace

namespace engine::files {

bool SaveWhole(const char* fileName, const std::string& bytes, AtLink atLink) {
    fs::path target;
    if (!PathFromUtf8(fileName, target)) return false;
    // Save to what a link names (creating the file a dangling link names), or
    // replace the link itself; only ever over a regular file.
    if (atLink == AtLink::SaveThrough && !FollowLinks(target)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] A link that leads nowhere: not saved", fileName);
        return false;
    }
    if (!SaveableTarget(target, atLink)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Not a regular file (%s): not saved", fileName,
                 Display(target).c_str());
        return false;
    }
    return SaveBytes(target, bytes, atLink);
}

bool NameInUse(const char* name) {
    fs::path path;
    if (name == nullptr || !PathFromUtf8(name, path)) return false;
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    return status.type() != fs::file_type::not_found && status.type() != fs::file_type::none;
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

// The last full stop of the file name starts its extension, unless it starts
// the whole path: ".obj" alone has none.
const char* GetFileExtension(const char* fileName) {
    const char* name = GetFileName(fileName);
    if (name == nullptr) return nullptr;
    const char* dot = std::strrchr(name, '.');
    return dot != fileName ? dot : nullptr;
}

bool IsFileExtension(const char* fileName, const char* ext) {
    if (fileName == nullptr || ext == nullptr) return false;
    return ExtensionMatches(fileName, ext);
}

// A name that starts with its only full stop (".hidden") is kept whole; the
// result is cut to 255 bytes.
const char* GetFileNameWithoutExt(const char* filePath) {
    static char buffer[256];
    buffer[0] = '\0';
    const char* name = GetFileName(filePath);
    if (name == nullptr) return buffer;
    const char* dot = std::strrchr(name, '.');
    size_t length = dot != nullptr && dot != name ? static_cast<size_t>(dot - name) : std::strlen(name);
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
