// pelo-kitgen OUTDIR: the kit for making stages in Tiled, written as a pack to
// start from: a picture of each kind of object the size the game draws it
// (tiles/), the tileset that gives each its class (tiles/pelloria.tsx), the
// Tiled project with the classes, their property types and the commands that
// play and check the open map, and a first stage with its manifest.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "packs/kinds.h"
#include "packs/pack.h"
#include "play/draw.h"
#include "play/sheets.h"
#include "png.h"
#include "text_file.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using packs::Kind;

const ToolHelp kTool = {"pelo-kitgen", "usage: pelo-kitgen OUTDIR\n",
                        "Writes the kit for making stages in Tiled into OUTDIR: the pictures of the\n"
                        "stage objects, their tileset, the Tiled project (classes, property types and\n"
                        "the commands \"Play in Pelloria\" and \"Check\") and a first stage to start from.\n"};

constexpr int kCell = 32;
constexpr uint32_t kClear = 0x00000000u;

// A 32 x 32 picture with an alpha plane: 0xAARRGGBB.
struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kCell * kCell, kClear);
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * kCell + x]; }
};

// A cell of a sheet, drawn where its mask is black (or everywhere without one).
Picture Cut(const PixelBuffer& image, int ix, int iy, const PixelBuffer* mask = nullptr, int mx = 0, int my = 0,
            bool mirrored = false) {
    Picture p;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const int sx = mirrored ? kCell - 1 - x : x;
            if (mask && (mask->At(mx + sx, my + y) & 0xFFFFFF) != 0) continue;
            p.At(x, y) = 0xFF000000u | (image.At(ix + sx, iy + y) & 0xFFFFFF);
        }
    return p;
}

// 3 x 5 letters to tell apart kinds that the game draws alike.
void Label(Picture& p, char letter) {
    static const std::pair<char, const char*> kFont[] = {
        {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"},
        {'F', "111100110100100"}, {'R', "110101110101101"}, {'S', "011100010001110"},
        {'X', "101101010101101"}, {'>', "100010001010100"}, {'<', "001010100010001"}};
    for (const auto& [c, bits] : kFont) {
        if (c != letter) continue;
        for (int y = -1; y <= 5; ++y)  // a dark box behind a white letter
            for (int x = -1; x <= 3; ++x) p.At(2 + x, 2 + y) = 0xFF201828u;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (bits[y * 3 + x] == '1') p.At(2 + x, 2 + y) = 0xFFFFFFFFu;
    }
}

Picture PictureOf(const packs::KitTile& tile, const Sheets& sh) {
    const packs::KindInfo& kind = packs::InfoOf(tile.kind);
    if (kind.table == packs::Table::Blocks && kind.kind != Kind::Block) {
        // Lifts as the game draws their slots: odd ones one way, even ones the other.
        const PixelBuffer& sheet = kind.slots.front() % 2 ? sh.sidewaysLift : sh.upDownLift;
        Picture p = Cut(sheet, 0, 0, &sheet, 0, kCell);
        const char labels[] = {0, 'F', 'R', 'S', 'B', 'X', 'X'};
        if (const char l = labels[static_cast<int>(kind.kind) - static_cast<int>(Kind::LiftAcross)]) Label(p, l);
        return p;
    }
    switch (tile.kind) {
        case Kind::Block: return Cut(sh.tiles, 0, 0);
        case Kind::Crate: return Cut(sh.tiles, 0, 160);
        case Kind::Spike: return Cut(sh.spike, 0, 0, &sh.spike, 0, kCell);
        case Kind::Spring: return Cut(sh.spring, 0, 0, &sh.spring, 0, kCell);
        case Kind::Ivy: return Cut(sh.ivy, 0, 0, &sh.ivy, 0, kCell);
        case Kind::Donut: return Cut(sh.donut, 0, 0, &sh.donut, 0, kCell);
        case Kind::Drink: return Cut(sh.drink, 0, 0, &sh.drink, 0, kCell);
        case Kind::Goal: return Cut(sh.goal, 0, 0, &sh.goal, kCell, 0);
        case Kind::WarpA:
        case Kind::WarpB:
        case Kind::WarpC: {
            Picture p = Cut(sh.warp, 0, 0);
            Label(p, static_cast<char>('A' + static_cast<int>(tile.kind) - static_cast<int>(Kind::WarpA)));
            return p;
        }
        case Kind::Start: {
            // Standing, as she does when a stage starts, facing the way the stage says.
            const Cell stand = *HeroCell(2, 3, 1);
            const bool left = tile.facing == "left";
            Picture p = Cut(sh.heroine, stand.x, stand.y, &sh.heroineMask, stand.x, stand.y, left);
            Label(p, left ? '<' : '>');
            return p;
        }
        default: break;
    }
    return {};
}

// The colour each class is outlined in, in the editor.
const char* ColourOf(Kind k) {
    switch (k) {
        case Kind::Block: return "#8a6a4a";
        case Kind::Spike: return "#e02020";
        case Kind::Goal: return "#f0c000";
        case Kind::Start: return "#20a0f0";
        case Kind::View: return "#ffffff";
        case Kind::Waypoint: return "#8080ff";
        case Kind::Donut: return "#f070b0";
        default: return "#60c060";
    }
}

std::string ObjectTypes() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
    for (const packs::KindInfo& k : packs::Kinds()) {
        xml += " <objecttype name=\"" + std::string(k.cls) + "\" color=\"" + ColourOf(k.kind) + "\"";
        if (k.kind != Kind::Start) {
            xml += "/>\n";
            continue;
        }
        xml +=
            ">\n  <property name=\"facing\" type=\"string\" propertytype=\"Facing\" default=\"right\"/>\n"
            " </objecttype>\n";
    }
    return xml + "</objecttypes>\n";
}

