// A recording stand-in for Setup's Windows calls, for the host unit tests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "setup_os.h"

inline constexpr std::uint32_t ATTRIBUTES_FOLDER = 0x10;  // FILE_ATTRIBUTE_DIRECTORY
inline constexpr std::uint32_t ATTRIBUTES_FILE = 0x80;    // FILE_ATTRIBUTE_NORMAL

struct FakeOs {
    // What the calls answer.
    int messageBoxAnswer = MESSAGE_BOX_ANSWER_YES;
    bool ownPathReadable = true;
    std::u16string ownPath = u"C:\\Games\\Quorlen\\Setup.exe";
    std::map<std::u16string, std::uint32_t> attributes;  // paths that exist
    std::u16string desktop = u"C:\\Users\\Player\\Desktop";
    HResultCode coInitialize = 0, createShellLink = 0, setters = 0, queryPersistFile = 0, desktopFolder = 0,
                save = 0;

    // What the calls were given.
    std::string messageText, messageCaption;
    unsigned messageStyle = 0;
    std::string output;               // every write, in order
    std::vector<std::string> events;  // every call, in order, paths in UTF-8
};

// The one fake the calls use; reset before each test.
extern FakeOs fakeOs;
void ResetFakeOs();
// UTF-8 of a UTF-16 string, for readable expectations.
std::string Utf8(const std::u16string& text);
