#include "canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

Canvas MakeCanvas(int width, int height, Rgba fill) {
    return Canvas{width, height, std::vector<Rgba>(size_t(width) * size_t(height), fill)};
}

Field MakeField(int width, int height, float fill) {
    return Field{width, height, std::vector<float>(size_t(width) * size_t(height), fill)};
}

float Clamp01(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

float SmoothStep(float edge0, float edge1, float value) {
    float t = Clamp01((value - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Rgba Mix(Rgba from, Rgba to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

void BlendPixel(Canvas& canvas, int x, int y, Rgba colour, float coverage) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    float sourceAlpha = colour.a * Clamp01(coverage);
    if (sourceAlpha <= 0.0f) return;
    Rgba& target = canvas.pixels[size_t(y) * size_t(canvas.width) + size_t(x)];
    float keep = target.a * (1.0f - sourceAlpha);
    float alpha = sourceAlpha + keep;
    target.r = (colour.r * sourceAlpha + target.r * keep) / alpha;
    target.g = (colour.g * sourceAlpha + target.g * keep) / alpha;
    target.b = (colour.b * sourceAlpha + target.b * keep) / alpha;
    target.a = alpha;
}

// Visits the pixels of a bounding box and blends colour at the coverage that
// the distance function gives (distance in pixels, negative inside).
template <typename DistanceFn>
static void FillByDistance(Canvas& canvas, float x0, float y0, float x1, float y1, Rgba colour,
                           DistanceFn distance) {
    int left = std::max(0, int(std::floor(x0)) - 1),
        right = std::min(canvas.width - 1, int(std::ceil(x1)) + 1);
    int top = std::max(0, int(std::floor(y0)) - 1),
        bottom = std::min(canvas.height - 1, int(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            BlendPixel(canvas, x, y, colour, 0.5f - distance(x + 0.5f, y + 0.5f));
}

void DrawSegment(Canvas& canvas, float ax, float ay, float bx, float by, float width, Rgba colour) {
    float half = width * 0.5f;
    float dx = bx - ax, dy = by - ay;
    float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
    FillByDistance(canvas, std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half,
                   std::max(ay, by) + half, colour, [&](float px, float py) {
                       float t = Clamp01(((px - ax) * dx + (py - ay) * dy) / lengthSquared);
                       return std::hypot(px - ax - t * dx, py - ay - t * dy) - half;
                   });
}

void DrawRing(Canvas& canvas, float cx, float cy, float radius, float width, Rgba colour) {
    float outer = radius + width * 0.5f;
    FillByDistance(canvas, cx - outer, cy - outer, cx + outer, cy + outer, colour, [&](float px, float py) {
        return std::fabs(std::hypot(px - cx, py - cy) - radius) - width * 0.5f;
    });
}

void DrawDisc(Canvas& canvas, float cx, float cy, float radius, Rgba colour) {
    FillByDistance(canvas, cx - radius, cy - radius, cx + radius, cy + radius, colour,
                   [&](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

static void BlurLine(float* values, int count, int stride, int radius, std::vector<float>& scratch) {
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i) scratch[size_t(i)] = values[size_t(i) * size_t(stride)];
    float sum = 0.0f;
    int window = 2 * radius + 1;
    auto sample = [&](int i) { return scratch[size_t(std::clamp(i, 0, count - 1))]; };
    for (int i = -radius; i <= radius; ++i) sum += sample(i);
    for (int i = 0; i < count; ++i) {
        values[size_t(i) * size_t(stride)] = sum / float(window);
        sum += sample(i + radius + 1) - sample(i - radius);
    }
}

void BlurField(Field& field, int radius, int passes) {
    std::vector<float> scratch;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < field.height; ++y)
            BlurLine(&field.values[size_t(y) * size_t(field.width)], field.width, 1, radius, scratch);
        for (int x = 0; x < field.width; ++x)
            BlurLine(&field.values[size_t(x)], field.height, field.width, radius, scratch);
    }
}

static void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    auto* begin = static_cast<unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

std::vector<unsigned char> EncodePng(const Canvas& canvas) {
    bool opaque = std::all_of(canvas.pixels.begin(), canvas.pixels.end(),
                              [](const Rgba& p) { return p.a >= 1.0f - 0.5f / 255.0f; });
    int channels = opaque ? 3 : 4;
    std::vector<unsigned char> raw;
    raw.reserve(canvas.pixels.size() * size_t(channels));
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(Clamp01(v) * 255.0f)); };
    for (const Rgba& p : canvas.pixels) {
        raw.push_back(byte(p.r));
        raw.push_back(byte(p.g));
        raw.push_back(byte(p.b));
        if (!opaque) raw.push_back(byte(p.a));
    }
    std::vector<unsigned char> png;
    stbi_write_png_to_func(AppendBytes, &png, canvas.width, canvas.height, channels, raw.data(),
                           canvas.width * channels);
    return png;
}
