// pelo-soak: plays every stage record with seeded random input and checks the
// game state after every frame. Exit status 1 when a check failed.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <string>

#include "soak.h"

namespace {

// The whole text must be the number: "12x" stops short of the end and is refused, as are an empty
// text, a leading space or a plus sign. A refused text may still have changed value, so callers
// must test the result first.
template <class T>
bool Number(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
    pelo::soak::Options o;
    o.replayDir = PELO_REPLAY_DIR;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Empty when the option comes last, which every option that needs a value then refuses.
        const std::string v = i + 1 < argc ? argv[i + 1] : "";
        bool ok = true;
        if (a == "--quiet") {
            quiet = true;
            // Takes no value, so this skips the extra step at the loop's foot.
            continue;
        } else if (a == "--frames") {
            ok = Number(v, o.frames) && o.frames >= 0;
        } else if (a == "--seed") {
            ok = Number(v, o.seed);
        } else if (a == "--episode") {  // MIN-MAX frames on one record
            const auto dash = v.find('-');
            ok = dash != std::string::npos && Number(v.substr(0, dash), o.minEpisode) &&
                 Number(v.substr(dash + 1), o.maxEpisode) && o.minEpisode >= 1 && o.minEpisode <= o.maxEpisode;
        } else if (a == "--records") {  // title,1,...,22,80,81,A,B,ending
            o.records.clear();
            // The bound includes v.size() so that a trailing comma yields an empty key, refused
            // below: "1," gives "1", then "" from position 2.
            for (size_t from = 0; from <= v.size();) {
                const size_t comma = std::min(v.find(',', from), v.size());
                o.records.push_back(v.substr(from, comma - from));
                from = comma + 1;
            }
            for (const std::string& key : o.records) {
                int n = 0;
                const bool stage = Number(key, n) && ((n >= 1 && n <= 22) || n == 80 || n == 81);
                ok = ok && (stage || key == "title" || key == "ending" || key == "A" || key == "B");
            }
        } else if (a == "--replays") {
            o.replayDir = v;
            ok = !v.empty();
        } else if (a == "--dump-at") {
            // Run compares this with its frame count after adding the frame just played, so 1 is
            // the first that can match.
            long frame = 0;
            ok = Number(v, frame) && frame >= 1;
            o.dumpAt = frame;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "pelo-soak: bad option " << a << (v.empty() ? "" : " " + v) << '\n'
                      << "usage: pelo-soak [--frames N] [--seed S] [--episode MIN-MAX] [--records LIST] [--replays "
                         "DIR]\n                 [--dump-at FRAME] [--quiet]\n";
            // Status 2 keeps a bad command line apart from a failed check.
            return 2;
        }
        ++i;
    }
    // Progress goes to standard error, leaving standard output to the dump or the report.
    const pelo::soak::Report report = pelo::soak::Run(o, quiet ? nullptr : &std::cerr);
    if (o.dumpAt) {
        std::cout << report.dump << '\n';
        return 0;
    }
    std::cout << pelo::soak::Format(report, o);
    return report.faults == 0 ? 0 : 1;
}
