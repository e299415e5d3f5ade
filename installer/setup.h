// Setup: the Windows installer. Asks for acceptance of the license agreement and
// creates a desktop shortcut to the game that lies in the Files folder next to it.
#pragma once

#include <string>

// The whole run; returns the exit code: 0 when the shortcut was saved, 1 otherwise.
int RunSetup();

// Shows the agreement in a yes/no box; true only when the user answered Yes.
bool ShowLicenseAgreement();
extern const char* const LICENSE_AGREEMENT_TEXT;

// Saves "Quorlen.lnk" on the current user's desktop; true when the file was saved.
bool CreateDesktopShortcut(const std::u16string& target, const std::u16string& icon,
                           const std::u16string& workingDirectory);

// The own path up to its last backslash or slash; the whole path when it has none.
std::u16string InstallerFolder(const std::u16string& ownPath);
// One byte per UTF-16 code unit, its low 8 bits: only plain ASCII prints faithfully.
std::string NarrowPerCodeUnit(const std::u16string& path);
