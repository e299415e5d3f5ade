// File utilities on real temporary folders.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "hang_guard.h"
#include "raylib.h"
#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Exercises the listing, loading, saving and name functions declared in raylib.h, mostly against
// real files and folders. Most tests build on Folder, which makes a scratch root, helps fill and
// read it, and clears it afterwards; FullDisk adds a small mounted file system. Where permission
// bits matter, the call under test goes through AsUnprivileged, since root would pass them by.
// Such a body reports by its return value, because it may run in a child whose test failures would
// not reach the parent. Log lines are checked by capturing stdout around the call.
constexpr uid_t NOBODY = 65534;

// A fresh folder per test, removed afterwards.
class Folder : public ::testing::Test {
  protected:
    void SetUp() override {
        root = support::MakeScratchFolder("engine-core-files").string();
        chmod(root.c_str(), 0755);  // reachable by the unprivileged child
    }
    // Tests leave modes such as 0 and 0555 behind. Without root those would stop the removal, so
    // the modes are opened up first.
    void TearDown() override {
        std::error_code error;
        // The iterator steps into a folder only when it advances, after the loop body has run, so
        // a folder of mode 0 is already readable by the time its entries are wanted.
        for (auto& entry : fs::recursive_directory_iterator(root, error))
            chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        fs::remove_all(root, error);
    }
    std::string Path(const std::string& name) const { return root + "/" + name; }
    void Write(const std::string& name, const std::string& content) const {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file, so the content is in place before the caller goes on. The folder must exist
        // already.
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    // A missing file reads as an empty string, just like an empty one, so a test that cares about
    // the difference also has to check existence or Entries().
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Hidden names and folders are included, so a leftover temporary file shows up here. Sorting
    // makes the result comparable, as the system gives no fixed order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs `body` as user nobody in a child process when we are root, so that
    // permission bits apply; returns its result.
    static int AsUnprivileged(const std::function<int()>& body) {
        // Without root the permission bits already apply, so the body runs in this very process.
        if (geteuid() != 0) return body();
        pid_t child = fork();
        if (child == 0) {
            // The group has to go first: once setuid has given up root, setgid would be refused.
            // Status 99 tells a failed switch from the results 0 to 3 that the bodies here return.
            if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(99);
            // The fork also copied any stdout text the parent had not yet flushed. It is written
            // out now so that it can't mix with what the body captures.
            std::fflush(stdout);
            // _exit skips the exit handlers and static destructors inherited from the parent. Only
            // the low eight bits of the result survive as exit status, so bodies must return
            // values from 0 to 255.
            _exit(body());
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit status; -1 can't equal any value a body returns
        // through _exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Does nothing without root: the files then already belong to the user that AsUnprivileged
    // runs the body as.
    void GiveToNobody(const std::string& path) const {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
        }
    }

    std::string root;
};

// Takes over the list: the names are copied into strings first, because unloading releases the
// list they came from.
std::vector<std::string> Paths(FilePathList list) {
    std::vector<std::string> paths(list.paths, list.paths + list.count);
    UnloadDirectoryFiles(list);
    return paths;
}

// The names of `dir` in the order the system yields them.
std::vector<std::string> SystemOrder(const std::string& dir) {
    // Callers finish setting up the folder before asking, since entries added later could change
    // the order being compared.
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
    return names;
}

// ---------------------------------------------------------------- listing

TEST_F(Folder, ObjListingTakesRegularFilesDirectlyInsideInSystemOrder) {
    // Mixes names that must match (any letter case, spaces, non-ASCII, several dots, hidden) with
    // near misses such as "obj" without a dot, ".objx" and ".obj.bak".
    for (const char* name : {"a.obj", "B.OBJ", "c.Obj", "with space.obj", "naïve.obj", "level.old.obj",
                             ".obj", ".hidden.obj", "notes.txt", "obj", "file.", "file.objx", "x.obj.bak"})
        Write(name, "o x\n");
    // A folder with a matching name is no regular file, and sub/inner.obj lies one level too deep
    // for a listing that does not recurse. The dangling link below matches by name but leads to no
    // file.
    fs::create_directory(Path("sub.obj"));
    fs::create_directory(Path("sub"));
    Write("sub/inner.obj", "o y\n");
    fs::create_symlink(Path("missing.obj"), Path("dangling.obj"));

    // The expected list is built by walking the system's own order and keeping the wanted names,
    // so the comparison checks the order as well as the selection.
    std::vector<std::string> expected;
    for (const std::string& name : SystemOrder(root)) {
        static const std::set<std::string> listed = {"a.obj",     "B.OBJ",         "c.Obj", "with space.obj",
                                                     "naïve.obj", "level.old.obj", ".obj",  ".hidden.obj"};
        if (listed.count(name)) expected.push_back(root + "/" + name);
    }
    EXPECT_EQ(Paths(LoadDirectoryFilesEx(root.c_str(), ".obj", false)), expected);
}

TEST_F(Folder, ListingFilterTakesSeveralExtensionsAndFoldersOnRequest) {
    Write("a.png", "");
    Write("b.JPG", "");
    Write("c.txt", "");
    fs::create_directory(Path("d"));
    // Order is not the point of this test, so both sides are sorted before comparing.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(Paths(LoadDirectoryFilesEx(root.c_str(), ".png;.jpg", false))),
              sorted({Path("a.png"), Path("b.JPG")}));
    // The item DIR in the filter asks for folders next to the extensions; in the calls above,
    // folder d is left out because the filter lacks it.
    EXPECT_EQ(sorted(Paths(LoadDirectoryFilesEx(root.c_str(), ".txt;DIR", false))),
              sorted({Path("c.txt"), Path("d")}));
    EXPECT_EQ(sorted(Paths(LoadDirectoryFiles(root.c_str()))),
              sorted({Path("a.png"), Path("b.JPG"), Path("c.txt"), Path("d")}));
}

TEST_F(Folder, RecursiveListingEntersSubfolders) {
    Write("a.obj", "");
    fs::create_directories(Path("x/y"));
    Write("x/y/b.obj", "");
    // This link points back to the root. A listing that followed it would find a.obj again as
    // x/loop/a.obj, and so on round; the expected result holds each file once.
    fs::create_directory_symlink(root, Path("x/loop"));
    auto paths = Paths(LoadDirectoryFilesEx(root.c_str(), ".obj", true));
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{Path("a.obj"), Path("x/y/b.obj")}));
}

