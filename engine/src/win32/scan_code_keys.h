// raylib's key for a key's physical position on Windows: the scan code of a
// key message (bits 16-23 of its lParam) and its extended-key flag (bit 24).
// Keys go by where they are, not by what the layout prints on them, as GLFW
// reports them on Linux: W, A, S and D are the same four keys on an AZERTY
// keyboard as on a QWERTY one.
#ifndef ENGINE_WIN32_SCAN_CODE_KEYS_H
#define ENGINE_WIN32_SCAN_CODE_KEYS_H

namespace engine::platform {

// KEY_NULL for a position raylib names no key for.
int KeyFromScanCode(unsigned int scanCode, bool extended);

}  // namespace engine::platform

#endif  // ENGINE_WIN32_SCAN_CODE_KEYS_H
