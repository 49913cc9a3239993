// Maps, tilesets and manifests from strangers: each fault is refused in one
// line that names the file (and the layer and object where there is one), and
// every form of layer data Tiled writes reads as the same stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>
#include <zstd.h>

#include "packs/pack.h"
#include "support/file_kinds.h"
#include "support/stage_maps.h"

namespace pelo::packs {
namespace {

namespace fs = std::filesystem;
using test::NoFiles;
using test::TempFolder;
using test::WriteText;

// A 12 by 10 world: a floor, a block in the top-left cell, the start at its
// left end (an object of class start) and the goal at its right end.
std::vector<uint32_t> CellGids(bool topLeftBlock = true) {
    std::vector<uint32_t> gids;
    // Row by row from the top, 120 values in all. Gid 1 is the kit's tile 0, the block, because
    // the tileset's firstgid is 1. Leaving out the top-left block gives the map that fails for
    // want of a corner block.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 12; ++col) gids.push_back(row == 9 || (row == 0 && col == 0 && topLeftBlock) ? 1 : 0);
    return gids;
}

// Numbers joined by commas serve both as a CSV layer and as the inside of a JSON array, so both
// fixtures share this text. With the corner block it begins with "1,", which the case of the tile
// without a class relies on to change cell 0,0.
std::string Cells(bool topLeftBlock = true) {
    std::string csv;
    for (uint32_t gid : CellGids(topLeftBlock)) {
        if (!csv.empty()) csv += ',';
        csv += std::to_string(gid);
    }
    return csv + "\n";
}

std::string Fixture(const std::string& data = "<data encoding=\"csv\">\n" + Cells() + "</data>") {
    // Tests edit this text through Replaced, so its attribute order and spacing are part of what
    // they depend on; reformatting it breaks their patterns. Start and goal have their top edge at
    // y 256 and are 32 high, so they stand exactly on the floor row, which begins at 9 * 32 = 288.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="12" height="10" tilewidth="32" tileheight="32" infinite="0" nextlayerid="3" nextobjectid="9">
 <properties><property name="title" value="fixture"/></properties>
 <tileset firstgid="1" name="kit" tilewidth="32" tileheight="32" tilecount="4" columns="0">
  <tile id="0" type="block"/>
  <tile id="1" type="spike"/>
  <tile id="2" type="start"><properties><property name="facing" value="left"/></properties></tile>
  <tile id="3" class="warp-a"/>
 </tileset>
 <layer id="1" name="ground" width="12" height="10">
  )" + data +
           R"(
 </layer>
 <objectgroup id="2" name="things">
  <object id="1" type="start" x="32" y="256" width="32" height="32"/>
  <object id="2" type="goal" x="320" y="256" width="32" height="32"/>
 </objectgroup>
</map>
)";
}

// Makes objects with consecutive ids that all lie on the same spot. The default place, 96,160,
// touches neither the start, the goal nor the floor, so only the fault under test is reported.
std::string Objects(int first, int count, const std::string& cls, int x = 96, int y = 160) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "<object id=\"" + std::to_string(first + i) + "\" type=\"" + cls + "\" x=\"" + std::to_string(x) +
               "\" y=\"" + std::to_string(y) + "\" width=\"32\" height=\"32\"/>\n";
    return out;
}

// The same world in JSON.
std::string JsonFixture(const std::string& layerData = "\"data\": [" + Cells() + "]") {
    // The start names its class with "class" and the goal with "type", so both spellings are read
    // in one map. The parameter is the layer's whole data member rather than its value alone,
    // which lets a test add "encoding" and "compression" beside it.
    return R"({"type": "map", "version": "1.10", "orientation": "orthogonal", "renderorder": "right-down",
 "width": 12, "height": 10, "tilewidth": 32, "tileheight": 32, "infinite": false,
 "tilesets": [{"firstgid": 1, "name": "kit", "tilewidth": 32, "tileheight": 32, "tilecount": 1, "columns": 0,
               "tiles": [{"id": 0, "type": "block"}]}],
 "layers": [
  {"type": "tilelayer", "id": 1, "name": "ground", "width": 12, "height": 10, )" +
           layerData + R"(},
  {"type": "objectgroup", "id": 2, "name": "things", "objects": [
   {"id": 1, "class": "start", "x": 32, "y": 256, "width": 32, "height": 32},
   {"id": 2, "type": "goal", "x": 320, "y": 256, "width": 32, "height": 32}]}]})";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // A pattern that no longer matches yields a text that is no map, instead of handing back the
    // untouched fixture as if the edit had been made. Otherwise only the first occurrence is
    // replaced.
    if (at == std::string::npos) return "<no " + from + " in the fixture>";
    return text.replace(at, from.size(), to);
}

