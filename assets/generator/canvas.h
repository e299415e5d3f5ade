// A floating-point RGBA picture with the few drawing operations the demo
// pictures need, and its PNG encoding.
#ifndef QUORLEN_ASSETS_CANVAS_H
#define QUORLEN_ASSETS_CANVAS_H

#include <vector>

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
    float r, g, b, a;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

// One float per pixel: a coverage mask or a signed distance field.
struct Field {
    int width = 0;
    int height = 0;
    std::vector<float> values;
};

Canvas MakeCanvas(int width, int height, Rgba fill);
Field MakeField(int width, int height, float fill);

inline Rgba Rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
Rgba Mix(Rgba from, Rgba to, float amount);
float Clamp01(float value);
float SmoothStep(float edge0, float edge1, float value);

// Source-over blend of colour at the given coverage (0..1) into one pixel;
// pixels outside the canvas are ignored.
void BlendPixel(Canvas& canvas, int x, int y, Rgba colour, float coverage);

// Anti-aliased shapes, coverage from the distance to the shape's edge.
void DrawSegment(Canvas& canvas, float ax, float ay, float bx, float by, float width, Rgba colour);
void DrawRing(Canvas& canvas, float cx, float cy, float radius, float width, Rgba colour);
void DrawDisc(Canvas& canvas, float cx, float cy, float radius, Rgba colour);

// Box blur, repeated passes approach a Gaussian.
void BlurField(Field& field, int radius, int passes);

// PNG bytes: RGB when every pixel is opaque, RGBA otherwise.
std::vector<unsigned char> EncodePng(const Canvas& canvas);

#endif  // QUORLEN_ASSETS_CANVAS_H