// The project: the classes come from objecttypes.xml (Tiled 1.9 and later take
// them in as classes), the enums are property types, and two commands run
// the game and the pack tool on the map open in the editor.
std::string Project() {
    return R"({
    "automappingRulesFile": "",
    "commands": [
        {
            "arguments": "--unproven --map %mapfile",
            "command": "pelo13c",
            "enabled": true,
            "name": "Play in Pelloria",
            "saveBeforeExecute": true,
            "shortcut": "F5",
            "showOutput": true,
            "workingDirectory": "%mappath"
        },
        {
            "arguments": "check %mapfile",
            "command": "pelo-pack",
            "enabled": true,
            "name": "Check",
            "saveBeforeExecute": true,
            "shortcut": "F6",
            "showOutput": true,
            "workingDirectory": "%mappath"
        }
    ],
    "extensionsPath": "extensions",
    "folders": [
        "."
    ],
    "objectTypesFile": "objecttypes.xml",
    "propertyTypes": [
        {
            "id": 1,
            "name": "Facing",
            "storageType": "string",
            "type": "enum",
            "values": [
                "right",
                "left"
            ],
            "valuesAsFlags": false
        },
        {
            "id": 2,
            "name": "Gradient",
            "storageType": "string",
            "type": "enum",
            "values": [
                "from-top",
                "from-bottom",
                "from-left"
            ],
            "valuesAsFlags": false
        },
        {
            "id": 3,
            "name": "Tiles",
            "storageType": "string",
            "type": "enum",
            "values": [
                "meadow",
                "brick",
                "ice",
                "stone",
                "candy"
            ],
            "valuesAsFlags": false
        }
    ]
}
)";
}

// A first stage: a frame of blocks painted on a tile layer, the view, the
// start, the goal on its pedestal and a donut.
packs::Map FirstStage() {
    constexpr int w = 20, h = 10;
    packs::Map map;
    map.tiledVersion = "1.8.2";
    map.width = w;
    map.height = h;
    map.tilesets.push_back(packs::KitTileset("tiles"));
    auto gid = [](Kind k) {
        uint32_t id = 1;
        for (const packs::KitTile& t : packs::KitTiles()) {
            if (t.kind == k) return id;
            ++id;
        }
        return 0u;
    };
    packs::Layer blocks;
    blocks.kind = packs::Layer::Kind::Tiles;
    blocks.id = 1;
    blocks.name = "blocks";
    blocks.width = w;
    blocks.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            blocks.cells.push_back(y == h - 1 || x == 0 || x == w - 1 || (y == 0 && x < 2) ? gid(Kind::Block) : 0);
    packs::Layer things;
    things.id = 2;
    things.name = "things";
    long long id = 1;
    auto put = [&](Kind k, int col, int row) {
        packs::Object o;
        o.id = id++;
        o.gid = gid(k);
        o.x = col * kCell;
        o.y = (row + 1) * kCell;  // a tile object stands on its bottom edge
        o.width = o.height = kCell;
        things.objects.push_back(o);
    };
    packs::Object view;
    view.id = id++;
    view.cls = "view";
    view.x = 0;
    view.y = 4;
    view.width = view.height = kPlayArea;
    things.objects.push_back(view);
    put(Kind::Start, 2, h - 2);
    put(Kind::Goal, w - 3, h - 2);
    put(Kind::Donut, w / 2, h - 3);
    map.layers = {blocks, things};
    map.nextLayerId = 3;
    map.nextObjectId = id;
    map.properties = {{"title", "string", {}, std::string("A new stage")},
                      {"reason", "string", {}, std::string("Say here what the stage asks of the player, and why.")},
                      {"gradient", "string", "Gradient", std::string("from-top")},
                      {"red", "string", {}, std::string("120 + k/2")},
                      {"green", "string", {}, std::string("170 + k/3")},
                      {"blue", "string", {}, std::string("255")}};
    return map;
}

bool Write(const fs::path& path, const std::string& text) {
    if (ReplaceTextFile(path.string(), text)) return true;
    std::cerr << "pelo-kitgen: cannot write " << path.string() << '\n';
    return false;
}

}  // namespace
}  // namespace pelo

int main(int argc, char** argv) {
    using namespace pelo;
    std::vector<std::string> args;
    if (const auto status = ReadOperands(kTool, argc, argv, 1, 1, "the kit's folder", args)) return *status;
    const fs::path out = args[0];
    std::error_code ec;
    fs::create_directories(out / "tiles", ec);
    const Sheets& sheets = GameSheets();
    for (const packs::KitTile& tile : packs::KitTiles()) {
        const Picture p = PictureOf(tile, sheets);
        if (!WritePng((out / "tiles" / tile.image).string(), kCell, kCell, p.pixels, PngChannels::Rgba)) {
            std::cerr << "pelo-kitgen: cannot write " << tile.image << '\n';
            return 1;
        }
    }
    const packs::Map first = FirstStage();
    const bool written = Write(out / "tiles" / "pelloria.tsx", packs::WriteTsx(packs::KitTileset("."))) &&
                         Write(out / "objecttypes.xml", ObjectTypes()) &&
                         Write(out / "pelloria.tiled-project", Project()) &&
                         Write(out / "stage.tmx", packs::WriteTmx(first)) && Write(out / "pack.json", R"({
  "title": "My stages",
  "author": "Your name",
  "licence": "CC-BY-4.0",
  "version": "0.1",
  "stages": ["stage.tmx"]
}
)");
    if (!written) return 1;
    // The first stage must be one the game takes.
    try {
        packs::LoadPack(out.string());
    } catch (const packs::Refusal& refusal) {
        std::cerr << "pelo-kitgen: the first stage is refused: " << refusal.what() << '\n';
        return 1;
    }
    return 0;
}
