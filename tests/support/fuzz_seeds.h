// For the seed writers of the fuzz targets: each writes a few valid inputs
// into the folder given as its one argument.
#ifndef QUORLEN_TESTS_FUZZ_SEEDS_H
#define QUORLEN_TESTS_FUZZ_SEEDS_H

#include <cstdio>
#include <cstdlib>
#include <string>

inline void WriteSeed(const char* dir, const std::string& name, const void* data, std::size_t size) {
    std::string path = std::string(dir) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(data, 1, size, file) == size;
    if (file && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

inline void WriteSeed(const char* dir, const std::string& name, const std::string& bytes) {
    WriteSeed(dir, name, bytes.data(), bytes.size());
}

#endif  // QUORLEN_TESTS_FUZZ_SEEDS_H
