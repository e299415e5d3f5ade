// The one place tests get a folder to write in: fresh for every test, made
// with mkdtemp under $TMPDIR (or /tmp) so that two runs on one machine never
// meet, and removed with everything in it at the end.
#ifndef QUORLEN_TESTS_SCRATCH_FOLDER_H
#define QUORLEN_TESTS_SCRATCH_FOLDER_H

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace support {

// A new empty folder named after `tag`; aborts when none can be made, since
// no test can go on without one.
inline std::filesystem::path MakeScratchFolder(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("quorlen-" + tag + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(("mkdtemp " + pattern).c_str());
        std::abort();
    }
    return pattern;
}

// Removes a scratch folder, also one whose permissions a test took away.
inline void RemoveScratchFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, ignored);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
}

// A scratch folder for the lifetime of the value.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(const std::string& tag) : path(MakeScratchFolder(tag)) {}
    ~ScratchFolder() { RemoveScratchFolder(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// One scratch folder for the whole process, made on first use (named after
// that use's tag) and removed at exit; safe to use before main.
inline const std::filesystem::path& ProcessScratchFolder(const std::string& tag) {
    // Never destroyed, so that it outlives the exit handler that removes it.
    static const std::filesystem::path* folder = [&] {
        auto* made = new std::filesystem::path(MakeScratchFolder(tag));
        std::atexit([] { RemoveScratchFolder(ProcessScratchFolder("")); });
        return made;
    }();
    return *folder;
}

// The process's scratch folder, made its working folder.
inline const std::filesystem::path& EnterScratchFolderForProcess(const std::string& tag) {
    const std::filesystem::path& folder = ProcessScratchFolder(tag);
    if (chdir(folder.c_str()) != 0) std::abort();
    return folder;
}

}  // namespace support

#endif  // QUORLEN_TESTS_SCRATCH_FOLDER_H
