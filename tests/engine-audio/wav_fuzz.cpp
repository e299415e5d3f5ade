// libFuzzer entry for the WAV reader: any input is either refused or decodes
// exactly its frames, within its bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto source = engine::wav::MemorySource(data, size);
    engine::wav::Info info;
    std::string error;
    if (!engine::wav::Parse(source, &info, &error)) return 0;
    if (info.dataOffset + std::uint64_t(info.frameCount) * info.blockAlign > size) std::abort();
    std::vector<float> out(4096 * info.channels);
    for (std::uint32_t first = 0; first < info.frameCount; first += 4096)
        if (engine::wav::Decode(source, info, first, 4096, out.data()) == 0) std::abort();
    return 0;
}
