// Mesa unloads its driver when the window closes, and LeakSanitizer then
// cannot name the module of the driver's own (suppressed) leaks. Tests that
// draw keep the driver loaded so that the suppressions apply.
#ifndef TESTS_ENGINE_GFX_KEEP_DRIVER_LOADED_H
#define TESTS_ENGINE_GFX_KEEP_DRIVER_LOADED_H

#include <dlfcn.h>

inline void KeepGraphicsDriverLoaded() {
    dlopen(MESA_DRIVER, RTLD_NOW | RTLD_NODELETE);
}

#endif  // TESTS_ENGINE_GFX_KEEP_DRIVER_LOADED_H
