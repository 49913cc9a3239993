// pelo-stagemap: --stage N | --bonus A|B | --title | --ending  -o out.png  [--scale S]
// Draws the whole world of a record to a PNG and lists where the record
// differs from its summary row.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "stagemap.h"
#include "stages/catalogue.h"
#include "stages/summary.h"

namespace {

// Returns the exit status for a bad command line, so main can return the call directly; a failed
// image write gives 1 instead.
int Usage(const std::string& error) {
    std::cerr << "pelo-stagemap: " << error << '\n'
              << "usage: pelo-stagemap --stage N | --bonus A|B | --title | --ending -o OUT.png [--scale 1-4]\n";
    return 2;
}

// Succeeds only if the number takes up the whole text: "12x" stops at the x and is refused, as are
// a leading "+", a space or a value too big for int. After a false return, value may still have
// changed ("12x" leaves 12 in it), so don't use it then.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pelo;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const StageRecord* record = nullptr;
    std::string out;
    int scale = 1;
    // Counts by index because an option with a value consumes the next argument through ++i.
    // Repeated options overwrite one another, so "--stage 3 --title" draws the title.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--title") {
            record = &TitleRecord();
        } else if (a == "--ending") {
            record = &EndingRecord();
        } else if (a == "--stage" || a == "--bonus" || a == "-o" || a == "--scale") {
            // The value is taken as it stands, even if it looks like an option: "-o --title" names
            // the output "--title".
            if (!hasValue) return Usage("option " + a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--stage") {
                int n = 0;
                if (!ParseInt(v, n)) return Usage("bad stage number: " + v);
                record = FindStage(n);
                if (!record) return Usage("stage " + v + " is not in the catalogue");
            } else if (a == "--bonus") {
                if (v != "A" && v != "B") return Usage("bad bonus stage (A or B): " + v);
                record = v == "A" ? &BonusStageA() : &BonusStageB();
            } else if (a == "-o") {
                // Only --scale gets this far. ParseInt must run first, as the range tests read the
                // scale it stores.
                out = v;
            } else if (!ParseInt(v, scale) || scale < 1 || scale > 4) {
                return Usage("bad scale: " + v);
            }
        } else {
            return Usage("unknown option: " + a);
        }
    }
    if (!record) return Usage("which record? give --stage, --bonus, --title or --ending");
    if (out.empty()) return Usage("no output file (-o)");

    const stagemap::Map map = stagemap::Render(*record, scale);
    if (!stagemap::WritePng(out, map.image)) {
        std::cerr << "pelo-stagemap: cannot write " << out << '\n';
        return 1;
    }
    std::cout << out << ": " << record->name << ", " << map.image.width << " x " << map.image.height << '\n';
    for (const std::string& note : map.notes) std::cout << "  note: " << note << '\n';
    // Differences are only reported; the exit status stays 0.
    for (const std::string& d : CheckRecord(*record)) std::cout << "  differs: " << d << '\n';
    return 0;
}
