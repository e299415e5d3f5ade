// Mesa unloads its driver when the window closes, and LeakSanitizer then
// cannot name the module of the driver's own (suppressed) leaks. Tests that
// draw keep the driver loaded so that the suppressions apply.
#ifndef QUORLEN_TESTS_KEEP_DRIVER_LOADED_H
#define QUORLEN_TESTS_KEEP_DRIVER_LOADED_H

#include <dlfcn.h>

inline void KeepGraphicsDriverLoaded() {
    dlopen(MESA_DRIVER, RTLD_NOW | RTLD_NODELETE);
}

#endif  // QUORLEN_TESTS_KEEP_DRIVER_LOADED_H