// Each reader turns its format into a common map and StageFromMap builds the stage from it, so
// both formats meet the same stage rules. The name is the label that refusals begin with, and its
// extension must agree with the one RefuseEachFaultInOneLine expects.
StageMap Read(const std::string& text, bool xml) {
    NoFiles files;
    const std::string name = xml ? "fixture.tmx" : "fixture.tmj";
    return StageFromMap(xml ? ReadTmx(text, name, files) : ReadTmj(text, name, files), name, "fixture");
}

// The refusal's line, or "" when the map was taken.
std::string Refusal(const std::string& text, bool xml) {
    // The catch spells out packs::Refusal because this function's own name hides the exception
    // type here. Any other exception passes through and fails the test, so a fault has to arrive
    // as a proper refusal.
    try {
        Read(text, xml);
    } catch (const packs::Refusal& r) { return r.what(); }
    return "";
}

TEST(StageMaps, TheFixtureIsAStage) {
    for (const bool xml : {true, false}) {
        const StageRecord r = Read(xml ? Fixture() : JsonFixture(), xml).record;
        // The view is centred on the start as far as the map allows: 3 pixels down.
        EXPECT_EQ(r.start, (Pos{48, 269}));
        // Positions are centres measured from the view's corner. The goal's left edge 320 plus 16
        // gives 336; its top edge 256 plus 16 gives 272, less the 3 pixels the view is moved down
        // gives 269.
        EXPECT_EQ(r.goal, (Pos{336, 269}));
        EXPECT_EQ(r.blocks[0], (Pos{16, 13}));    // the top-left cell
        EXPECT_EQ(r.blocks[1], (Pos{368, 301}));  // the bottom-right cell
        // This is the floor block of column 10, right under the goal: 10 * 32 + 16 = 336. It is
        // expected in slot 108 rather than in its turn among the blocks that fill up from slot 2.
        EXPECT_EQ(r.blocks[108], (Pos{336, 301}));
        EXPECT_EQ(r.blocks[2], (Pos{16, 301}));  // the rest of the floor from the left
        // The kit's start tile says left, but the fixture's start is a plain object without a gid,
        // so it does not take that property and faces right.
        EXPECT_EQ(r.facing, 0);
    }
}