TEST_F(Folder, MissingOrUnreadableFolderGivesEmptyListAndWarning) {
    fs::create_directory(Path("locked"));
    Write("locked/a.obj", "");
    chmod(Path("locked").c_str(), 0);
    // Three ways to fail: nothing there, a folder whose mode 0 forbids opening it, and a path to a
    // file inside that closed folder.
    for (const std::string& dir : {Path("missing"), Path("locked"), Path("locked/a.obj")}) {
        SCOPED_TRACE(dir);
        int outcome = AsUnprivileged([&] {
            testing::internal::CaptureStdout();
            FilePathList list = LoadDirectoryFilesEx(dir.c_str(), ".obj", false);
            std::string log = testing::internal::GetCapturedStdout();
            // An empty result has a null array as well as a zero count, and the unload that
            // follows must accept it.
            bool empty = list.count == 0 && list.paths == nullptr;
            UnloadDirectoryFiles(list);
            // Searching backwards from position 0 can match only at the very start, so the log has
            // to begin with the warning.
            return empty && log.rfind("WARNING: ", 0) == 0 ? 0 : 1;
        });
        EXPECT_EQ(outcome, 0);
    }
}

TEST_F(Folder, EmptyFolderGivesEmptyListWithoutWarning) {
    testing::internal::CaptureStdout();
    FilePathList list = LoadDirectoryFilesEx(root.c_str(), ".obj", false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(list.count, 0u);
    UnloadDirectoryFiles(list);
}

TEST_F(Folder, ExistenceTests) {
    Write("f.txt", "x");
    EXPECT_TRUE(FileExists(Path("f.txt").c_str()));
    EXPECT_TRUE(FileExists(root.c_str()));  // any entry, as the settings reader relies on
    EXPECT_FALSE(FileExists(Path("nope").c_str()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(nullptr));
    EXPECT_TRUE(DirectoryExists(root.c_str()));
    EXPECT_FALSE(DirectoryExists(Path("f.txt").c_str()));
    EXPECT_FALSE(DirectoryExists(Path("nope").c_str()));
    EXPECT_FALSE(DirectoryExists(nullptr));
}

// ---------------------------------------------------------------- loading

TEST_F(Folder, LoadFileTextGivesNullForWhatIsNoReadableTextFile) {
    Write("empty.json", "");
    Write("locked.json", "{}\n");
    // Mode 0 shuts out the owner too, but not root, which is why the load runs through
    // AsUnprivileged.
    chmod(Path("locked.json").c_str(), 0);
    fs::create_directory(Path("folder.json"));
    for (const char* name : {"missing.json", "empty.json", "locked.json", "folder.json"}) {
        SCOPED_TRACE(name);
        std::string path = Path(name);
        int outcome = AsUnprivileged([&] {
            testing::internal::CaptureStdout();
            char* text = LoadFileText(path.c_str());
            std::string log = testing::internal::GetCapturedStdout();
            bool ok = text == nullptr && log.rfind("WARNING: ", 0) == 0;
            // On the expected path text is null here, so this also shows that unloading null does
            // no harm.
            UnloadFileText(text);
            return ok ? 0 : 1;
        });
        EXPECT_EQ(outcome, 0);
    }
    EXPECT_EQ(LoadFileText(nullptr), nullptr);
}

TEST_F(Folder, LoadFileTextKeepsTheTextAsStored) {
    // The carriage returns must come back untouched; a reader that translated line ends would
    // shorten the text.
    const std::string content = "{\r\n  \"targetFps\": 60\r\n}\r\n";
    Write("s.json", content);
    char* text = LoadFileText(Path("s.json").c_str());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), content);
    UnloadFileText(text);
}

