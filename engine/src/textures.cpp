// Images (decoding, screen capture, export) and textures (upload, drawing),
// plus the colour helpers that drawing code uses with them.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "file_access.h"
#include "gl_api.h"
#include "png_check.h"
#include "raylib.h"
#include "rlgl.h"
#include "rlgl_internal.h"
#include "trace.h"

// Larger images than this are refused before decoding: a few header bytes must
// not make the game allocate gigabytes.
#define MAX_IMAGE_DIMENSION int(engine::png::MAX_SIDE)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG  // the only format the game's pictures come in
#define STBI_MAX_DIMENSIONS MAX_IMAGE_DIMENSION
// Every block the decoder takes counts against the budget of its decode.
#define STBI_MALLOC(bytes) engine::png::Allocate(bytes)
#define STBI_REALLOC(block, bytes) engine::png::Reallocate(block, bytes)
#define STBI_FREE(block) engine::png::Release(block)
#include "stb_image.h"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#ifdef _WIN32
#define STBIW_WINDOWS_UTF8  // names are UTF-8, opened as wide paths
#endif
#include "stb_image_write.h"
#pragma GCC diagnostic pop

using engine::rl::Vertex;

namespace {

bool ExtensionIs(const char* fileName, std::initializer_list<const char*> extensions) {
    const char* dot = strrchr(fileName, '.');
    if (!dot) return false;
    for (const char* ext : extensions) {
        if (strlen(dot) != strlen(ext)) continue;
        bool same = true;
        for (size_t i = 0; dot[i] && same; i++) same = tolower((unsigned char)dot[i]) == ext[i];
        if (same) return true;
    }
    return false;
}

int BytesPerPixel(int format) {
    switch (format) {
        case PIXELFORMAT_UNCOMPRESSED_GRAYSCALE:
            return 1;
        case PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA:
            return 2;
        case PIXELFORMAT_UNCOMPRESSED_R8G8B8:
            return 3;
        case PIXELFORMAT_UNCOMPRESSED_R8G8B8A8:
            return 4;
        default:
            return 0;
    }
}

void TexturedQuad(const Texture2D& texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                  Color tint) {
    if (texture.id == 0 || texture.width <= 0 || texture.height <= 0) return;
    bool flipX = source.width < 0, flipY = source.height < 0;
    if (flipX) source.width = -source.width;
    if (flipY) source.height = -source.height;
    float u0 = source.x / texture.width, u1 = (source.x + source.width) / texture.width;
    float v0 = source.y / texture.height, v1 = (source.y + source.height) / texture.height;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);

