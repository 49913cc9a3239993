// pelo-pack: stage packs made in Tiled. "check" reads a pack or single maps
// as the game will and says what it would refuse; "export" writes any stage
// of the game as a map to start from or to compare with.
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "packs/pack.h"
#include "packs/pack_stages.h"
#include "stages/catalogue.h"
#include "text_file.h"

namespace {

const pelo::ToolHelp kTool = {
    "pelo-pack", "usage: pelo-pack check DIR|MAP... | export --stage N|--bonus A|B FILE\n",
    "Checks stage packs and stage maps made in Tiled, and writes the game's own stages as maps.\n"
    "\n"
    "  --stage N      with export: the game's stage N (1-22, 80, 81)\n"
    "  --bonus A|B    with export: bonus stage A or B\n"
    "\n"
    "check reads each pack folder (its manifest, pack.json, and every map it names)\n"
    "or single map (.tmx or .tmj) as the game reads it, and says what it would\n"
    "refuse, one line each; the exit status is 1 if it would refuse any.\n"
    "export writes the stage as a map, .tmx or .tmj by FILE's name.\n"};

using namespace pelo;

// Goes through every target even after a failure, so one run reports them all. The status turns to
// 1 at the first failure and is never set back.
int Check(const std::vector<std::string>& targets) {
    int status = 0;
    for (const std::string& target : targets) {
        std::error_code ec;
        // The error_code form does not throw; a path that cannot be examined counts as missing.
        if (!std::filesystem::exists(target, ec)) {
            std::cerr << target << ": no such file or folder\n";
            status = 1;
            continue;
        }
        try {
            // A folder is loaded as a pack, anything else as a single map. The loaders report a
            // refusal by throwing, which ends this target only.
            if (std::filesystem::is_directory(target, ec)) {
                const packs::Pack pack = packs::LoadPack(target);
                std::cout << target << ": \"" << pack.manifest.title << "\" " << pack.manifest.version << " by "
                          << pack.manifest.author << ", " << pack.stages.size() << " stages\n";
                // The manifest's map names and the loaded stages are matched by index: maps[i] is
                // the file of stages[i]. Printed numbers start at 1.
                for (size_t i = 0; i < pack.stages.size(); ++i)
                    std::cout << "  " << i + 1 << " " << pack.manifest.maps[i] << ": " << pack.stages[i].record.name
                              << '\n';
            } else {
                const packs::StageMap stage = packs::LoadStageFile(target);
                std::cout << target << ": " << stage.record.name << '\n';
            }
            // What a recorded run of it names with --maps-hash.
            std::cout << "  maps' hash: " << packs::LoadPackForPlay(target)->Hash() << '\n';
        } catch (const packs::Refusal& refusal) {
            std::cerr << refusal.what() << '\n';
            status = 1;
        }
    }
    return status;
}

// Finds the stage, turns it into map text, then writes the file. Each branch either sets record or
// returns, so it is not null when it is dereferenced.
int Export(const std::vector<std::string>& args) {
    if (args.size() != 3) return CommandLineError(kTool, "export takes --stage N or --bonus A|B, and a file");
    const StageRecord* record = nullptr;
    if (args[0] == "--stage") {
        int n = 0;
        // Builds the number digit by digit, with -1 for bad input: "80" goes 0, 8, 80, while "8x"
        // ends at -1. The limit of 1000 is tested before each multiplication, so four digits are
        // the most that pass and a fifth gives -1.
        for (char c : args[1]) n = std::isdigit(static_cast<unsigned char>(c)) && n < 1000 ? n * 10 + (c - '0') : -1;
        // Empty text leaves n at 0, so it is tested apart; otherwise it would be looked up as
        // stage 0.
        record = args[1].empty() || n < 0 ? nullptr : FindStage(n);
        if (!record) return CommandLineError(kTool, "the game has no stage " + args[1]);
    } else if (args[0] == "--bonus") {
        if (args[1] != "A" && args[1] != "B") return CommandLineError(kTool, "bad bonus stage (A or B): " + args[1]);
        record = args[1] == "A" ? &BonusStageA() : &BonusStageB();
    } else {
        return CommandLineError(kTool, "export takes --stage N or --bonus A|B, not " + args[0]);
    }
    const std::string& file = args[2];
    std::string text;
    try {
        // The file name goes along because its ending chooses .tmx or .tmj. The text is complete
        // before the file is touched, so a refused name or stage leaves an existing file as it
        // was.
        text = packs::MapFileText(packs::MapFromStage(*record), file);
    } catch (const packs::Refusal& refusal) { return CommandLineError(kTool, refusal.what()); }
    if (!ReplaceTextFile(file, text)) {
        std::cerr << "pelo-pack: cannot write " << file << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

// Help is answered first, then the command word is judged, then its operands. Each command gets
// only the arguments after its own name.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AnswerHelp(kTool, args)) return 0;
    if (args.empty()) return CommandLineError(kTool, "give a command: check or export");
    if (LooksLikeOption(args[0])) return CommandLineError(kTool, "unknown option: " + args[0]);
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "check") {
        // All operands are looked at before any is read, so a mistyped option stops the run before
        // it prints results for the targets ahead of it.
        for (const std::string& a : rest)
            if (LooksLikeOption(a)) return CommandLineError(kTool, "unknown option: " + a);
        if (rest.empty()) return CommandLineError(kTool, "check needs a pack folder or a map");
        return Check(rest);
    }
    // Export gets its arguments unchecked, since its first one is meant to be an option.
    if (args[0] == "export") return Export(rest);
    return CommandLineError(kTool, "unknown command: " + args[0]);
}
