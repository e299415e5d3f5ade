// The desktop shortcut, through the shell-link object over COM.
#include "setup.h"
#include "setup_os.h"

static bool Failed(HResultCode result) {
    return result < 0;
}

bool CreateDesktopShortcut(const std::u16string& target, const std::u16string& icon,
                           const std::u16string& workingDirectory) {
    // Any success code continues, "already initialised" included: each one is
    // balanced by the CoUninitialize below.
    if (Failed(OsCoInitialize())) return false;

    bool saved = false;
    OsShellLink* link = nullptr;
    if (!Failed(OsCreateShellLink(&link))) {
        // The setters' results decide nothing; only the save does.
        OsSetPath(link, target);
        OsSetWorkingDirectory(link, workingDirectory);
        OsSetIconLocation(link, icon, 0);
        OsSetDescription(link, u"Quorlen");

        OsPersistFile* file = nullptr;
        if (!Failed(OsQueryPersistFile(link, &file))) {
            std::u16string desktop;
            if (!Failed(OsDesktopFolder(desktop))) saved = !Failed(OsSave(file, desktop + u"\\Quorlen.lnk"));
            OsRelease(file);
        }
        OsRelease(link);
    }
    OsCoUninitialize();
    return saved;
}