TEST(StageMaps, ReadEveryFormTiledWrites) {
    // A tile object takes its class and the start's facing from its tile; a
    // view object puts the play area's corner where it stands.
    const std::string tiled = Replaced(Replaced(Fixture(), R"(<object id="1" type="start" x="32" y="256")",
                                                R"(<object id="1" gid="3" x="32" y="288")"),
                                       "</objectgroup>",
                                       R"(<object id="7" type="view" x="0" y="0" width="317" height="317"/>
                                          <object id="8" gid="4" x="96" y="128" width="32" height="32"/>
                                          <object id="9" type="warp-a" x="192" y="96" width="32" height="32"/>
                                          </objectgroup>)");
    // Tiled places a tile object by its bottom-left corner, so y 288 with a height of 32 is the
    // same spot as the plain object's y 256. Object 8 likewise has its top edge at 128 - 32 = 96,
    // level with object 9.
    const StageRecord r = Read(tiled, true).record;
    // Gid 3 is tile 2 of the kit, whose facing property is left. The gid 2147483651 used further
    // down is 2^31 + 3: the same tile with the top bit set, which Tiled uses for a horizontal
    // flip.
    EXPECT_EQ(r.facing, -1);
    // The view object at 0,0 replaces the centred view, so the 3 pixel shift is gone and the
    // start's y is 256 + 16 = 272.
    EXPECT_EQ(r.start, (Pos{48, 272}));
    // Flipped in the editor, the start faces the other way.
    EXPECT_EQ(Read(Replaced(tiled, R"(gid="3")", R"(gid="2147483651")"), true).record.facing, 0);
    // The two warps reach the same table by different routes: the first takes its class from tile
    // 3 of the kit, the second states it itself. They fill the slots in object order.
    EXPECT_EQ(r.warpA[0], (Pos{112, 112}));
    EXPECT_EQ(r.warpA[1], (Pos{208, 112}));

    // Layer data: CSV, the old one element per cell, base64 raw and with
    // each compression, in either format, all read as the same stage.
    std::string bytes;
    std::string xmlTiles;
    for (const uint32_t gid : CellGids()) {
        // Layer data in base64 holds each gid as four bytes, lowest first, so gid 1 becomes 1, 0,
        // 0, 0 and the 120 cells make 480 bytes before compression.
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(gid >> (8 * b)));
        xmlTiles += "<tile gid=\"" + std::to_string(gid) + "\"/>";
    }
    // The plain CSV reading is the yardstick. FirstDifference gives an empty text when two records
    // agree, and otherwise the failure output shows its result.
    const StageRecord csv = Read(Fixture(), true).record;
    // The second argument of Deflate follows zlib's window bits: 15 asks for a zlib header, and 15
    // + 16 = 31 for a gzip one. The compressed bytes are the same apart from that wrapping.
    const std::vector<std::pair<std::string, std::string>> forms = {{"", test::Base64(bytes)},
                                                                    {"zlib", test::Base64(test::Deflate(bytes, 15))},
                                                                    {"gzip", test::Base64(test::Deflate(bytes, 31))},
                                                                    {"zstd", test::Base64(test::Zstd(bytes))}};
    EXPECT_EQ(test::FirstDifference(Read(Fixture("<data>" + xmlTiles + "</data>"), true).record, csv), "");
    for (const auto& [compression, text] : forms) {
        // Raw base64 is written without a compression attribute in XML, while the JSON form below
        // keeps the key with an empty value. Both have to mean uncompressed.
        const std::string attr = compression.empty() ? "" : " compression=\"" + compression + "\"";
        EXPECT_EQ(test::FirstDifference(
                      Read(Fixture("<data encoding=\"base64\"" + attr + ">" + text + "</data>"), true).record, csv),
                  "")
            << compression;
        EXPECT_EQ(test::FirstDifference(Read(JsonFixture("\"encoding\": \"base64\", \"compression\": \"" + compression +
                                                         "\", \"data\": \"" + text + "\""),
                                             false)
                                            .record,
                                        csv),
                  "")
            << compression;
    }
    // Tiled has written the format's version as a number, then as a string.
    EXPECT_EQ(Refusal(Replaced(JsonFixture(), R"("version": "1.10")", R"("version": 1.2)"), false), "");
}

// One faulty map and its refusal. The label in `what` only serves the failure output; the message
// is compared to the letter, so changing a wording in the readers means changing it here.
struct Case {
    const char* what;
    std::string map;
    const char* message;  // the line after the file's name
};

