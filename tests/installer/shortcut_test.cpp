// The shortcut step against recording fakes: what is set, where it is saved,
// and what is released on every way out.
#include <gtest/gtest.h>

#include "fake_os.h"
#include "setup.h"

namespace {

const HResultCode FAILURE = static_cast<HResultCode>(0x80004005u);  // E_FAIL
const HResultCode ALREADY_INITIALISED = 1;                          // S_FALSE

const std::vector<std::string> SETTERS = {
    "SetPath C:\\Games\\Files\\Quorlen.exe",
    "SetWorkingDirectory C:\\Games\\Files",
    "SetIconLocation C:\\Games\\Files\\icon.ico,0",
    "SetDescription Quorlen",
};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::string> EVERY_STEP = Join({
    {"CoInitialize", "CreateShellLink"},
    SETTERS,
    {"QueryPersistFile", "DesktopFolder", "Save C:\\Users\\Player\\Desktop\\Quorlen.lnk",
     "Release PersistFile", "Release ShellLink", "CoUninitialize"},
});

struct ShortcutCase {
    const char* name;
    void (*arrange)(FakeOs&);
    bool saved;
    std::vector<std::string> events;
};

const ShortcutCase SHORTCUT_CASES[] = {
    {"Saved", [](FakeOs&) {}, true, EVERY_STEP},
    {"ComAlreadyInitialised", [](FakeOs& os) { os.coInitialize = ALREADY_INITIALISED; }, true, EVERY_STEP},
    {"SettersFailing", [](FakeOs& os) { os.setters = FAILURE; }, true, EVERY_STEP},
    {"CoInitializeFails", [](FakeOs& os) { os.coInitialize = FAILURE; }, false, {"CoInitialize"}},
    {"CoCreateInstanceFails",
     [](FakeOs& os) { os.createShellLink = FAILURE; },
     false,
     {"CoInitialize", "CreateShellLink", "CoUninitialize"}},
    {"QueryInterfaceFails", [](FakeOs& os) { os.queryPersistFile = FAILURE; }, false,
     Join({{"CoInitialize", "CreateShellLink"},
           SETTERS,
           {"QueryPersistFile", "Release ShellLink", "CoUninitialize"}})},
    {"DesktopFolderFails", [](FakeOs& os) { os.desktopFolder = FAILURE; }, false,
     Join({{"CoInitialize", "CreateShellLink"},
           SETTERS,
           {"QueryPersistFile", "DesktopFolder", "Release PersistFile", "Release ShellLink",
            "CoUninitialize"}})},
    {"SaveFails", [](FakeOs& os) { os.save = FAILURE; }, false, EVERY_STEP},
};

void PrintTo(const ShortcutCase& shortcutCase, std::ostream* out) {
    *out << shortcutCase.name;
}

class ShortcutStep : public testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutStep, SetsSavesAndReleasesInOrder) {
    ResetFakeOs();
    GetParam().arrange(fakeOs);
    bool saved = CreateDesktopShortcut(u"C:\\Games\\Files\\Quorlen.exe", u"C:\\Games\\Files\\icon.ico",
                                       u"C:\\Games\\Files");
    EXPECT_EQ(saved, GetParam().saved);
    EXPECT_EQ(fakeOs.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ShortcutStep, testing::ValuesIn(SHORTCUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
