// Screenshots of the window, read back with glReadPixels and written as PNG.
#include "screenshot.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_access.h"
#include "gfx.h"
#include "gl_api.h"
#include "raylib.h"
#include "trace.h"

// File-local copy of the writer, so that other files may include their own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::screenshot {

bool Save(const char* path) {
    if (path == nullptr || *path == '\0' || !core::HasContext()) {
        TraceLog(LOG_WARNING, "SCREENSHOT: [%s] No window to take it from", path != nullptr ? path : "");
        return false;
    }
    int width = GetRenderWidth(), height = GetRenderHeight();
    if (width < 1 || height < 1) return false;

    // The window's back buffer: front-buffer reads are unreliable, and after a
    // swap the back buffer's contents are undefined, so this runs before one.
    GLint readFramebuffer = 0, readBuffer = 0, packAlignment = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA, as raylib writes its screenshots; the window is opaque.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));

    // OpenGL's rows run bottom-up, PNG's top-down.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> row(stride);
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* top = pixels.data() + y * stride;
        unsigned char* bottom = pixels.data() + (height - 1 - y) * stride;
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    // Encoded in memory and saved whole: a full disk leaves no empty or cut-off
    // picture behind. A link at the name is replaced, never written through,
    // so no picture lands outside the folder it is named in.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), static_cast<int>(stride)) ==
            0 ||
        !files::SaveWhole(path, png, files::AtLink::Replace)) {
        TraceLog(LOG_WARNING, "SCREENSHOT: [%s] Failed to write", path);
        return false;
    }
    TraceLog(LOG_INFO, "SCREENSHOT: [%s] Saved", path);
    return true;
}

void SaveNumbered() {
    static int next = 0;
    char name[32];
    // A name is taken by anything that has it, a link too (even a dangling one).
    do {
        std::snprintf(name, sizeof name, "screenshot%03d.png", next++);
    } while (files::NameInUse(name));
    ENGINE_TRACE_TEXT("TakeScreenshot", name);
    if (!Save(name)) --next;  // nothing was written: the number is still free
}

}  // namespace engine::screenshot