std::vector<Case> XmlCases() {
    const std::string f = Fixture();
    // New objects go in after the start and the goal, which keep ids 1 and 2. Ids from 5 upwards
    // then tell which one is refused: 42 spikes run from 5 to 46, and with room for 41 the last,
    // 46, is the one named.
    auto add = [&](const std::string& objects) { return Replaced(f, "</objectgroup>", objects + "</objectgroup>"); };
    auto object = [&](const std::string& attributes) { return add("<object id=\"5\" " + attributes + "/>"); };
    // The floor still supports the start and the goal here, so the empty top-left cell is the only
    // fault.
    const std::string noCorner = Fixture("<data encoding=\"csv\">\n" + Cells(false) + "</data>");
    // The string starts with a group that is opened but not closed, and nine more are wrapped
    // around it. That makes ten levels against a limit of 8. The closing tag still owed is added
    // where the case puts the text into the map.
    std::string deep = "<group id=\"3\" name=\"g\">";
    for (int i = 0; i < 9; ++i) deep = "<group id=\"3\" name=\"g\">" + deep + "</group>";
    // Each row breaks one rule and leaves the rest of the map sound, since only a single refusal
    // is reported. The numbers follow from 32 pixel tiles: the world is 12 * 32 = 384 wide, so x
    // 400 is outside; a view from x 64 cuts off a start that spans 32 to 64; gid 99 less the
    // firstgid 1 is tile 98. The waiting place 500,500 does not fit into the fixture's world, so
    // that row brings its own map of 17 by 17 tiles, where an object at 484 has its centre at 484
    // + 16 = 500.
    return {
        {"unknown class", object(R"(type="spikey" x="96" y="256")"),
         R"(layer "things", object 5: unknown class "spikey")"},
        {"no class", object(R"(x="96" y="256")"),
         R"(layer "things", object 5: it has no class: give it one of the kit's (block, spike, goal, ...))"},
        {"beyond capacity", add(Objects(5, 42, "spike")),
         R"(layer "things", object 46: one spike more than the engine has room for (41))"},
        {"spike on the start", add(Objects(5, 1, "spike", 32, 256)),
         R"(layer "things", object 5: it overlaps the start (object 1): she would die at once)"},
        {"block around the start", add(Objects(5, 1, "block", 36, 252)),
         R"(layer "things", object 5: it overlaps the start (object 1): she would start inside it)"},
        {"outside the world", object(R"(type="donut" x="400" y="256")"),
         R"(layer "things", object 5: it lies outside the world, which is the map's 12 by 10 tiles)"},
        {"beyond 16 bits", object(R"(type="donut" x="70000" y="256")"),
         R"(layer "things", object 5: it lies outside the world, which is the map's 12 by 10 tiles)"},
        {"warp without its pair", add(Objects(5, 1, "warp-a")),
         R"(layer "things", object 5: warp-a has no partner: warps come in pairs)"},
        {"third warp", add(Objects(5, 3, "warp-b")),
         R"(layer "things", object 7: one warp-b more than the engine has room for (2))"},
        {"missing goal", Replaced(f, R"(type="goal")", R"(type="donut")"), "no goal: place one object of class goal"},
        {"missing start", Replaced(f, R"(<object id="1" type="start")", R"(<object id="1" type="donut")"),
         "no start: place one object of class start"},
        {"two starts", add(Objects(5, 1, "start")), R"(layer "things", object 5: a second start: a stage has one)"},
        {"goal in the air", Replaced(f, R"(type="goal" x="320" y="256")", R"(type="goal" x="320" y="160")"),
         R"(layer "things", object 2: the goal stands on no block: put one right under it)"},
        {"no corner block", noCorner, "no block in the map's top-left cell: the corner blocks bound the view"},
        {"crate on nothing", add(Objects(5, 1, "crate")),
         R"(layer "things", object 5: the crate stands on no block: put one right under it)"},
        {"start out of view",
         Replaced(f, "</objectgroup>", R"(<object id="5" type="view" x="64" y="0"/></objectgroup>)"),
         R"(layer "things", object 1: the start lies outside the view: she would start out of sight)"},
        {"size not a number", Replaced(f, R"(width="12")", R"(width="abc")"), "width is not a whole number: abc"},
        {"NaN", object(R"(type="donut" x="NaN" y="256")"),
         R"(layer "things", object 5: x is not a finite number: NaN)"},
        {"infinity", object(R"(type="donut" x="inf" y="256")"),
         R"(layer "things", object 5: x is not a finite number: inf)"},
        {"overflowing real", object(R"(type="donut" x="1e999" y="256")"),
         R"(layer "things", object 5: x is not a finite number: 1e999)"},
        {"slot beyond 16 bits",
         add(R"(<object id="5" type="spike" x="96" y="160"><properties><property name="slot" type="int" value="70000"/></properties></object>)"),
         R"(layer "things", object 5: its slot 70000 is beyond every table)"},
        {"slot of another table",
         add(R"(<object id="5" type="spike" x="96" y="160"><properties><property name="slot" type="int" value="41"/></properties></object>)"),
         R"(layer "things", object 5: slot 41 is not a slot of a spike)"},
        {"slot as text",
         add(R"(<object id="5" type="spike" x="96" y="160"><properties><property name="slot" value="3"/></properties></object>)"),
         R"(layer "things", object 5: its slot is not a whole number)"},
        {"int that is no number",
         add(R"(<object id="5" type="spike" x="96" y="160"><properties><property name="slot" type="int" value="x"/></properties></object>)"),
         R"(layer "things", object 5: property "slot" is not a whole number: x)"},
        {"facing upwards",
         Replaced(
             f, R"(<object id="1" type="start" x="32" y="256" width="32" height="32"/>)",
             R"(<object id="1" type="start" x="32" y="256"><properties><property name="facing" value="up"/></properties></object>)"),
         R"(layer "things", object 1: its facing is neither right nor left)"},
        {"type and class disagree", object(R"(type="spike" class="block" x="96" y="160")"),
         R"(layer "things", object 5: type "spike" and class "block" disagree)"},
        {"infinite map", Replaced(f, R"(infinite="0")", R"(infinite="1")"),
         "the map is infinite: give it a fixed size"},
        {"template", object(R"(template="spike.tx" x="96" y="160")"),
         R"(layer "things", object 5: it is an instance of a template: detach it (the game reads no templates))"},
        {"rotated", object(R"(type="spike" x="96" y="160" rotation="90")"),
         R"(layer "things", object 5: it is rotated: a stage's objects stand upright)"},
        {"polygon", add(R"(<object id="5" type="spike" x="96" y="160"><polygon points="0,0 5,5"/></object>)"),
         R"(layer "things", object 5: a polygon, a polyline or a text is no stage object)"},
        {"small tiles",
         Replaced(f, R"(tilewidth="32" tileheight="32" infinite)", R"(tilewidth="16" tileheight="32" infinite)"),
         "the tiles are 16 by 32 pixels: a stage's are 32 by 32"},
        {"offset layer", Replaced(f, R"(name="things")", R"(name="things" offsetx="4")"),
         R"(layer "things": the layer is offset: a stage places objects by the map's own grid)"},
        {"groups too deep", Replaced(f, "</map>", deep + "</group></map>"),
         R"(layer "g": groups are nested more than 8 deep)"},
        {"bad parking",
         Replaced(f, R"(<property name="title" value="fixture"/>)", R"(<property name="parked" value="123"/>)"),
         "parked: 123 is not a value the game parks slots at"},
        {"unknown property type",
         Replaced(f, R"(<property name="title" value="fixture"/>)",
                  R"(<property name="title" type="vector" value="1"/>)"),
         R"(property "title" has the unknown type "vector")"},
        {"unknown layer encoding", Fixture("<data encoding=\"base32\">AAAA</data>"),
         R"(layer "ground": the layer's data is encoded as "base32", which is neither csv nor base64)"},
        {"unknown compression", Fixture(R"(<data encoding="base64" compression="lz4">AAAA</data>)"),
         R"(layer "ground": the layer's data is compressed with "lz4", which is none of zlib, gzip and zstd)"},
        {"base64 that is not", Fixture(R"(<data encoding="base64">A*AA</data>)"),
         R"(layer "ground": the layer's base64 data holds a character that is not base64)"},
        {"zlib that is not", Fixture(R"(<data encoding="base64" compression="zlib">AAAAAAAA</data>)"),
         R"(layer "ground": the layer's zlib data does not unpack to its cells)"},
        {"zstd that is not", Fixture(R"(<data encoding="base64" compression="zstd">AAAAAAAA</data>)"),
         R"(layer "ground": the layer's zstd data does not unpack to its cells)"},
        {"too few cells", Fixture("<data encoding=\"csv\">1,0,1</data>"),
         R"(layer "ground": the layer's CSV data holds fewer tiles than the layer has cells)"},
        {"tile without a class", Fixture("<data encoding=\"csv\">\n" + Replaced(Cells(), "1,", "99,") + "</data>"),
         R"(layer "ground": cell 0,0: tile 98 of tileset "kit" has no class)"},
        {"where unused objects wait",
         R"(<map orientation="orthogonal" width="17" height="17" tilewidth="32" tileheight="32">
              <objectgroup id="1" name="o">
               <object id="1" type="block" x="0" y="0" width="32" height="32"/>
               <object id="2" type="block" x="512" y="512" width="32" height="32"/>
               <object id="3" type="start" x="32" y="32" width="32" height="32"/>
               <object id="4" type="goal" x="512" y="480" width="32" height="32"/>
               <object id="5" type="view" x="0" y="0"/>
               <object id="6" type="donut" x="484" y="484" width="32" height="32"/></objectgroup></map>)",
         R"(layer "o", object 6: it stands where unused objects wait, 500,500 from the view's corner: move it a pixel)"},
        {"not XML", "<map", "not readable as XML: Error parsing start element tag at byte 3"},
        {"not a map", "<tileset/>", "not a Tiled map: its root element is <tileset>, not <map>"},
    };
}

