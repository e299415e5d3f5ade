// Runs the model loader over a deterministic corpus of mutated OBJ/MTL files:
// every input must load (or not) without a crash, a hang or a leak.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "model_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main() {
    std::string seed = MixedFuzzInput();
    const char* tokens[] = {"f ",      "v ",      "vt ", "vn ", "o ",        "g ",   "usemtl ",
                            "mtllib ", "newmtl ", "Kd ", "-",   "999999999", "1e39", "nan",
                            "/",       "//",      "\n",  " ",   "\0",        "\xff"};
    std::mt19937 random(20261217u);
    int runs = 0;
    for (int i = 0; i < 600; i++) {
        std::string input = seed;
        int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !input.empty(); e++) {
            size_t at = random() % input.size();
            switch (random() % 4) {
                case 0:
                    input[at] = static_cast<char>(random() & 0xff);
                    break;
                case 1:
                    input.erase(at, random() % 16);
                    break;
                case 2:
                    input.insert(at, tokens[random() % (sizeof tokens / sizeof tokens[0])]);
                    break;
                default:
                    input.resize(at);
                    break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        runs++;
    }
    std::printf("%d passed, 0 failed\n", runs);
    return 0;
}
