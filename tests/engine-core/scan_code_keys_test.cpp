// The Windows build's key table: scan codes (keys by position) to raylib's
// keys, the same keys GLFW reports for those positions on Linux. Pure data,
// so it runs on the host.
#include "win32/scan_code_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "raylib.h"

using engine::platform::KeyFromScanCode;

namespace {

struct Position {
    unsigned int scanCode;
    bool extended;
    int key;
};

// Positions named after the US layout's labels.
const Position POSITIONS[] = {
    // The movement keys and the rest of the letters where they lie, whatever the layout prints on them.
    {0x11, false, KEY_W},
    {0x1E, false, KEY_A},
    {0x1F, false, KEY_S},
    {0x20, false, KEY_D},
    {0x10, false, KEY_Q},
    {0x2C, false, KEY_Z},
    {0x15, false, KEY_Y},
    {0x32, false, KEY_M},
    {0x19, false, KEY_P},
    {0x26, false, KEY_L},
    {0x02, false, KEY_ONE},
    {0x0B, false, KEY_ZERO},
    {0x27, false, KEY_SEMICOLON},
    {0x28, false, KEY_APOSTROPHE},
    {0x29, false, KEY_GRAVE},
    {0x2B, false, KEY_BACKSLASH},
    {0x33, false, KEY_COMMA},
    {0x35, false, KEY_SLASH},
    {0x39, false, KEY_SPACE},
    {0x01, false, KEY_ESCAPE},
    {0x1C, false, KEY_ENTER},
    {0x3B, false, KEY_F1},
    {0x44, false, KEY_F10},
    {0x57, false, KEY_F11},
    {0x58, false, KEY_F12},
    // Left and right, told apart by the extended flag or by their own codes.
    {0x1D, false, KEY_LEFT_CONTROL},
    {0x1D, true, KEY_RIGHT_CONTROL},
    {0x38, false, KEY_LEFT_ALT},
    {0x38, true, KEY_RIGHT_ALT},
    {0x2A, false, KEY_LEFT_SHIFT},
    {0x36, false, KEY_RIGHT_SHIFT},
    {0x5B, true, KEY_LEFT_SUPER},
    {0x5C, true, KEY_RIGHT_SUPER},
    // The arrows and their block are extended; the keypad keys on the same codes are not.
    {0x48, true, KEY_UP},
    {0x50, true, KEY_DOWN},
    {0x4B, true, KEY_LEFT},
    {0x4D, true, KEY_RIGHT},
    {0x47, true, KEY_HOME},
    {0x53, true, KEY_DELETE},
    {0x48, false, KEY_KP_8},
    {0x52, false, KEY_KP_0},
    {0x53, false, KEY_KP_DECIMAL},
    {0x1C, true, KEY_KP_ENTER},
    {0x35, true, KEY_KP_DIVIDE},
    {0x37, false, KEY_KP_MULTIPLY},
    {0x37, true, KEY_PRINT_SCREEN},
    {0x45, true, KEY_NUM_LOCK},
};

TEST(ScanCodeKeys, PositionsGiveTheirKeys) {
    for (const Position& p : POSITIONS) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "scan code 0x" << p.scanCode << (p.extended ? " extended" : ""));
        EXPECT_EQ(KeyFromScanCode(p.scanCode, p.extended), p.key);
    }
}

TEST(ScanCodeKeys, EveryLetterAndDigitHasExactlyOnePosition) {
    std::map<int, int> positions;
    for (unsigned int code = 0; code < 0x100; ++code)
        for (bool extended : {false, true}) {
            int key = KeyFromScanCode(code, extended);
            if (key != KEY_NULL) ++positions[key];
        }
    for (int key = KEY_A; key <= KEY_Z; ++key) EXPECT_EQ(positions[key], 1) << char(key);
    for (int key = KEY_ZERO; key <= KEY_NINE; ++key) EXPECT_EQ(positions[key], 1) << char(key);
    for (const auto& [key, count] : positions)
        EXPECT_EQ(count, 1) << "key " << key << " on several positions";
}

TEST(ScanCodeKeys, UnknownAndOutOfRangeCodesGiveNoKey) {
    const std::pair<unsigned int, bool> none[] = {{0x00, false}, {0x00, true},  {0x11, true},
                                                  {0x56, false}, {0x7F, false}, {0x80, false},
                                                  {0x91, false}, {0xFF, true},  {0x12345, false}};
    for (const auto& [code, extended] : none) EXPECT_EQ(KeyFromScanCode(code, extended), KEY_NULL) << code;
}

}  // namespace