std::vector<Case> JsonCases() {
    const std::string f = JsonFixture();
    // Forty pairs of brackets around an empty list give 41 levels, past the limit of 32. They go
    // into a member "x" that is no part of the map format, so the depth is refused even where the
    // value has no use.
    std::string deep = "[]";
    for (int i = 0; i < 40; ++i) deep = "[" + deep + "]";
    // Every row must stay well-formed JSON unless the syntax is the fault. That is why the row
    // that turns "layers" into an object adds a closing brace at the very end. A number too large
    // for a double fails in the parser, so its line names no field, unlike 1e999 in the XML table.
    return {
        {"deep nesting", Replaced(f, R"("infinite": false,)", R"("infinite": false, "x": )" + deep + ","),
         "values are nested more than 32 deep"},
        {"version of another type", Replaced(f, R"("version": "1.10")", R"("version": [1])"),
         "version is neither a number nor a string"},
        {"number as text", Replaced(f, R"("x": 320)", R"("x": "320")"),
         R"(layer "things", object 2: x is not a number)"},
        {"overflowing number", Replaced(f, R"("width": 12)", R"("width": 1e999)"), "not readable as JSON"},
        {"layers not a list", Replaced(f, R"("layers": [)", R"("layers": {"a": [)") + "}", "layers is not a list"},
        {"layer of no type", Replaced(f, R"("type": "tilelayer")", R"("type": "hexlayer")"),
         R"(layer "ground": the layer's type "hexlayer" is none of Tiled's)"},
        {"cells of another count", JsonFixture(R"("data": [1, 0])"),
         R"(layer "ground": the layer's data does not hold one tile for each cell)"},
        {"not JSON", "{", "not readable as JSON"},
    };
}