    float s = sinf(rotation * DEG2RAD), c = cosf(rotation * DEG2RAD);
    auto corner = [&](float dx, float dy, float u, float v) {
        dx -= origin.x, dy -= origin.y;
        return Vertex{dest.x + dx * c - dy * s, dest.y + dx * s + dy * c, 0, u, v, tint};
    };
    Vertex a = corner(0, 0, u0, v0), b = corner(0, dest.height, u0, v1);
    Vertex cc = corner(dest.width, dest.height, u1, v1), d = corner(dest.width, 0, u1, v0);
    const Vertex v[6] = {a, b, cc, a, cc, d};
    engine::rl::Emit(engine::rl::TRIANGLES, texture.id, v, 6);
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------- images

Image LoadImageFromMemory(const char* fileType, const unsigned char* fileData, int dataSize) {
    Image image{};
    if (!fileType || !ExtensionIs(fileType, {".png"})) {
        TraceLog(LOG_WARNING, "IMAGE: Data format not supported");
        return image;
    }
    if (!fileData || dataSize <= 0) {
        TraceLog(LOG_WARNING, "IMAGE: Failed to load image data: no data");
        return image;
    }
    // The header says what decoding may cost; the decoder's allocations are
    // held to that, whatever path through the file it takes.
    static_assert(engine::png::MAX_DECODED_BYTES < INT_MAX / 2, "stb_image counts bytes in int");
    engine::png::Layout png;
    std::string error;
    if (!engine::png::Inspect(fileData, (size_t)dataSize, &png, &error)) {
        TraceLog(LOG_WARNING, "IMAGE: Failed to load image data: %s", error.c_str());
        return image;
    }
    std::vector<unsigned char> cleaned;
    if (png.emptyImageDataChunks > 0) {
        cleaned = engine::png::WithoutEmptyImageData(fileData, (size_t)dataSize);
        fileData = cleaned.data();
        dataSize = (int)cleaned.size();
    }
    int width = 0, height = 0, channels = 0;
    image.data = engine::png::DecodeWithin(
        engine::png::DecodeBudget(png),
        [&] { return stbi_load_from_memory(fileData, dataSize, &width, &height, &channels, 0); }, &error);
    if (!image.data) {
        TraceLog(LOG_WARNING, "IMAGE: Failed to load image data: %s",
                 error.empty() ? stbi_failure_reason() : error.c_str());
        return image;
    }
    static const int FORMATS[] = {0, PIXELFORMAT_UNCOMPRESSED_GRAYSCALE, PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA,
                                  PIXELFORMAT_UNCOMPRESSED_R8G8B8, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    image.width = width;
    image.height = height;
    image.mipmaps = 1;
    image.format = FORMATS[channels];
    return image;
}

Image LoadImage(const char* fileName) {
    Image image{};
    if (!fileName) return image;
    std::vector<unsigned char> data;
    if (!engine::files::ReadRegular(fileName, engine::files::MAX_IMAGE_BYTES, "IMAGE", data)) return image;
    image = LoadImageFromMemory(strrchr(fileName, '.') ? strrchr(fileName, '.') : "", data.data(),
                                (int)data.size());
    if (image.data)
        TraceLog(LOG_INFO, "IMAGE: [%s] Data loaded successfully (%ix%i)", fileName, image.width,
                 image.height);
    else
        TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to load data", fileName);
    return image;
}

Image LoadImageFromScreen(void) {
    Image image{};
    if (!engine::rl::Ready()) return image;
    engine::rl::Flush();
    int width = engine::rl::FramebufferWidth(), height = engine::rl::FramebufferHeight();
    if (width <= 0 || height <= 0) return image;
    unsigned char* pixels = static_cast<unsigned char*>(malloc((size_t)width * height * 4));
    if (pixels == nullptr) return image;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    // GL rows run bottom-up; images top-down. The window is opaque.
    size_t row = (size_t)width * 4;
    std::vector<unsigned char> swap(row);
    for (int y = 0; y < height / 2; y++) {
        unsigned char *top = pixels + y * row, *bottom = pixels + (height - 1 - y) * row;
        memcpy(swap.data(), top, row);
        memcpy(top, bottom, row);
        memcpy(bottom, swap.data(), row);
    }
    for (size_t i = 3; i < row * height; i += 4) pixels[i] = 255;
    image = {pixels, width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    return image;
}

// A size of zero is kept as asked, with a (pixel-less) block of data of its own,
// as raylib gives it; such an image is not valid.
Image GenImageColor(int width, int height, Color color) {
    if (width < 0 || height < 0 || width > MAX_IMAGE_DIMENSION || height > MAX_IMAGE_DIMENSION)
        return Image{};
    size_t count = (size_t)width * height;
    Color* pixels = static_cast<Color*>(malloc(count > 0 ? count * sizeof(Color) : 1));
    if (pixels == nullptr) return Image{};
    for (size_t i = 0; i < count; i++) pixels[i] = color;
    return Image{pixels, width, height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
}

bool IsImageValid(Image image) {
    return image.data && image.width > 0 && image.height > 0 && image.format > 0 && image.mipmaps > 0;
}

void UnloadImage(Image image) {
    free(image.data);
}

bool ExportImage(Image image, const char* fileName) {
    ENGINE_TRACE_TEXT("ExportImage", fileName ? fileName : "",
                      {static_cast<float>(image.width), static_cast<float>(image.height)});
    int channels = BytesPerPixel(image.format);
    bool ok = false;
    if (IsImageValid(image) && channels > 0 && fileName) {
        int w = image.width, h = image.height;
        if (ExtensionIs(fileName, {".png"}))
            ok = stbi_write_png(fileName, w, h, channels, image.data, w * channels);
        else if (ExtensionIs(fileName, {".bmp"}))
            ok = stbi_write_bmp(fileName, w, h, channels, image.data);
        else if (ExtensionIs(fileName, {".tga"}))
            ok = stbi_write_tga(fileName, w, h, channels, image.data);
        else if (ExtensionIs(fileName, {".jpg", ".jpeg"}))
            ok = stbi_write_jpg(fileName, w, h, channels, image.data, 90);
    }
    if (ok)
        TraceLog(LOG_INFO, "FILEIO: [%s] Image exported successfully", fileName);
    else
        TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to export image", fileName ? fileName : "");
    return ok;
}

Color GetImageColor(Image image, int x, int y) {
    int bytes = BytesPerPixel(image.format);
    if (!IsImageValid(image) || bytes == 0 || x < 0 || y < 0 || x >= image.width || y >= image.height) {
        TraceLog(LOG_WARNING, "IMAGE: Requested image pixel (%i, %i) out of bounds", x, y);
        return Color{0, 0, 0, 0};
    }
    const unsigned char* p =
        static_cast<const unsigned char*>(image.data) + ((size_t)y * image.width + x) * bytes;
    switch (bytes) {
        case 1:
            return Color{p[0], p[0], p[0], 255};
        case 2:
            return Color{p[0], p[0], p[0], p[1]};
        case 3:
            return Color{p[0], p[1], p[2], 255};
        default:
            return Color{p[0], p[1], p[2], p[3]};
    }
}

// ---------------------------------------------------------------- textures

Texture2D LoadTextureFromImage(Image image) {
    Texture2D texture{};
    if (!IsImageValid(image)) {
        TraceLog(LOG_WARNING, "TEXTURE: Failed to load texture: image has no data");
        return texture;
    }
    texture.id = engine::rl::UploadTexture(image.data, image.width, image.height, image.format);
    if (texture.id == 0) {
        TraceLog(LOG_WARNING, "TEXTURE: Failed to load texture");
        return texture;
    }
    texture.width = image.width;
    texture.height = image.height;
    texture.mipmaps = 1;
    texture.format = image.format;
    TraceLog(LOG_INFO, "TEXTURE: [ID %u] Texture loaded successfully (%ix%i)", texture.id, texture.width,
             texture.height);
    return texture;
}

Texture2D LoadTexture(const char* fileName) {
    Image image = LoadImage(fileName);
    if (!image.data) return Texture2D{};
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

bool IsTextureValid(Texture2D texture) {
    return texture.id > 0 && texture.width > 0 && texture.height > 0;
}

void UnloadTexture(Texture2D texture) {
    if (texture.id == 0 || !engine::rl::Ready()) return;
    engine::rl::Flush();  // the batch may still hold quads with it
    rlUnloadTexture(texture.id);
}

void SetTextureFilter(Texture2D texture, int filter) {
    if (texture.id == 0 || !engine::rl::Ready()) return;
    GLint mode = filter == TEXTURE_FILTER_POINT ? GL_NEAREST : GL_LINEAR;
    GLint previousUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(previousUnit);
}

void DrawTexture(Texture2D texture, int posX, int posY, Color tint) {
    ENGINE_TRACE("DrawTexture",
                 {(float)texture.id, (float)texture.width, (float)texture.height, (float)posX, (float)posY},
                 tint);
    float w = texture.width, h = texture.height;
    TexturedQuad(texture, {0, 0, w, h}, {(float)posX, (float)posY, w, h}, {0, 0}, 0, tint);
}

void DrawTextureV(Texture2D texture, Vector2 position, Color tint) {
    ENGINE_TRACE("DrawTextureV",
                 {(float)texture.id, (float)texture.width, (float)texture.height, position.x, position.y},
                 tint);
    float w = texture.width, h = texture.height;
    TexturedQuad(texture, {0, 0, w, h}, {position.x, position.y, w, h}, {0, 0}, 0, tint);
}

void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint) {
    ENGINE_TRACE("DrawTextureEx",
                 {(float)texture.id, (float)texture.width, (float)texture.height, position.x, position.y,
                  rotation, scale},
                 tint);
    float w = texture.width, h = texture.height;
    TexturedQuad(texture, {0, 0, w, h}, {position.x, position.y, w * scale, h * scale}, {0, 0}, rotation,
                 tint);
}

void DrawTextureRec(Texture2D texture, Rectangle source, Vector2 position, Color tint) {
    ENGINE_TRACE("DrawTextureRec",
                 {(float)texture.id, (float)texture.width, (float)texture.height, source.x, source.y,
                  source.width, source.height, position.x, position.y},
                 tint);
    TexturedQuad(texture, source, {position.x, position.y, fabsf(source.width), fabsf(source.height)}, {0, 0},
                 0, tint);
}

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                    Color tint) {
    ENGINE_TRACE(
        "DrawTexturePro",
        {(float)texture.id, (float)texture.width, (float)texture.height, source.x, source.y, source.width,
         source.height, dest.x, dest.y, dest.width, dest.height, origin.x, origin.y, rotation},
        tint);
    TexturedQuad(texture, source, dest, origin, rotation, tint);
}

// ---------------------------------------------------------------- colours

Color ColorAlpha(Color color, float alpha) {
    if (!(alpha > 0.0f)) alpha = 0.0f;  // NaN counts as 0
    if (alpha > 1.0f) alpha = 1.0f;
    color.a = (unsigned char)(255.0f * alpha);
    return color;
}

Color Fade(Color color, float alpha) {
    return ColorAlpha(color, alpha);
}

}  // extern "C"