TEST_F(Folder, LoadFileDataGivesEveryByte) {
    // The length 4 is given explicitly because the second byte is zero; without it the string
    // would stop after "a".
    const std::string bytes("a\0b\xff", 4);
    Write("b.bin", bytes);
    int size = -1;
    unsigned char* data = LoadFileData(Path("b.bin").c_str(), &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), bytes);
    UnloadFileData(data);
    EXPECT_EQ(LoadFileData(Path("none").c_str(), &size), nullptr);
    // The earlier successful call left 4 in size, so a 0 here proves that the failed load set it.
    EXPECT_EQ(size, 0);
}

// A file of `size` bytes that takes no room (a hole).
void MakeSparse(const std::string& path, off_t size) {
    // The stream creates an empty file and closes it at once; truncate needs an existing file,
    // which it then extends without writing data.
    std::ofstream{path};
    ASSERT_EQ(truncate(path.c_str(), size), 0);
}

TEST_F(Folder, ReadersSkipAnythingButARegularFileWithoutWaiting) {
    // Opening a FIFO that has no writer can block for good, and /dev/zero never ends, so a reader
    // that gets this wrong would hang instead of failing.
    HangGuard guard(30);
    ASSERT_EQ(mkfifo(Path("fifo.json").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", Path("zero.json"));
    // The shift binds tighter than the bitwise or: 256 << 20 is 268435456, and | 1 makes it
    // 268435457 bytes.
    MakeSparse(Path("huge.json"), off_t(256) << 20 | 1);  // a byte over the largest cap of these readers
    struct Case {
        const char* name;
        const char* logged;
    };
    for (Case c : {Case{"fifo.json", "Not a regular file"}, Case{"zero.json", "Not a regular file"},
                   Case{"huge.json", "Larger than"}}) {
        SCOPED_TRACE(c.name);
        std::string path = Path(c.name);
        testing::internal::CaptureStdout();
        char* text = LoadFileText(path.c_str());
        // Starts at -1 so that the 0 expected below can only come from the failed load.
        int size = -1;
        unsigned char* data = LoadFileData(path.c_str(), &size);
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0);
        EXPECT_NE(log.find("WARNING: FILEIO: [" + path + "] " + c.logged), std::string::npos) << log;
    }
}

// ---------------------------------------------------------------- saving

TEST_F(Folder, SaveFileTextCreatesAndReplacesWholeLeavingNoTemporary) {
    std::string path = Path("settings.json");
    ASSERT_TRUE(SaveFileText(path.c_str(), "a much longer first text\n"));
    EXPECT_EQ(Read("settings.json"), "a much longer first text\n");
    // The second text is 6 bytes against 25 before, so a save that wrote over the old bytes
    // without cutting the file would leave a tail.
    ASSERT_TRUE(SaveFileText(path.c_str(), "short\n"));
    EXPECT_EQ(Read("settings.json"), "short\n");
    // Empty text is a valid save. As Read gives "" for a missing file too, the Entries check below
    // is what proves the file is still there.
    ASSERT_TRUE(SaveFileText(path.c_str(), ""));
    EXPECT_EQ(Read("settings.json"), "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"settings.json"});
}

TEST_F(Folder, SaveFileTextKeepsTheFilesPermissionsAndWritesThroughLinks) {
    Write("real.json", "old");
    chmod(Path("real.json").c_str(), 0640);
    fs::create_symlink("real.json", Path("link.json"));
    ASSERT_TRUE(SaveFileText(Path("link.json").c_str(), "new"));
    // The new content has to land in the link's target. Renaming a temporary file onto the link's
    // own name would have turned the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(Path("link.json")));
    EXPECT_EQ(Read("real.json"), "new");
    struct stat st;
    ASSERT_EQ(stat(Path("real.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The replaced file keeps its owner, group and mode: a save run by root leaves
// another user's file theirs. Others can't give files away, so a save by the
// folder's owner over root's file still succeeds, as its own, with the mode kept.
TEST_F(Folder, SaveFileTextKeepsTheFilesOwnerWhereItMay) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to own files of another user";
    struct OwnerCase {
        const char* name;
        uid_t fileOwner;
        bool asNobody;
        uid_t ownerAfter;
        mode_t mode;
    };
    // In the second case the mode 0646 lets others write, which nobody needs to save root's file
    // at all. Afterwards the file is nobody's, yet the mode is still 0646.
    const OwnerCase cases[] = {
        {"root saves nobody's file", NOBODY, false, NOBODY, 0640},
        {"nobody saves root's file", 0, true, NOBODY, 0646},
    };
    std::string dir = Path("d");
    fs::create_directory(dir);
    // Owning the folder lets the unprivileged child create and rename files in it.
    GiveToNobody(dir);
    std::string path = dir + "/settings.json";
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with a new file, so owner and mode come from its own case and not from
        // the round before.
        fs::remove(path);
        Write("d/settings.json", "old text\n");
        ASSERT_EQ(chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        auto save = [&] { return SaveFileText(path.c_str(), "new text\n") ? 0 : 1; };
        EXPECT_EQ(c.asNobody ? AsUnprivileged(save) : save(), 0);
        EXPECT_EQ(Read("d/settings.json"), "new text\n");
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.ownerAfter);
        EXPECT_EQ(st.st_gid, c.ownerAfter);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
}

// A save killed midway leaves its temporary file; the next save of that file
// removes such leftovers, and nothing else: no other names, no links (nor what
// they point to), no folders, nothing outside the file's folder.
TEST_F(Folder, SaveFileTextRemovesTheTemporariesOfAKilledSave) {
    fs::create_directories(Path("d/sub"));
    for (const char* name : {".settings.json.tmp1234567", ".settings.json.tmp0"})
        Write(std::string("d/") + name, "{");
    // Why each stays: .other.json.tmp55 belongs to another file, .tmp has no number, .tmp12a has a
    // letter in it, .tmp77 is a link, .tmp88 a folder, and settings.json.tmp99 lacks the leading
    // dot. The list is in sorted order to match names.
    const std::vector<std::string> kept = {
        ".other.json.tmp55",    ".settings.json.tmp", ".settings.json.tmp12a", ".settings.json.tmp77",
        ".settings.json.tmp88", "settings.json",      "settings.json.tmp99",   "sub"};
    Write("d/.other.json.tmp55", "x");
    Write("d/.settings.json.tmp", "x");
    Write("d/.settings.json.tmp12a", "x");
    Write("d/settings.json.tmp99", "x");
    Write("outside", "kept");
    fs::create_symlink("../outside", Path("d/.settings.json.tmp77"));
    fs::create_directory(Path("d/.settings.json.tmp88"));
    Write("d/sub/.settings.json.tmp5", "x");

    ASSERT_TRUE(SaveFileText(Path("d/settings.json").c_str(), "{}\n"));
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(Path("d"))) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Exact equality checks both directions: the two leftovers are gone and nothing else was
    // taken.
    EXPECT_EQ(names, kept);
    EXPECT_EQ(Read("outside"), "kept");
    EXPECT_TRUE(fs::exists(Path("d/sub/.settings.json.tmp5")));
    EXPECT_EQ(Read("d/settings.json"), "{}\n");
}

// Two processes save one file at once, over and over, each its own whole
// texts: every save succeeds (neither's clean-up takes the other's live
// temporary), a reader meanwhile only ever finds one save whole, and no
// temporary is left behind.
TEST_F(Folder, SavesFromTwoProcessesAtOnceAllSucceedEachWhole) {
    constexpr int SAVES = 2000;
    auto text = [](int process, int save) {
        std::string line = "process " + std::to_string(process) + " save " + std::to_string(save) + "\n";
        std::string whole;
        for (int i = 0; i < 64; ++i) whole += line;
        return whole;
    };
    // Takes the two numbers from the first line, rebuilds the full text they stand for and
    // compares. An empty, cut or mixed file fails, as does one whose first line can't be parsed.
    auto whole = [&](const std::string& read) {
        int process = -1, save = -1;
        return std::sscanf(read.c_str(), "process %d save %d", &process, &save) == 2 &&
               read == text(process, save);
    };
    const std::string path = Path("settings.json");
    // Saved before the savers start, so the reader below finds a whole file from its first read
    // on.
    ASSERT_TRUE(SaveFileText(path.c_str(), text(0, 0).c_str()));
    pid_t savers[2];
    for (int process = 1; process <= 2; ++process) {
        pid_t child = fork();
        if (child == 0) {
            // Turns off the log in the child, which would otherwise report on its 2000 saves.
            SetTraceLogLevel(LOG_NONE);
            int failed = 0;
            for (int save = 0; save < SAVES; ++save)
                if (!SaveFileText(path.c_str(), text(process, save).c_str())) ++failed;
            std::printf("process %d: %d of %d saves failed\n", process, failed, SAVES);
            std::fflush(stdout);
            _exit(failed == 0 ? 0 : 1);
        }
        savers[process - 1] = child;
    }
    HangGuard guard(120);
    int reads = 0, broken = 0, running = 2, failedSavers = 0;
    while (running > 0) {
        std::string read = Read("settings.json");
        ++reads;
        if (!whole(read)) {
            // Only the first broken read is shown in detail; the rest are counted, so a bad run
            // does not flood the output.
            if (broken++ == 0) ADD_FAILURE() << "not one whole save: " << read.substr(0, 80);
        }
        for (pid_t& saver : savers) {
            int status = 0;
            // WNOHANG returns 0 while the saver is still running, so the loop goes on reading
            // between polls. A finished saver is set to 0 below so that it is not waited for
            // twice.
            if (saver > 0 && waitpid(saver, &status, WNOHANG) == saver) {
                saver = 0;
                --running;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedSavers;
            }
        }
    }
    EXPECT_EQ(failedSavers, 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_TRUE(whole(Read("settings.json")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"settings.json"});
}

// Each case: how the folder and the file stand, the expected result and what
// the file must hold afterwards (nothing: it must not exist).
struct SaveCase {
    const char* name;
    bool fileExists;
    // Applied only when fileExists is true; the cases without a file pass 0.
    mode_t fileMode;
    mode_t folderMode;
    bool saved;
    const char* after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SaveCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveFileTextPermissions : public Folder, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveFileTextPermissions, NeverLeavesATruncatedFile) {
    const SaveCase& c = GetParam();
    std::string dir = Path("d");
    fs::create_directory(dir);
    std::string path = dir + "/settings.json";
    if (c.fileExists) {
        Write("d/settings.json", "old text\n");
        // The file and its folder go to nobody, so that the owner bits of fileMode and folderMode
        // are the ones that decide in the child.
        GiveToNobody(path);
        chmod(path.c_str(), c.fileMode);
    }
    GiveToNobody(dir);
    // Comes after the file is in place: with 0555 set earlier, a run without root could not create
    // it.
    chmod(dir.c_str(), c.folderMode);

    int outcome = AsUnprivileged([&] {
        testing::internal::CaptureStdout();
        bool saved = SaveFileText(path.c_str(), "new text\n");
        std::string log = testing::internal::GetCapturedStdout();
        // The log must agree with the returned result: an INFO line for a save, a WARNING for a
        // refusal.
        bool logged = log.find(saved ? "INFO: " : "WARNING: ") != std::string::npos;
        return saved == c.saved && logged ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0);
    chmod(dir.c_str(), 0755);
    if (c.after == nullptr) {
        EXPECT_FALSE(fs::exists(path));
    } else {
        EXPECT_EQ(Read("d/settings.json"), c.after);
    }
    // At most the file itself may be left; a second entry would be a forgotten temporary file.
    // With NewFileInReadOnlyFolder the folder stays empty.
    EXPECT_LE(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Two cases pull in opposite directions. In ReadOnlyFileInWritableFolder the folder would allow a
// replacement, but the file's 0444 must still refuse it. In WritableFileInReadOnlyFolder no
// temporary file can be created, yet the save must succeed by writing the file itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileTextPermissions,
    ::testing::Values(SaveCase{"NewFileInWritableFolder", false, 0, 0755, true, "new text\n"},
                      SaveCase{"ReadOnlyFileInWritableFolder", true, 0444, 0755, false, "old text\n"},
                      SaveCase{"NewFileInReadOnlyFolder", false, 0, 0555, false, nullptr},
                      SaveCase{"WritableFileInReadOnlyFolder", true, 0644, 0555, true, "new text\n"},
                      SaveCase{"ReadOnlyFileInReadOnlyFolder", true, 0444, 0555, false, "old text\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Folder, SaveFileTextNeverOpensOrReplacesWhatIsNoRegularFile) {
    // Opening a FIFO for writing blocks until a reader comes, so a save that opened it could hang
    // here.
    HangGuard guard(30);
    ASSERT_EQ(mkfifo(Path("fifo.json").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", Path("device.json"));
    fs::create_symlink("fifo.json", Path("to-fifo.json"));
    for (const char* name : {"fifo.json", "device.json", "to-fifo.json"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(SaveFileText(Path(name).c_str(), "{}\n"));
        std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("Not a regular file"), std::string::npos) << log;
    }
    // symlink_status looks at the entry itself without following links, so this shows that the
    // FIFO was not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Path("fifo.json"))));
    EXPECT_TRUE(fs::is_symlink(Path("device.json")));
    EXPECT_EQ(fs::read_symlink(Path("device.json")), "/dev/null");
    EXPECT_TRUE(fs::is_symlink(Path("to-fifo.json")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"device.json", "fifo.json", "to-fifo.json"}));
}

TEST_F(Folder, SaveFileTextThroughADanglingLinkCreatesItsTarget) {
    fs::create_directory(Path("real"));
    // The target is relative to the link's folder, not to the working directory of the test, and
    // the save has to resolve it that way.
    fs::create_symlink("real/settings.json", Path("settings.json"));
    ASSERT_TRUE(SaveFileText(Path("settings.json").c_str(), "{}\n"));
    EXPECT_TRUE(fs::is_symlink(Path("settings.json")));
    EXPECT_EQ(Read("real/settings.json"), "{}\n");
    // A chain of links leads to the same place; a loop leads nowhere.
    fs::create_symlink("settings.json", Path("again.json"));
    ASSERT_TRUE(SaveFileText(Path("again.json").c_str(), "[]\n"));
    EXPECT_EQ(Read("real/settings.json"), "[]\n");
    fs::create_symlink("loop-b", Path("loop-a"));
    fs::create_symlink("loop-a", Path("loop-b"));
    EXPECT_FALSE(SaveFileText(Path("loop-a").c_str(), "x"));
    EXPECT_TRUE(fs::is_symlink(Path("loop-a")));
    fs::remove(Path("loop-a"));  // the clean-up can't walk a loop
}

// A folder on a filesystem of its own, filled to the last byte. Mounting needs
// root and a mount namespace of our own (so the mount dies with this process).
class FullDisk : public Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        // The order matters: first a mount namespace of our own, then all mounts in it made
        // private, so that the tmpfs mounted below does not spread to the rest of the system.
        if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            GTEST_SKIP() << "mounting a small tmpfs is not permitted here (needs root and mount namespaces)";
        disk = Path("disk");
        fs::create_directory(disk);
        // The new root folder belongs to root with mode 0755, so nobody can't create a temporary
        // file in it. The failed-save test relies on this.
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "mounting a small tmpfs is not permitted here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, hence the flag. The unmount comes before the
        // base clean-up, which can't remove a folder that is still a mount point.
        if (mounted) umount2(disk.c_str(), MNT_DETACH);
        Folder::TearDown();
    }
    // Fills what is left of the disk.
    void Fill() const {
        std::FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::vector<char> block(4096, 'x');
        // Flushing after each block brings a full disk to light at once; otherwise fwrite could
        // succeed by filling only the stdio buffer.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        // Checks that not even one byte fits in a new file. Its flush matters for the same reason,
        // and the probe is removed again so that only the filler stays.
        std::FILE* probe = std::fopen((disk + "/probe").c_str(), "wb");
        bool full = probe == nullptr || std::fputc('x', probe) == EOF || std::fflush(probe) != 0;
        if (probe) std::fclose(probe);
        std::remove((disk + "/probe").c_str());
        ASSERT_TRUE(full);
    }
    std::string disk;
    bool mounted = false;
};

TEST_F(FullDisk, FailedSavesKeepTheOldFileByteForByte) {
    const std::string old = "{\n  \"resolutionIndex\": 2,\n  \"targetFps\": 144\n}\n";
    // 64 KiB more than the old text, which can't fit once Fill has used up the disk, whichever way
    // the save tries to write it.
    const std::string longer = old + std::string(64 * 1024, ' ') + "\n";
    std::string path = disk + "/settings.json";
    std::ofstream(path, std::ios::binary) << old;
    // The child may then write this file but not its folder, which forces the second half of the
    // test onto the direct write. It must happen before the child runs.
    GiveToNobody(path);
    Fill();

    // A folder we may write in: the temporary file can't be written.
    EXPECT_FALSE(SaveFileText(path.c_str(), longer.c_str()));
    EXPECT_EQ(Read("disk/settings.json"), old);

    // A folder we may not write in: the save falls back to the file itself,
    // which must not be emptied either; text that fits its old room is saved.
    int outcome = AsUnprivileged([&] {
        if (SaveFileText(path.c_str(), longer.c_str())) return 1;
        std::ifstream in(path, std::ios::binary);
        std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (kept != old) return 2;
        return SaveFileText(path.c_str(), "{}\n") ? 0 : 3;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Read("disk/settings.json"), "{}\n");
}

TEST_F(Folder, SaveFileTextRefusesFoldersAndMissingArguments) {
    fs::create_directory(Path("settings.json"));
    EXPECT_FALSE(SaveFileText(Path("settings.json").c_str(), "x"));
    EXPECT_TRUE(fs::is_directory(Path("settings.json")));
    // Missing parent folders are not created; the save fails.
    EXPECT_FALSE(SaveFileText(Path("missing/settings.json").c_str(), "x"));
    EXPECT_FALSE(SaveFileText(nullptr, "x"));
    EXPECT_FALSE(SaveFileText("", "x"));
    EXPECT_FALSE(SaveFileText(Path("n.json").c_str(), nullptr));
    // Null text has to be refused before anything is created, or an empty n.json would remain.
    EXPECT_FALSE(fs::exists(Path("n.json")));
}

// ---------------------------------------------------------------- names

struct NameCase {
    const char* path;
    const char* fileName;
    const char* withoutExt;
    const char* extension;  // null: none
};

TEST(FileNames, Table) {
    // The odd rows concern a leading dot: bare ".obj" has no extension, while "maps/.obj" has
    // ".obj", and both keep the full name without it. The dot in "maps.v2/level" belongs to a
    // folder and does not count, and "file." has the extension ".".
    const NameCase cases[] = {
        {"level.old.obj", "level.old.obj", "level.old", ".obj"},
        {"a.OBJ", "a.OBJ", "a", ".OBJ"},
        {"noext", "noext", "noext", nullptr},
        {"maps.v2/level", "level", "level", nullptr},
        {"/srv/game.d/Models/maps/level1.obj", "level1.obj", "level1", ".obj"},
        {"maps\\level1.obj", "level1.obj", "level1", ".obj"},
        {"maps/.obj", ".obj", ".obj", ".obj"},
        {".obj", ".obj", ".obj", nullptr},
        {"x/.hidden", ".hidden", ".hidden", ".hidden"},
        {".hidden.obj", ".hidden.obj", ".hidden", ".obj"},
        {"a..obj", "a..obj", "a.", ".obj"},
        {"file.", "file.", "file", "."},
        {"maps/", "", "", nullptr},
        {"", "", "", nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(GetFileName(c.path), c.fileName);
        EXPECT_STREQ(GetFileNameWithoutExt(c.path), c.withoutExt);
        // Two null pointers compare as equal here, but null and an empty string do not, so "no
        // extension" is told apart from an empty one.
        EXPECT_STREQ(GetFileExtension(c.path), c.extension);
    }
}

TEST(FileNames, WithoutExtUsesOneStaticBuffer) {
    const char* first = GetFileNameWithoutExt("a.obj");
    const char* second = GetFileNameWithoutExt("b.obj");
    // The second call overwrites what the first returned, so first now reads "b". A caller that
    // needs the name beyond the next call must copy it.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "b");
    EXPECT_STREQ(GetFileNameWithoutExt(nullptr), "");
    std::string longName(3000, 'x');
    // A name of 3000 characters is cut to 255. The next check takes the exact limit, 255
    // characters before ".obj", which must come back without loss.
    EXPECT_EQ(std::string(GetFileNameWithoutExt((longName + ".obj").c_str())).size(), 255u);
    EXPECT_EQ(std::string(GetFileNameWithoutExt((longName.substr(0, 255) + ".obj").c_str())).size(), 255u);
}

TEST(FileNames, IsFileExtensionIgnoresCaseAndTakesLists) {
    // Some rows set the limits of a match: the dot in the filter may be left out ("obj"), empty
    // list items match nothing (";.obj" against "file."), and only the last part of a name counts,
    // so "a.tar.gz" is not ".tar.gz".
    struct {
        const char* file;
        const char* ext;
        bool is;
    } cases[] = {
        {"a.obj", ".obj", true},    {"a.OBJ", ".obj", true},      {"a.obj", ".OBJ", true},
        {"a.png", ".obj", false},   {"a.png", ".jpg;.png", true}, {"a", ".obj", false},
        {"x.obj/a", ".obj", false}, {"a.obj.bak", ".obj", false}, {nullptr, ".obj", false},
        {"a.obj", nullptr, false},  {".obj", ".obj", false},      {"maps/.obj", ".obj", true},
        {"a.obj", "obj", true},     {"a.obj", ".obj;", true},     {"a.tar.gz", ".tar.gz", false},
        {"file.", ";.obj", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file != nullptr ? c.file : "(null)");
        EXPECT_EQ(IsFileExtension(c.file, c.ext), c.is);
    }
}

}  // namespace