TEST(StageMaps, RefuseEachFaultInOneLine) {
    // The table chosen in the inner loop's header is a temporary vector that lives until that loop
    // ends, so the reference to each case stays valid.
    for (const bool xml : {true, false})
        for (const Case& c : xml ? XmlCases() : JsonCases()) {
            // A map that is wrongly accepted gives an empty line, which cannot equal an
            // expectation that starts with the file's name. One comparison therefore covers both a
            // wrong message and no refusal at all.
            const std::string line = Refusal(c.map, xml);
            const std::string file = xml ? "fixture.tmx" : "fixture.tmj";
            EXPECT_EQ(line, file + ": " + c.message) << c.what;
            EXPECT_EQ(line.find('\n'), std::string::npos) << c.what;
        }
}

// ---- files: what a map names, how large it is, and packs ----

class PackFolder : public testing::Test {
protected:
    // Runs before each test of this fixture, so every test starts from a fresh, valid pack of two
    // stages and may overwrite or delete its files. Creating "tiles" also creates the pack folder
    // above it.
    void SetUp() override {
        fs::create_directories(pack_ / "tiles");
        WriteText(pack_ / "pack.json", R"({"title": "T", "author": "A", "licence": "CC0-1.0", "version": "1",
                                           "stages": ["one.tmx", "two.tmj"]})");
        WriteText(pack_ / "one.tmx", Fixture());
        WriteText(pack_ / "two.tmj", JsonFixture());
    }
    // The fixture with its tileset read from `source`.
    std::string WithTileset(const std::string& source) {
        // The sourced tileset takes firstgid 1 and the built-in kit moves to 100. The layer's gid
        // 1 then means tile 0 of the named file, so the map's blocks depend on that file being
        // read.
        return Replaced(
            Replaced(Fixture(), R"(<tileset firstgid="1" name="kit")",
                     R"(<tileset firstgid="1" source=")" + source + R"("/><tileset firstgid="100" name="kit")"),
            "</data>", "</data>");
    }
    std::string Load(const std::string& name) {
        try {
            // Refusals begin with the map's full path, which lies in a temporary folder. Cutting
            // off exactly that many characters leaves a text starting with ": " that the tables
            // can state. A line shorter than the path would make substr throw and fail the test.
            LoadStageFile((pack_ / name).string());
        } catch (const packs::Refusal& r) { return std::string(r.what()).substr((pack_ / name).string().size()); }
        return "";
    }
    // Must stay declared before pack_: members are initialised in declaration order, and pack_ is
    // built from this folder's path.
    TempFolder temp_;
    fs::path pack_ = temp_.path() / "pack";
};

