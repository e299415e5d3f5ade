// Screenshots of the window's frame, written as PNG.
#ifndef ENGINE_SCREENSHOT_H
#define ENGINE_SCREENSHOT_H

namespace engine::screenshot {

// Writes the pixels drawn so far in the window's current frame to `path`;
// false (and a warning) without a window or when the file can't be written.
bool Save(const char* path);
// F12 (taken when the next frame is complete, before it is presented):
// "screenshot000.png", "screenshot001.png", ... in the working directory,
// the next number whose file does not exist yet. A failed write leaves no
// file (a warning says so) and keeps its number for the next press.
void SaveNumbered();

}  // namespace engine::screenshot

#endif  // ENGINE_SCREENSHOT_H
