// Setup's Windows calls: Win32, COM and the shell.
#include <windows.h>

// The shell's headers need <windows.h> first.
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "setup_os.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide strings are UTF-16");
static_assert(MESSAGE_BOX_YES_NO == MB_YESNO && MESSAGE_BOX_ICON_INFORMATION == MB_ICONINFORMATION);
static_assert(MESSAGE_BOX_ANSWER_YES == IDYES && NO_FILE_ATTRIBUTES == INVALID_FILE_ATTRIBUTES);

static std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

int OsMessageBox(const char* text, const char* caption, unsigned style) {
    return MessageBoxA(nullptr, text, caption, style);
}

bool OsOwnPath(std::u16string& path) {
    // A path longer than MAX_PATH comes back cut short, so grow the buffer until
    // it fits, up to the longest path Windows has.
    const DWORD longestPath = 32768;
    for (DWORD size = MAX_PATH; size <= longestPath; size *= 2) {
        std::vector<wchar_t> buffer(size);
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) return false;
        if (length < size) {
            path.assign(buffer.begin(), buffer.begin() + length);
            return true;
        }
    }
    return false;
}

std::uint32_t OsFileAttributes(const std::u16string& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

void OsWrite(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void OsPause() {
    std::fflush(stdout);
    std::system("pause");
}

static IShellLinkW* ShellLinkOf(OsShellLink* link) {
    return reinterpret_cast<IShellLinkW*>(link);
}
static IPersistFile* PersistFileOf(OsPersistFile* file) {
    return reinterpret_cast<IPersistFile*>(file);
}

HResultCode OsCoInitialize() {
    return CoInitialize(nullptr);
}

void OsCoUninitialize() {
    CoUninitialize();
}

HResultCode OsCreateShellLink(OsShellLink** link) {
    IShellLinkW* shellLink = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&shellLink));
    *link = reinterpret_cast<OsShellLink*>(shellLink);
    return result;
}

HResultCode OsSetPath(OsShellLink* link, const std::u16string& path) {
    return ShellLinkOf(link)->SetPath(Wide(path).c_str());
}

HResultCode OsSetWorkingDirectory(OsShellLink* link, const std::u16string& folder) {
    return ShellLinkOf(link)->SetWorkingDirectory(Wide(folder).c_str());
}

HResultCode OsSetIconLocation(OsShellLink* link, const std::u16string& icon, int index) {
    return ShellLinkOf(link)->SetIconLocation(Wide(icon).c_str(), index);
}

HResultCode OsSetDescription(OsShellLink* link, const std::u16string& description) {
    return ShellLinkOf(link)->SetDescription(Wide(description).c_str());
}

HResultCode OsQueryPersistFile(OsShellLink* link, OsPersistFile** file) {
    IPersistFile* persistFile = nullptr;
    HRESULT result =
        ShellLinkOf(link)->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persistFile));
    *file = reinterpret_cast<OsPersistFile*>(persistFile);
    return result;
}

HResultCode OsDesktopFolder(std::u16string& folder) {
    wchar_t buffer[MAX_PATH] = {};
    HRESULT result = SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, buffer);
    if (SUCCEEDED(result)) folder.assign(buffer, buffer + wcslen(buffer));
    return result;
}

HResultCode OsSave(OsPersistFile* file, const std::u16string& path) {
    return PersistFileOf(file)->Save(Wide(path).c_str(), TRUE);
}

void OsRelease(OsPersistFile* file) {
    PersistFileOf(file)->Release();
}

void OsRelease(OsShellLink* link) {
    ShellLinkOf(link)->Release();
}
