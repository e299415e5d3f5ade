// The Windows calls Setup makes, one thin function each, in portable types so that
// the installer's flow also builds on the host. Setup.exe links the Win32/COM
// versions (setup_os_windows.cpp); the host unit tests link recording fakes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A COM HRESULT: negative means failure.
using HResultCode = std::int32_t;

// Values of <winuser.h> and <fileapi.h> that the flow needs.
inline constexpr unsigned MESSAGE_BOX_YES_NO = 0x4;               // MB_YESNO
inline constexpr unsigned MESSAGE_BOX_ICON_INFORMATION = 0x40;    // MB_ICONINFORMATION
inline constexpr int MESSAGE_BOX_ANSWER_YES = 6;                  // IDYES
inline constexpr std::uint32_t NO_FILE_ATTRIBUTES = 0xFFFFFFFFu;  // INVALID_FILE_ATTRIBUTES

// MessageBoxA with no owner window; returns the button pressed.
int OsMessageBox(const char* text, const char* caption, unsigned style);
// The full path of the running program (GetModuleFileNameW, no module handle);
// false when it could not be read whole.
bool OsOwnPath(std::u16string& path);
// GetFileAttributesW.
std::uint32_t OsFileAttributes(const std::u16string& path);
// Bytes to standard output, as they are.
void OsWrite(std::string_view bytes);
// The command processor's "pause"; what was written before shows first.
void OsPause();

// COM and the shell-link object. The two references are opaque here: an
// IShellLinkW and an IPersistFile of the same object under Windows.
struct OsShellLink;
struct OsPersistFile;
HResultCode OsCoInitialize();  // reserved argument null
void OsCoUninitialize();
// CoCreateInstance of CLSID_ShellLink, no outer object, CLSCTX_INPROC_SERVER, IID_IShellLinkW.
HResultCode OsCreateShellLink(OsShellLink** link);
HResultCode OsSetPath(OsShellLink* link, const std::u16string& path);
HResultCode OsSetWorkingDirectory(OsShellLink* link, const std::u16string& folder);
HResultCode OsSetIconLocation(OsShellLink* link, const std::u16string& icon, int index);
HResultCode OsSetDescription(OsShellLink* link, const std::u16string& description);
// QueryInterface for IID_IPersistFile.
HResultCode OsQueryPersistFile(OsShellLink* link, OsPersistFile** file);
// SHGetFolderPathW for CSIDL_DESKTOPDIRECTORY of the current user, SHGFP_TYPE_CURRENT.
HResultCode OsDesktopFolder(std::u16string& folder);
// IPersistFile::Save with the remember flag set.
HResultCode OsSave(OsPersistFile* file, const std::u16string& path);
void OsRelease(OsPersistFile* file);
void OsRelease(OsShellLink* link);