TEST_F(PackFolder, LoadsItsStagesInOrder) {
    const Pack pack = LoadPack(pack_.string());
    ASSERT_EQ(pack.stages.size(), 2u);
    // Stage numbers count from 1 and follow the order of the manifest's list, so one.tmx is stage
    // 1 and two.tmj stage 2.
    EXPECT_EQ(pack.stages[0].record.number, 1);
    EXPECT_EQ(pack.stages[1].record.number, 2);
    // The title comes from the map's own "title" property, not from the manifest, whose title is
    // "T".
    EXPECT_EQ(pack.stages[0].title, "fixture");
    EXPECT_EQ(pack.manifest.licence, "CC0-1.0");
}

TEST_F(PackFolder, MapsNameOnlyFilesInsideThePack) {
    // The test creates no block.png, yet the first row below loads. A tileset may name an image
    // that is not there, as long as the name stays inside the pack.
    WriteText(pack_ / "tiles" / "kit.tsx",
              R"(<tileset name="kit" tilewidth="32" tileheight="32" tilecount="1" columns="0">
                                                <tile id="0" type="block"><image source="block.png"/></tile></tileset>)");
    WriteText(temp_.path() / "outside.tsx", "<tileset/>");
    // The link's own name lies inside the pack and only its target is outside, so looking at the
    // written path is not enough; the link has to be followed before the place is judged.
    fs::create_symlink(temp_.path() / "outside.tsx", pack_ / "tiles" / "link.tsx");
    // This repeats the kit's opening tag from the fixture so that an image element can be inserted
    // directly behind it.
    const std::string image =
        R"(<tileset firstgid="1" name="kit" tilewidth="32" tileheight="32" tilecount="4" columns="0">)";
    // An empty message means the map loads. The file tiles/kit.png does not exist either, but the
    // row expects the complaint about its extension rather than "cannot read". Images are held to
    // the same limits as tilesets, both inside a tileset and in an image layer.
    const struct {
        std::string map;
        std::string message;
    } cases[] = {
        {WithTileset("tiles/kit.tsx"), ""},
        {WithTileset("../outside.tsx"), ": it names ../outside.tsx, which lies outside the pack"},
        {WithTileset("/etc/passwd"), ": it names /etc/passwd: a pack names its files relative to itself"},
        {WithTileset("tiles/link.tsx"), ": it names tiles/link.tsx, a link that leads outside the pack"},
        {WithTileset("tiles/missing.tsx"), ": cannot read tiles/missing.tsx"},
        {WithTileset("tiles/kit.png"), ": tileset tiles/kit.png is neither a .tsx nor a .tsj file"},
        {Replaced(Fixture(), image, image + R"(<image source="../../x.png"/>)"),
         ": it names ../../x.png, which lies outside the pack"},
        {Replaced(Fixture(), "</map>",
                  R"(<imagelayer id="4" name="sky"><image source="/tmp/x.png"/></imagelayer></map>)"),
         R"(: layer "sky": it names /tmp/x.png: a pack names its files relative to itself)"},
    };
    for (const auto& c : cases) {
        // Every row overwrites the same map.tmx in the pack folder, so relative names are judged
        // from the same place each time.
        WriteText(pack_ / "map.tmx", c.map);
        EXPECT_EQ(Load("map.tmx"), c.message) << c.map.substr(0, 400);
    }
    // A map on its own may name only what lies in its own folder.
    fs::create_directories(temp_.path() / "loose");
    // The tileset named here exists and loads from inside the pack, so the refusal comes from
    // where the map stands: without a pack around it, its own folder is the limit.
    WriteText(temp_.path() / "loose" / "map.tmx", WithTileset("../pack/tiles/kit.tsx"));
    EXPECT_THROW(LoadStageFile((temp_.path() / "loose" / "map.tmx").string()), packs::Refusal);
}

