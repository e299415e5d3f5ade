// Writes icon.ico for the Windows package: the logo's red "Q" on its dark ink,
// as 32-bit images of several sizes in one icon file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba INK{24, 20, 36, 1};
constexpr Rgba RED_TOP{255, 96, 88, 1};
constexpr Rgba RED_BOTTOM{150, 10, 26, 1};
constexpr int SIZES[] = {16, 32, 48, 256};
constexpr int SUBSAMPLES = 4;  // per axis, for smooth edges

float Clamp01(float x) {
    return std::min(1.0f, std::max(0.0f, x));
}

bool InRoundedSquare(float u, float v, float radius) {
    float dx = std::max(std::fabs(u - 0.5f) - (0.5f - radius), 0.0f);
    float dy = std::max(std::fabs(v - 0.5f) - (0.5f - radius), 0.0f);
    return dx * dx + dy * dy <= radius * radius;
}

bool NearSegment(float u, float v, float ax, float ay, float bx, float by, float halfWidth) {
    float dx = bx - ax, dy = by - ay;
    float t = Clamp01(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy));
    float px = ax + t * dx - u, py = ay + t * dy - v;
    return px * px + py * py <= halfWidth * halfWidth;
}

// The colour at (u, v) of the unit square, v downwards.
Rgba Sample(float u, float v) {
    if (!InRoundedSquare(u, v, 0.2f)) return Rgba{0, 0, 0, 0};
    float du = u - 0.5f, dv = v - 0.46f;
    float distance = std::sqrt(du * du + dv * dv);
    bool ring = distance <= 0.32f && distance >= 0.2f;
    bool tail = NearSegment(u, v, 0.6f, 0.62f, 0.8f, 0.84f, 0.06f);
    if (!ring && !tail) return INK;
    float t = Clamp01((v - 0.14f) / 0.72f);
    return Rgba{RED_TOP.r + (RED_BOTTOM.r - RED_TOP.r) * t, RED_TOP.g + (RED_BOTTOM.g - RED_TOP.g) * t,
                RED_TOP.b + (RED_BOTTOM.b - RED_TOP.b) * t, 1};
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// One icon image: a BITMAPINFOHEADER, the BGRA pixels bottom-up, then the
// 1-bit transparency mask (set where the pixel is fully transparent).
std::vector<std::uint8_t> IconImage(int size) {
    std::vector<std::uint8_t> pixels, mask;
    int maskStride = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> maskRow(maskStride, 0);
        for (int x = 0; x < size; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < SUBSAMPLES; ++sy)
                for (int sx = 0; sx < SUBSAMPLES; ++sx) {
                    Rgba c =
                        Sample((x + (sx + 0.5f) / SUBSAMPLES) / size, (y + (sy + 0.5f) / SUBSAMPLES) / size);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            float alpha = sum.a / (SUBSAMPLES * SUBSAMPLES);
            auto channel = [&](float premultiplied) {
                return std::uint8_t(sum.a > 0 ? std::lround(std::min(255.0f, premultiplied / sum.a)) : 0);
            };
            pixels.push_back(channel(sum.b));
            pixels.push_back(channel(sum.g));
            pixels.push_back(channel(sum.r));
            pixels.push_back(std::uint8_t(std::lround(alpha * 255)));
            if (alpha == 0) maskRow[x / 8] |= 0x80 >> (x % 8);
        }
        mask.insert(mask.end(), maskRow.begin(), maskRow.end());
    }
    std::vector<std::uint8_t> image;
    Put32(image, 40);        // header size
    Put32(image, size);      // width
    Put32(image, size * 2);  // height of pixels and mask together
    Put16(image, 1);         // planes
    Put16(image, 32);        // bits per pixel
    Put32(image, 0);         // uncompressed
    Put32(image, unsigned(pixels.size() + mask.size()));
    for (int i = 0; i < 4; ++i) Put32(image, 0);  // resolution and palette: unused
    image.insert(image.end(), pixels.begin(), pixels.end());
    image.insert(image.end(), mask.begin(), mask.end());
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
        return 2;
    }
    constexpr unsigned COUNT = sizeof SIZES / sizeof SIZES[0];
    std::vector<std::vector<std::uint8_t>> images;
    for (int size : SIZES) images.push_back(IconImage(size));

    std::vector<std::uint8_t> file;
    Put16(file, 0);  // reserved
    Put16(file, 1);  // an icon
    Put16(file, COUNT);
    unsigned offset = 6 + 16 * COUNT;
    for (unsigned i = 0; i < COUNT; ++i) {
        file.push_back(std::uint8_t(SIZES[i] % 256));  // 256 is written as 0
        file.push_back(std::uint8_t(SIZES[i] % 256));
        file.push_back(0);  // no palette
        file.push_back(0);
        Put16(file, 1);   // planes
        Put16(file, 32);  // bits per pixel
        Put32(file, unsigned(images[i].size()));
        Put32(file, offset);
        offset += unsigned(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());

    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    written = std::fclose(out) == 0 && written;
    if (!written) {
        std::fprintf(stderr, "%s: write failed\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
