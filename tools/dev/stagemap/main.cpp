// pelo-stagemap: draws the whole world of a record to a PNG and lists where
// the record differs from its summary row.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "number.h"
#include "packs/pack.h"
#include "stagemap.h"
#include "stages/catalogue.h"
#include "stages/summary.h"

namespace {

// The option list here is plain text kept by hand, so an option added to the chain in main has to
// be added to the usage line too.
const pelo::ToolHelp kTool = {
    "pelo-stagemap",
    "usage: pelo-stagemap --stage N | --bonus A|B | --title | --ending | --map FILE  -o OUT.png [--scale 1-4]\n",
    "Draws the whole world of a record, not only the view, as the game draws it:\n"
    "every object with its slot number, the start, the goal, the corner markers,\n"
    "the start view and all the view can reach, with rulers in the record's own\n"
    "coordinates. Lists objects too far away to draw and where the record differs\n"
    "from its summary row. --map FILE draws a stage map (.tmx or .tmj).\n"};

}  // namespace

// Walks the arguments once, then renders, writes and reports. When several options name a record,
// the last one wins: "--stage 3 --title" draws the title. A refused map file or a failed write
// returns 1.
int main(int argc, char** argv) {
    using namespace pelo;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AnswerHelp(kTool, args)) return 0;
    const StageRecord* record = nullptr;
    // Declared outside the loop because record points into it after --map, so it has to live until
    // the last use of record.
    std::optional<packs::StageMap> stageMap;
    std::string out;
    int scale = 1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--title") {
            record = &TitleRecord();
        } else if (a == "--ending") {
            record = &EndingRecord();
        } else if (a == "--stage" || a == "--bonus" || a == "-o" || a == "--scale" || a == "--map") {
            // The value is taken as it stands, even if it looks like an option: "-o --title" sets
            // the output name to "--title" and selects no record.
            if (i + 1 >= args.size()) return CommandLineError(kTool, "option " + a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--stage") {
                int n = 0;
                if (!ParseNumber(v, n)) return CommandLineError(kTool, "bad stage number: " + v);
                record = FindStage(n);
                if (!record) return CommandLineError(kTool, "stage " + v + " is not in the catalogue");
            } else if (a == "--bonus") {
                if (v != "A" && v != "B") return CommandLineError(kTool, "bad bonus stage (A or B): " + v);
                record = v == "A" ? &BonusStageA() : &BonusStageB();
            } else if (a == "--map") {
                try {
                    // A refused file arrives as an exception, and its own message is printed
                    // without the usage text, as the command line itself was well formed.
                    stageMap = packs::LoadStageFile(v);
                } catch (const packs::Refusal& refusal) { return std::cerr << refusal.what() << '\n', 1; }
                record = &stageMap->record;
            } else if (a == "-o") {
                out = v;
            } else if (!ParseNumber(v, scale) || scale < 1 || scale > 4) {
                // Only --scale gets this far down the chain. 1 and 4 pass, while 0, 5 and text
                // that is not a number end here.
                return CommandLineError(kTool, "bad scale (1 to 4): " + v);
            }
        } else {
            return CommandLineError(kTool, "unknown option: " + a);
        }
    }
    if (!record) return CommandLineError(kTool, "which record? give --stage, --bonus, --title or --ending");
    if (out.empty()) return CommandLineError(kTool, "no output file (-o)");

    const stagemap::Map map = stagemap::Render(*record, scale);
    if (!stagemap::WritePng(out, map.image)) {
        std::cerr << "pelo-stagemap: cannot write " << out << '\n';
        return 1;
    }
    std::cout << out << ": " << record->name << ", " << map.image.width << " x " << map.image.height << '\n';
    for (const std::string& note : map.notes) std::cout << "  note: " << note << '\n';
    // A map loaded from a file skips the comparison with the summary row. Differences are only
    // printed; they leave the exit status at 0.
    if (!stageMap)
        for (const std::string& d : CheckRecord(*record)) std::cout << "  differs: " << d << '\n';
    return 0;
}
