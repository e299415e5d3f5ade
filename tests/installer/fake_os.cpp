#include "fake_os.h"

FakeOs fakeOs;

void ResetFakeOs() {
    fakeOs = FakeOs{};
}

std::string Utf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

static void Record(const std::string& event) {
    fakeOs.events.push_back(event);
}

int OsMessageBox(const char* text, const char* caption, unsigned style) {
    Record("MessageBox");
    fakeOs.messageText = text;
    fakeOs.messageCaption = caption;
    fakeOs.messageStyle = style;
    return fakeOs.messageBoxAnswer;
}

bool OsOwnPath(std::u16string& path) {
    Record("OwnPath");
    if (!fakeOs.ownPathReadable) return false;
    path = fakeOs.ownPath;
    return true;
}

std::uint32_t OsFileAttributes(const std::u16string& path) {
    Record("Attributes " + Utf8(path));
    auto found = fakeOs.attributes.find(path);
    return found == fakeOs.attributes.end() ? NO_FILE_ATTRIBUTES : found->second;
}

void OsWrite(std::string_view bytes) {
    Record("Write");
    fakeOs.output += bytes;
}

void OsPause() {
    Record("Pause");
}

// Distinct addresses stand for the two references.
static char shellLinkObject, persistFileObject;

HResultCode OsCoInitialize() {
    Record("CoInitialize");
    return fakeOs.coInitialize;
}

void OsCoUninitialize() {
    Record("CoUninitialize");
}

HResultCode OsCreateShellLink(OsShellLink** link) {
    Record("CreateShellLink");
    *link = fakeOs.createShellLink < 0 ? nullptr : reinterpret_cast<OsShellLink*>(&shellLinkObject);
    return fakeOs.createShellLink;
}

static HResultCode Setter(OsShellLink* link, const std::string& name, const std::u16string& value) {
    Record(name + (link == reinterpret_cast<OsShellLink*>(&shellLinkObject) ? " " : " (no link) ") +
           Utf8(value));
    return fakeOs.setters;
}

HResultCode OsSetPath(OsShellLink* link, const std::u16string& path) {
    return Setter(link, "SetPath", path);
}

HResultCode OsSetWorkingDirectory(OsShellLink* link, const std::u16string& folder) {
    return Setter(link, "SetWorkingDirectory", folder);
}

HResultCode OsSetIconLocation(OsShellLink* link, const std::u16string& icon, int index) {
    return Setter(link, "SetIconLocation", icon + u"," + std::u16string(1, char16_t(u'0' + index)));
}

HResultCode OsSetDescription(OsShellLink* link, const std::u16string& description) {
    return Setter(link, "SetDescription", description);
}

HResultCode OsQueryPersistFile(OsShellLink*, OsPersistFile** file) {
    Record("QueryPersistFile");
    *file = fakeOs.queryPersistFile < 0 ? nullptr : reinterpret_cast<OsPersistFile*>(&persistFileObject);
    return fakeOs.queryPersistFile;
}

HResultCode OsDesktopFolder(std::u16string& folder) {
    Record("DesktopFolder");
    if (fakeOs.desktopFolder >= 0) folder = fakeOs.desktop;
    return fakeOs.desktopFolder;
}

HResultCode OsSave(OsPersistFile* file, const std::u16string& path) {
    Record((file == reinterpret_cast<OsPersistFile*>(&persistFileObject) ? "Save " : "Save (no file) ") +
           Utf8(path));
    return fakeOs.save;
}

void OsRelease(OsPersistFile* file) {
    Record(file == reinterpret_cast<OsPersistFile*>(&persistFileObject) ? "Release PersistFile"
                                                                        : "Release (no file)");
}

void OsRelease(OsShellLink* link) {
    Record(link == reinterpret_cast<OsShellLink*>(&shellLinkObject) ? "Release ShellLink"
                                                                    : "Release (no link)");
}
