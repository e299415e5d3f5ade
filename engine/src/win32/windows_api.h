// <windows.h> for the engine's Win32 files. Windows declares CloseWindow,
// ShowCursor and Rectangle, which raylib.h declares differently, and turns
// LoadImage, DrawText, DrawTextEx and PlaySound into macros. A file that needs
// both includes raylib.h first and then this header, which hides the clashing
// Windows declarations (the engine never calls them) and drops the macros.
#ifndef ENGINE_WIN32_WINDOWS_API_H
#define ENGINE_WIN32_WINDOWS_API_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// Wide-character Windows calls throughout.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#define CloseWindow Win32CloseWindowUnused
#define ShowCursor Win32ShowCursorUnused
#define Rectangle Win32RectangleUnused
#include <windows.h>
#undef CloseWindow
#undef ShowCursor
#undef Rectangle

#undef LoadImage
#undef DrawText
#undef DrawTextEx
#undef PlaySound

#endif  // ENGINE_WIN32_WINDOWS_API_H
