// Setup's console dialogue: banner, agreement, the checks for the game's files,
// the shortcut, and one message and exit code per outcome.
#include "setup.h"

#include "setup_os.h"

const char* const LICENSE_AGREEMENT_TEXT =
    "QUORLEN - END-USER LICENSE AGREEMENT\n"
    "Please read the following terms before you install Quorlen.\n"
    "\n"
    "1. License. You are granted a personal, non-exclusive license\n"
    "to install Quorlen on computers that you own or control and to\n"
    "play it for your own private, non-commercial entertainment.\n"
    "The game remains the property of its authors.\n"
    "\n"
    "2. Restrictions. You may not sell, rent, lend or sublicense\n"
    "Quorlen, distribute modified copies of it, or remove its\n"
    "copyright notices. You may not use the game or its content\n"
    "for any unlawful purpose.\n"
    "\n"
    "3. No warranty. Quorlen is provided \"as is\", without warranty\n"
    "of any kind. The authors are not liable for any damage or loss\n"
    "of data arising from the installation or use of the game.\n"
    "You install and play it at your own risk.\n"
    "\n"
    "Do you accept the terms of this agreement?\n"
    "Click Yes to install Quorlen, or No to cancel the installation.";

static const char* const LICENSE_CAPTION = "Quorlen - License Agreement";

bool ShowLicenseAgreement() {
    return OsMessageBox(LICENSE_AGREEMENT_TEXT, LICENSE_CAPTION,
                        MESSAGE_BOX_YES_NO | MESSAGE_BOX_ICON_INFORMATION) == MESSAGE_BOX_ANSWER_YES;
}

std::u16string InstallerFolder(const std::u16string& ownPath) {
    size_t separator = ownPath.find_last_of(u"\\/");
    return separator == std::u16string::npos ? ownPath : ownPath.substr(0, separator);
}

std::string NarrowPerCodeUnit(const std::u16string& path) {
    std::string narrow(path.size(), '\0');
    for (size_t i = 0; i < path.size(); i++) narrow[i] = static_cast<char>(path[i] & 0xFF);
    return narrow;
}

static bool Exists(const std::u16string& path) {
    return OsFileAttributes(path) != NO_FILE_ATTRIBUTES;
}

// Every outcome ends here, so the console window stays open until a key is pressed.
static int Finish(int exitCode) {
    OsPause();
    return exitCode;
}

int RunSetup() {
    OsWrite("=====================================\n");
    OsWrite("           QUORLEN - SETUP\n");
    OsWrite("=====================================\n\n");

    if (!ShowLicenseAgreement()) {
        OsWrite("Installation cancelled.\n");
        OsWrite("You must accept the license agreement to install Quorlen.\n\n");
        return Finish(1);
    }

    // An own path that cannot be read whole names no folder at all; it fails the
    // folder test below instead of pointing at some other folder's Files.
    std::u16string ownPath;
    bool ownPathRead = OsOwnPath(ownPath);
    std::u16string filesFolder = InstallerFolder(ownPath) + u"\\Files";
    std::u16string executable = filesFolder + u"\\Quorlen.exe";
    std::u16string icon = filesFolder + u"\\icon.ico";

    if (!ownPathRead || !Exists(filesFolder)) {
        OsWrite("ERROR: The \"Files\" folder was not found next to Setup.exe.\n");
        OsWrite("Expected folder: ");
        OsWrite(NarrowPerCodeUnit(filesFolder));
        OsWrite("\n\n");
        return Finish(1);
    }
    if (!Exists(executable)) {
        OsWrite("ERROR: Quorlen.exe was not found inside the Files folder.\n");
        OsWrite("Make sure Quorlen.exe is located at:\n");
        OsWrite(NarrowPerCodeUnit(executable));
        OsWrite("\n\n");
        return Finish(1);
    }

    OsWrite("License accepted. Installing...\n\n");
    if (!CreateDesktopShortcut(executable, icon, filesFolder)) {
        OsWrite("ERROR: Could not create the desktop shortcut.\n\n");
        return Finish(1);
    }
    OsWrite("Success! A shortcut to Quorlen has been created on your Desktop.\n\n");
    return Finish(0);
}