TEST_F(PackFolder, RefusesWhatIsNoMapToRead) {
    // Larger than a map may be: refused before reading past the limit.
    WriteText(pack_ / "huge.tmx", std::string(kMaxMapBytes + 10, ' '));
    // The limit of 4194304 is 4 * 1024 * 1024, and the text is ten bytes longer. Being all spaces
    // it would also fail as XML, so this exact message shows that the size is judged first.
    EXPECT_EQ(Load("huge.tmx"), ": the map is larger than 4194304 bytes, more than a stage needs");
    // Opening a FIFO for reading normally waits until something opens it for writing, which would
    // hang the test, so the loader has to turn it away without such a wait. The ASSERT matters: if
    // the FIFO were not created, the next check could pass merely because there is no such file.
    ASSERT_EQ(::mkfifo((pack_ / "fifo.tmx").c_str(), 0600), 0);
    EXPECT_EQ(Load("fifo.tmx"), ": cannot read the map");
    // The content is a valid map, so only the file's extension can cause this refusal.
    WriteText(pack_ / "notes.txt", Fixture());
    EXPECT_EQ(Load("notes.txt"), ": a stage map is a .tmx or a .tmj file");
}

TEST_F(PackFolder, RefusesABadManifest) {
    // Left open after the last comma, so that each row supplies the "stages" member and the
    // closing brace.
    const std::string head = R"({"title": "T", "author": "A", "licence": "L", "version": "1", )";
    std::string many = R"("stages": [)";
    // Writes 24 names, one more than the 23 a pack may list. No a.tmx exists, yet the expected
    // line is about the count, so the number of stages is judged before the files are looked for.
    for (int i = 0; i < 24; ++i) many += std::string(i ? "," : "") + "\"a.tmx\"";
    // Stage numbers in the messages count from 1: in the first row one.tmx is present, so stage 2
    // is named. In the title "a\nb" the raw string keeps the backslash, so JSON decodes it to a
    // real line break, the control character being refused; in a message it would break the rule
    // of one line.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {head + R"("stages": ["one.tmx", "missing.tmx"]})", "stage 2 names missing.tmx, which is not in the pack"},
        {head + R"("stages": ["../one.tmx"]})",
         R"(stage 1 names "../one.tmx": a map inside the pack's folder, named from it)"},
        {head + R"("stages": ["/etc/one.tmx"]})",
         R"(stage 1 names "/etc/one.tmx": a map inside the pack's folder, named from it)"},
        {head + R"("stages": ["one.txt"]})", R"(stage 1 names "one.txt", which is neither .tmx nor .tmj)"},
        {head + R"("stages": [1]})", "stage 1 is not the name of a map"},
        {head + R"("stages": []})", R"("stages" is missing or not a list of maps)"},
        {head + many + "]}", "more than 23 stages"},
        {R"({"author": "A", "licence": "L", "version": "1", "stages": ["one.tmx"]})",
         R"("title" is missing or not a text)"},
        {R"({"title": 5, "author": "A", "licence": "L", "version": "1", "stages": ["one.tmx"]})",
         R"("title" is missing or not a text)"},
        {R"({"title": "a\nb", "author": "A", "licence": "L", "version": "1", "stages": ["one.tmx"]})",
         R"("title" holds a control character)"},
        {"[]", "the manifest holds no object"},
        {"{", "the manifest is not readable as JSON"},
    };
    for (const auto& c : cases) {
        WriteText(pack_ / "pack.json", c.text);
        // Stays empty when LoadPack accepts the manifest, which then fails the comparison below.
        std::string line;
        try {
            LoadPack(pack_.string());
        } catch (const packs::Refusal& r) { line = r.what(); }
        // Here the full path is part of the expectation, and it is that of pack.json rather than
        // of the folder handed to LoadPack.
        EXPECT_EQ(line, (pack_ / "pack.json").string() + ": " + c.message);
    }
    // With no manifest at all the folder must still be turned away with the same exception type;
    // the wording is left open here.
    fs::remove(pack_ / "pack.json");
    EXPECT_THROW(LoadPack(pack_.string()), packs::Refusal);
}

}  // namespace
}  // namespace pelo::packs
