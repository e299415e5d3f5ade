// libFuzzer entry for PNG decoding: any input is refused, or decodes to the
// picture its header claims.
#include <cstdint>
#include <cstdlib>

#include "png_check.h"
#include "raylib.h"

// Decodes arbitrary bytes as a PNG and aborts if a picture comes out whose width x height x
// channels differs from what DecodedBytes reads in the same bytes. Input that gives no picture
// passes, whatever its header claims.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetTraceLogLevel(LOG_NONE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Image image = LoadImageFromMemory(".png", data, int(size));
    if (image.data) {
        const int channels = image.format == PIXELFORMAT_UNCOMPRESSED_GRAYSCALE    ? 1
                             : image.format == PIXELFORMAT_UNCOMPRESSED_GRAY_ALPHA ? 2
                             : image.format == PIXELFORMAT_UNCOMPRESSED_R8G8B8     ? 3
                                                                                   : 4;
        // The cast comes first so that the whole product is computed in 64 bits.
        if (std::uint64_t(image.width) * image.height * channels != engine::png::DecodedBytes(data, size))
            std::abort();
    }
    UnloadImage(image);
    return 0;
}
