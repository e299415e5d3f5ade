// The one way the engine opens files by name: UTF-8 names (wide paths on
// Windows), regular files only, never blocking on open, and never more bytes
// than a kind of file can sensibly hold. Every loader reads through here.
//
// Files come from anyone (players add maps and swap pictures and sounds), so
// every loader keeps one rule: the work and memory that loading a file causes
// are bounded by a small multiple of what the file holds and of what its kind
// can need. No step may be quadratic in a count the file chooses, nothing a
// file names is read or decoded twice for one load, and counts that turn into
// memory elsewhere (meshes, vertices, samples, pixels) are capped, each cap
// named in the log line of a refusal. A size a header claims is checked
// before anything is allocated for it, and a refusal is logged as a warning,
// never as a success.
#ifndef ENGINE_FILE_ACCESS_H
#define ENGINE_FILE_ACCESS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine::files {

// Size caps per kind of file, in bytes.
constexpr std::uint64_t MAX_FONT_BYTES = std::uint64_t(32) << 20;  // the largest CJK fonts are ~20 MiB
constexpr std::uint64_t MAX_IMAGE_BYTES = std::uint64_t(64)
                                          << 20;  // a PNG; its decoded size has a cap of its own
constexpr std::uint64_t MAX_MODEL_BYTES = std::uint64_t(256) << 20;   // an OBJ map
constexpr std::uint64_t MAX_MATERIAL_BYTES = std::uint64_t(4) << 20;  // an MTL library
constexpr std::uint64_t MAX_TEXT_BYTES = std::uint64_t(64) << 20;     // LoadFileText, shader sources
constexpr std::uint64_t MAX_DATA_BYTES = std::uint64_t(256) << 20;    // LoadFileData
constexpr std::uint64_t MAX_SOUND_BYTES = std::uint64_t(256) << 20;   // a WAV decoded whole
constexpr std::uint64_t MAX_MUSIC_BYTES = std::uint64_t(4) << 30;     // a WAV streamed (RIFF's own limit)

// The path for a UTF-8 name; false (and a log line) for a name that is not
// valid UTF-8 where the system needs wide names.
bool PathFromUtf8(const char* name, std::filesystem::path& path);
// The UTF-8 spelling of a path; false for one that has none (an unpaired
// surrogate in a Windows name).
bool Utf8FromPath(const std::filesystem::path& path, std::string& name);

// Opens a regular file for reading in binary mode, refusing anything else
// (folders, FIFOs, devices) and files larger than `cap`, each with a log line
// naming `what`. Never blocks. `size` receives the file's size.
std::FILE* OpenRegular(const char* name, std::uint64_t cap, const char* what, std::uint64_t* size);

// The whole of a regular file of at most `cap` bytes (it may be empty); false,
// with a log line, when it can't be had.
bool ReadRegular(const char* name, std::uint64_t cap, const char* what, std::vector<unsigned char>& bytes);

// What a save does when the name it is given is a link.
enum class AtLink {
    SaveThrough,  // saves the file the link names (creating the one a dangling link names)
    Replace,      // replaces the link itself: nothing is written where it leads
};

// Makes `bytes` the whole of the named file without ever leaving it half
// written: through a temporary file beside it that takes the old file's owner
// and mode (its attributes on Windows) and is renamed over it, or removed when
// anything fails. Anything but a regular file (or a link, as `atLink` says) is
// refused. Temporaries that a killed save of the same file left behind are
// removed first; a live save's never are, so saves of one file from several
// processes at once all succeed and it is always one of them whole. False,
// with a log line for a name that can't be saved to, when the file was not
// replaced.
bool SaveWhole(const char* fileName, const std::string& bytes, AtLink atLink = AtLink::SaveThrough);

// Whether anything at all has this name: a file, a folder, or a link, even
// one that leads nowhere.
bool NameInUse(const char* name);

// One file whatever the name it is reached by: the device and the file's
// number on it (hard links and every spelling of a path agree). A file number
// of 0 is unknown: some network and FUSE file systems give it to every file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// Files already read in one load, each with what the caller made of it (an
// index of its own). A file of unknown identity is never found: each such
// file is taken as new, so that two files are never taken for one.
using FileIndex = std::map<FileIdentity, std::size_t>;
const std::size_t* FindFile(const FileIndex& index, const FileIdentity& identity);
void FileAway(FileIndex& index, const FileIdentity& identity, std::size_t made);

// A folder opened once, so that the files named inside it (a map's libraries
// and pictures) are opened from it as it was then, and checked on the handle
// that is read, never by a name that may lead elsewhere by the time it is
// opened again. Closed when it goes.
struct Folder {
    std::string name;                // as given, ending in a separator unless empty; for log lines
    std::intptr_t handle = -1;       // a descriptor (a HANDLE on Windows)
    std::filesystem::path resolved;  // where it lies, every link followed
    Folder() = default;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();
};

// Opens the folder of the file `fileName` names (the working folder when the
// name has none); false, with a log line naming `what` and the file, when it
// can't be.
bool OpenFolderOf(const char* fileName, const char* what, Folder& folder);

// The file name `fileName` gives inside its folder.
std::string BaseName(const char* fileName);

// Where a file read from a folder may lie: anywhere its name leads, or only
// in the folder and the folders below it (links and junctions included).
enum class Reach { ANYWHERE, BENEATH };

enum class ReadOutcome { READ, ALREADY_READ, OUTSIDE, FAILED };

// Reads the whole of the regular file `name` names in `folder` (at most `cap`
// bytes) from the one handle it opens: what was checked is what is read.
// OUTSIDE (nothing read, nothing logged: the caller says what it was) for a
// BENEATH file whose name or resolved place lies outside the folder;
// ALREADY_READ (nothing read) for a file `read` holds; FAILED with a log line
// naming `what`. `identity` receives the identity of what was opened.
ReadOutcome ReadInFolder(const Folder& folder, const std::string& name, Reach reach, std::uint64_t cap,
                         const char* what, const FileIndex& read, FileIdentity& identity,
                         std::vector<unsigned char>& bytes);

}  // namespace engine::files

#endif  // ENGINE_FILE_ACCESS_H
