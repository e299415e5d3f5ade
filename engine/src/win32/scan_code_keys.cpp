/*
 * Turns a keyboard scan code and its extended flag into a raylib key code, by position on the
 * keyboard and not by the letter the layout prints. Two tables indexed by scan code, one for plain
 * and one for extended keys, are built entirely at compile time, so a lookup is a bounds check and
 * an array read with no setup call and no changing state. Codes without an entry give KEY_NULL,
 * which the window procedure's key handling drops.
 */
#include "scan_code_keys.h"

#include "raylib.h"

namespace engine::platform {
namespace {

// Both the size of each table and the bound that KeyFromScanCode checks, so the two can't drift
// apart.
constexpr unsigned int CODES = 0x80;  // set-1 make codes; 0x80 and up are releases

// One table per state of the extended flag, since the same scan code can name two keys: 0x1D is
// left Control when plain and right Control when extended.
struct KeyTables {
    // The empty initialisers zero every slot, and zero is KEY_NULL, so a code that MakeTables
    // leaves out reads as no key.
    int plain[CODES] = {};
    int extended[CODES] = {};
};

// Keys on consecutive scan codes from `first` on.
template <unsigned int N>
constexpr void PutRow(int (&table)[CODES], unsigned int first, const int (&keys)[N]) {
    // Nothing checks first + N against CODES at run time, but TABLES is a constant expression, so
    // a row running past the end fails to compile.
    for (unsigned int i = 0; i < N; ++i) table[first + i] = keys[i];
}

// Scan code set 1, as Windows reports it in key messages.
constexpr KeyTables MakeTables() {
    // Starts with every slot at KEY_NULL; the lines below fill in only the codes that have a key.
    KeyTables t;
    t.plain[0x01] = KEY_ESCAPE;
    const int digits[] = {KEY_ONE, KEY_TWO,   KEY_THREE, KEY_FOUR, KEY_FIVE,
                          KEY_SIX, KEY_SEVEN, KEY_EIGHT, KEY_NINE, KEY_ZERO};
    // Ten keys fill 0x02 to 0x0B. Zero comes last because its key sits to the right of nine.
    PutRow(t.plain, 0x02, digits);
    t.plain[0x0C] = KEY_MINUS;
    t.plain[0x0D] = KEY_EQUAL;
    t.plain[0x0E] = KEY_BACKSPACE;
    t.plain[0x0F] = KEY_TAB;
    const int top[] = {KEY_Q, KEY_W, KEY_E, KEY_R, KEY_T, KEY_Y, KEY_U, KEY_I, KEY_O, KEY_P};
    // Fills 0x10 to 0x19. The names are those of the US layout: on a French keyboard the key
    // printed A sits at 0x10 and still gives KEY_Q.
    PutRow(t.plain, 0x10, top);
    t.plain[0x1A] = KEY_LEFT_BRACKET;
    t.plain[0x1B] = KEY_RIGHT_BRACKET;
    t.plain[0x1C] = KEY_ENTER;
    t.plain[0x1D] = KEY_LEFT_CONTROL;
    const int home[] = {KEY_A, KEY_S, KEY_D, KEY_F, KEY_G, KEY_H, KEY_J, KEY_K, KEY_L};
    // Nine keys fill 0x1E to 0x26, ending just before the semicolon at 0x27.
    PutRow(t.plain, 0x1E, home);
    t.plain[0x27] = KEY_SEMICOLON;
    t.plain[0x28] = KEY_APOSTROPHE;
    t.plain[0x29] = KEY_GRAVE;
    t.plain[0x2A] = KEY_LEFT_SHIFT;
    t.plain[0x2B] = KEY_BACKSLASH;
    const int bottom[] = {KEY_Z, KEY_X, KEY_C, KEY_V, KEY_B, KEY_N, KEY_M};
    // Seven keys fill 0x2C to 0x32, ending just before the comma at 0x33.
    PutRow(t.plain, 0x2C, bottom);
    t.plain[0x33] = KEY_COMMA;
    t.plain[0x34] = KEY_PERIOD;
    t.plain[0x35] = KEY_SLASH;
    t.plain[0x36] = KEY_RIGHT_SHIFT;
    t.plain[0x37] = KEY_KP_MULTIPLY;
    t.plain[0x38] = KEY_LEFT_ALT;
    t.plain[0x39] = KEY_SPACE;
    t.plain[0x3A] = KEY_CAPS_LOCK;
    // F1 to F10 are consecutive both in scan codes (0x3B to 0x44) and in raylib's key codes, so
    // adding i to each works: i = 4 puts KEY_F5 at 0x3F. F11 and F12 don't follow on in scan codes
    // and are set separately below.
    for (unsigned int i = 0; i < 10; ++i) t.plain[0x3B + i] = KEY_F1 + static_cast<int>(i);
    // Windows reports Pause as plain 0x45 and Num Lock as extended 0x45. KeyFromMessage settles
    // both by virtual key before it gets here.
    t.plain[0x45] = KEY_PAUSE;
    t.plain[0x46] = KEY_SCROLL_LOCK;
    // The keypad, whatever Num Lock makes of it.
    const int keypad[] = {KEY_KP_7,   KEY_KP_8, KEY_KP_9, KEY_KP_SUBTRACT, KEY_KP_4, KEY_KP_5,      KEY_KP_6,
                          KEY_KP_ADD, KEY_KP_1, KEY_KP_2, KEY_KP_3,        KEY_KP_0, KEY_KP_DECIMAL};
    // Thirteen keys fill 0x47 to 0x53, row by row from the top, with subtract and add at the ends
    // of the first two rows. The order must match the codes: 0x4A is subtract and 0x4E is add.
    PutRow(t.plain, 0x47, keypad);
    t.plain[0x57] = KEY_F11;
    t.plain[0x58] = KEY_F12;

    // From here on come the extended keys, many of them twins of a plain key with the same code,
    // such as the two Enter keys at 0x1C.
    t.extended[0x1C] = KEY_KP_ENTER;
    t.extended[0x1D] = KEY_RIGHT_CONTROL;
    t.extended[0x35] = KEY_KP_DIVIDE;
    t.extended[0x37] = KEY_PRINT_SCREEN;
    t.extended[0x38] = KEY_RIGHT_ALT;
    t.extended[0x45] = KEY_NUM_LOCK;
    // The navigation keys share their codes with the keypad: 0x47 is Home when extended and keypad
    // 7 when plain. Losing the flag would turn the arrows into keypad digits.
    t.extended[0x47] = KEY_HOME;
    t.extended[0x48] = KEY_UP;
    t.extended[0x49] = KEY_PAGE_UP;
    t.extended[0x4B] = KEY_LEFT;
    t.extended[0x4D] = KEY_RIGHT;
    t.extended[0x4F] = KEY_END;
    t.extended[0x50] = KEY_DOWN;
    t.extended[0x51] = KEY_PAGE_DOWN;
    t.extended[0x52] = KEY_INSERT;
    t.extended[0x53] = KEY_DELETE;
    t.extended[0x5B] = KEY_LEFT_SUPER;
    t.extended[0x5C] = KEY_RIGHT_SUPER;
    t.extended[0x5D] = KEY_KB_MENU;
    return t;
}

// Being constexpr, this forces MakeTables to run in the compiler, so the tables are ready before
// any code runs.
constexpr KeyTables TABLES = MakeTables();

}  // namespace

// The caller passes the code without its release bit and gives the extended flag separately.
// KeyFromMessage takes both from the message's lParam, or from the virtual key when the message
// has no scan code.
int KeyFromScanCode(unsigned int scanCode, bool extended) {
    // KeyFromMessage masks its code to 8 bits, so values from 0x80 to 0xFF can arrive and would
    // read past the tables. The type is unsigned, so no lower check is needed.
    if (scanCode >= CODES) return KEY_NULL;
    return extended ? TABLES.extended[scanCode] : TABLES.plain[scanCode];
}

}  // namespace engine::platform
