// Seed corpus of the model loader's fuzz target: inputs are an OBJ file, a
// NUL, then the MTL file it names.
#include "fuzz_seeds.h"
#include "model_fixture.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    WriteSeed(argv[1], "mixed", MixedFuzzInput());
    WriteSeed(argv[1], "box", BoxObj(-1, -1, -1, 1, 1, 1, 0));
    WriteSeed(argv[1], "two_boxes",
              "usemtl a\n" + BoxObj(0, 0, 0, 1, 1, 1, 0) + "usemtl b\n" + BoxObj(2, 0, 0, 3, 1, 1, 8) +
                  std::string(1, '\0') + "newmtl a\nKd 0.5 0.5 0.5\nnewmtl b\nKd 0 1 0\nd 0.5\n");
    return 0;
}
