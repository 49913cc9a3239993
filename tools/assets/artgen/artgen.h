#pragma once
// The art builder's core: reads the text pixel sources and the sheet list under
// assets/, composes every sheet exactly as the game draws from it, and writes
// the packed C++ source of pelo_art. Pure C++ so tests can drive it directly.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelo::artgen {

// Colour of each source character, -1 where the character has none.
// '.' is always transparent and never takes a colour.
struct Palette {
    std::array<int32_t, 128> rgb;
    Palette() { rgb.fill(-1); }
};

// One drawn picture: its characters and the palette that colours them.
struct Picture {
    int width = 0;
    int height = 0;
    std::string cells;  // width * height characters, row-major
    Palette palette;
    char At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};

enum class OpKind { Opaque, Image, Mask, Over };

// One placement of a picture into a sheet.
struct Op {
    OpKind kind = OpKind::Opaque;
    std::string picture;  // path under assets/ without ".pix"
    int x = 0;
    int y = 0;
    bool flip = false;  // mirrored left-right
    std::string remap;  // name of a character remap, empty for none
    int line = 0;
};

struct SheetSpec {
    std::string name;
    int width = 0;
    int height = 0;
    bool cutout = false;  // carries an alpha plane
    uint32_t fill = 0;    // colour of the empty sheet
    std::vector<Op> ops;
    int line = 0;
};

struct Manifest {
    std::vector<SheetSpec> sheets;
    std::map<std::string, std::array<char, 128>> remaps;
};

// A finished sheet; for cutout sheets the top byte of a pixel is its alpha.
struct Composed {
    std::string name;
    int width = 0;
    int height = 0;
    bool cutout = false;
    std::vector<uint32_t> pixels;
};

using Errors = std::vector<std::string>;

// Palette lines "C RRGGBB [name]"; '#' starts a comment.
bool ParsePalette(std::string_view text, const std::string& file, Palette& out, Errors& errors);

// A picture source: "size W H", optional "colour C RRGGBB" lines, then
// "pixels" and exactly H rows of W characters.
std::optional<Picture> ParsePicture(std::string_view text, const std::string& file, const Palette& shared,
                                    Errors& errors);

bool ParseManifest(std::string_view text, const std::string& file, Manifest& out, Errors& errors);

// Looks a picture up by its name; nullptr when it cannot be had (the loader
// reports why).
using PictureSource = std::function<const Picture*(const std::string& name)>;

std::optional<Composed> Compose(const SheetSpec& spec, const Manifest& manifest, const PictureSource& pictures,
                                Errors& errors);

// Run-length packs every sheet into one C++ source for pelo_art.
std::string EmitCpp(const std::vector<Composed>& sheets);

// Reads the shared palette, assets/palette.txt.
std::optional<Palette> LoadPalette(const std::string& assetsDir, Errors& errors);

// Reads one picture, NAME.pix under the assets folder (NAME as sheets.txt
// writes it, such as "icons/game").
std::optional<Picture> LoadPicture(const std::string& assetsDir, const std::string& name, const Palette& shared,
                                   Errors& errors);

// Reads the whole build from an assets folder: palette.txt, sheets.txt and
// every picture they name.
std::optional<std::vector<Composed>> BuildAll(const std::string& assetsDir, Errors& errors);

}  // namespace pelo::artgen
