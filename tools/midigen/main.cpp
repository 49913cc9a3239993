// pelo-midigen OUT.mid: writes the game's background song.
#include <cstdio>
#include <exception>

#include "song.h"

// The song is built before the output is opened, so an exception while building it leaves an
// existing file untouched.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelo-midigen OUT.mid\n");
        return 2;
    }
    try {
        const std::vector<uint8_t> song = pelo::midigen::SongFile();
        std::FILE* f = std::fopen(argv[1], "wb");
        // fclose is checked too, since buffered bytes may fail to reach the disk only then.
        if (f == nullptr || std::fwrite(song.data(), 1, song.size(), f) != song.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "pelo-midigen: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelo-midigen: %s\n", e.what());
        return 1;
    }
    return 0;
}
