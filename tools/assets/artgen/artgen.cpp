/*
 * Builds picture sheets from text sources and writes them out as C++ source. BuildAll reads the
 * shared palette, then the manifest, then has Compose draw each sheet from pictures that are
 * loaded on first use and kept; EmitCpp turns the finished sheets into run-length arrays and a
 * table. Problems are added to one Errors list handed down through the calls, while the return
 * value just says whether the result can be used. Many steps go on after an error, so one run can
 * report several, but a single failure means BuildAll gives no sheets.
 */
#include "artgen.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "number.h"
#include "text_file.h"

namespace pelo::artgen {
namespace {

constexpr int kMaxSide = 4096;  // far beyond any sheet; guards against typos
// Also used in Compose as the mask that keeps the colour bits and clears the alpha byte.
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kOpaque = 0xFF000000;

// Builds the "file:line: " that starts a message; lines count from 1.
std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// The words are views into the line, so the text behind it must outlive them. A '#' starts a
// comment only at the start of a word: "a#b" is one word, but "colour # FF0000" ends after
// "colour", so '#' cannot be given a colour.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Splits into lines, dropping a trailing '\r' so sources edited anywhere read alike.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A final newline ends the last line; it does not start an empty one.
    while (start < text.size()) {
        // Empty lines are kept, so a line's index plus 1 is its number in the source: "a\n\nb"
        // gives three lines.
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

bool ToInt(std::string_view word, int& out) { return ParseNumber(word, out); }

// Six characters exactly, so "FFF" is refused and the value fits in 24 bits. That leaves the top
// byte clear and the value positive once stored as int32_t.
bool ToColour(std::string_view word, uint32_t& out) { return word.size() == 6 && ParseNumber(word, out, 16); }

// '!' to '~'. Anything it accepts is below 128 and can index the palette and remap tables.
bool IsPixelChar(char c) { return c > ' ' && c < 127; }

// "C RRGGBB": shared by palette files and a picture's own colour lines.
bool ParseColourLine(const std::vector<std::string_view>& w, size_t first, const std::string& at, Palette& palette,
                     Errors& errors) {
    // first is the index of the character's word: 0 in a palette file, 1 after the word "colour"
    // in a picture.
    if (w.size() < first + 2 || w[first].size() != 1 || !IsPixelChar(w[first][0])) {
        errors.push_back(at + "expected a colour line: one character and RRGGBB");
        return false;
    }
    char c = w[first][0];
    if (c == '.') {
        errors.push_back(at + "'.' is transparent and takes no colour");
        return false;
    }
    uint32_t rgb = 0;
    if (!ToColour(w[first + 1], rgb)) {
        errors.push_back(at + "bad colour '" + std::string(w[first + 1]) + "', expected RRGGBB");
        return false;
    }
    // A later line for the same character wins, which is how a picture's own colour replaces the
    // shared one. Negative entries mean "no colour".
    palette.rgb[static_cast<unsigned char>(c)] = static_cast<int32_t>(rgb);
    return true;
}

}  // namespace

// Good lines are stored in out even when another line is bad, so out is of use only if the result
// is true.
bool ParsePalette(std::string_view text, const std::string& file, Palette& out, Errors& errors) {
    bool ok = true;
    int n = 0;
    for (std::string_view line : Lines(text)) {
        ++n;
        auto w = Words(line);
        if (w.empty()) continue;
        // The call stands before "&& ok" so that it still runs after an earlier failure and
        // reports this line too.
        ok = ParseColourLine(w, 0, Where(file, n), out, errors) && ok;
    }
    return ok;
}

std::optional<Picture> ParsePicture(std::string_view text, const std::string& file, const Palette& shared,
                                    Errors& errors) {
    Picture pic;
    // A copy, so the picture's own colour lines do not reach other pictures.
    pic.palette = shared;
    bool haveSize = false;
    bool ok = true;
    auto lines = Lines(text);
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string at = Where(file, static_cast<int>(i) + 1);
        auto w = Words(lines[i]);
        if (w.empty()) continue;
        if (w[0] == "size") {
            if (w.size() != 3 || !ToInt(w[1], pic.width) || !ToInt(w[2], pic.height) || pic.width < 1 ||
                pic.height < 1 || pic.width > kMaxSide || pic.height > kMaxSide) {
                errors.push_back(at + "expected 'size W H' with sides 1.." + std::to_string(kMaxSide));
                // Gives up at once, because without a size no row can be checked. Other header
                // errors just clear ok and reading goes on.
                return std::nullopt;
            }
            haveSize = true;
        } else if (w[0] == "colour") {
            ok = ParseColourLine(w, 1, at, pic.palette, errors) && ok;
        } else if (w[0] == "pixels") {
            // Steps past the "pixels" line by hand, since break skips the loop's own increment; i
            // is then the first row.
            ++i;
            break;
        } else {
            errors.push_back(at + "unknown word '" + std::string(w[0]) + "'");
            ok = false;
        }
    }
    if (!haveSize) {
        errors.push_back(Where(file, 1) + "no 'size' line before 'pixels'");
        return std::nullopt;
    }
    pic.cells.reserve(static_cast<size_t>(pic.width) * pic.height);
    int row = 0;
    // Rows are taken as they stand, not split into words: a blank or comment line between them
    // counts as a row and fails.
    for (; i < lines.size() && row < pic.height; ++i, ++row) {
        const std::string at = Where(file, static_cast<int>(i) + 1);
        std::string_view r = lines[i];
        // With each row exactly width characters long, cells ends as width * height characters in
        // row order.
        if (static_cast<int>(r.size()) != pic.width) {
            errors.push_back(at + "row " + std::to_string(row) + " has " + std::to_string(r.size()) +
                             " characters, expected " + std::to_string(pic.width));
            return std::nullopt;
        }
        for (size_t x = 0; x < r.size(); ++x) {
            char c = r[x];
            // IsPixelChar comes before the lookup, so a byte outside the table is never used as an
            // index.
            if (c != '.' && (!IsPixelChar(c) || pic.palette.rgb[static_cast<unsigned char>(c)] < 0)) {
                errors.push_back(at + "character '" + std::string(1, c) + "' at column " + std::to_string(x) +
                                 " has no colour");
                return std::nullopt;
            }
        }
        pic.cells.append(r);
    }
    if (row != pic.height) {
        // The loop stopped because the text ran out, so i equals the number of lines and names the
        // last one, without the + 1 used elsewhere.
        errors.push_back(Where(file, static_cast<int>(i)) + "only " + std::to_string(row) + " of " +
                         std::to_string(pic.height) + " rows");
        return std::nullopt;
    }
    for (; i < lines.size(); ++i) {
        if (!Words(lines[i]).empty()) {
            errors.push_back(Where(file, static_cast<int>(i) + 1) + "text after the last row");
            return std::nullopt;
        }
    }
    // Header errors are held back until here, so a bad colour line and a fault in the rows can be
    // reported together.
    if (!ok) return std::nullopt;
    return pic;
}

// Reads line by line, and a placement belongs to the last sheet line accepted before it, so the
// order of lines matters. On false, out is partly filled.
bool ParseManifest(std::string_view text, const std::string& file, Manifest& out, Errors& errors) {
    bool ok = true;
    int n = 0;
    for (std::string_view line : Lines(text)) {
        ++n;
        const std::string at = Where(file, n);
        auto w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "remap") {
            if (w.size() < 3) {
                errors.push_back(at + "expected 'remap NAME a=b ...'");
                ok = false;
                continue;
            }
            std::array<char, 128> table;
            // Starts with each character standing for itself, so a remap names just those it
            // changes. Pairs are not chained: "a=b b=a" swaps the two.
            for (int c = 0; c < 128; ++c) table[c] = static_cast<char>(c);
            for (size_t k = 2; k < w.size(); ++k) {
                std::string_view pair = w[k];
                // '.' is refused on both sides, so a remap can change colours but not which pixels
                // are transparent.
                if (pair.size() != 3 || pair[1] != '=' || !IsPixelChar(pair[0]) || !IsPixelChar(pair[2]) ||
                    pair[0] == '.' || pair[2] == '.') {
                    errors.push_back(at + "bad remap pair '" + std::string(pair) + "'");
                    ok = false;
                    continue;
                }
                table[static_cast<unsigned char>(pair[0])] = pair[2];
            }
            // A name given again replaces the earlier table. Sheets are composed after the whole
            // manifest is read, so the last one counts for placements above it too.
            out.remaps[std::string(w[1])] = table;
        } else if (w[0] == "sheet") {
            SheetSpec s;
            s.line = n;
            if (w.size() < 4 || !ToInt(w[2], s.width) || !ToInt(w[3], s.height) || s.width < 1 || s.height < 1 ||
                s.width > kMaxSide || s.height > kMaxSide) {
                errors.push_back(at + "expected 'sheet NAME W H [cutout] [fill RRGGBB]'");
                ok = false;
                continue;
            }
            s.name = std::string(w[1]);
            for (size_t k = 4; k < w.size(); ++k) {
                if (w[k] == "cutout") {
                    s.cutout = true;
                } else if (w[k] == "fill" && k + 1 < w.size() && ToColour(w[k + 1], s.fill)) {
                    // Skips the colour just read. If the colour is bad, the branch below reports
                    // "fill" and then the colour word as unknown options.
                    ++k;
                } else {
                    errors.push_back(at + "unknown sheet option '" + std::string(w[k]) + "'");
                    ok = false;
                }
            }
            for (const auto& other : out.sheets) {
                if (other.name == s.name) {
                    errors.push_back(at + "sheet '" + s.name + "' listed twice");
                    ok = false;
                }
            }
            // Added even when its name or options were wrong, so that the placements below it go
            // to it and not to the sheet before.
            out.sheets.push_back(std::move(s));
        } else if (w[0] == "opaque" || w[0] == "image" || w[0] == "mask" || w[0] == "over") {
            if (out.sheets.empty()) {
                errors.push_back(at + "placement before any 'sheet'");
                ok = false;
                continue;
            }
            Op op;
            op.line = n;
            op.kind = w[0] == "opaque"  ? OpKind::Opaque
                      : w[0] == "image" ? OpKind::Image
                      : w[0] == "mask"  ? OpKind::Mask
                                        : OpKind::Over;
            // Any whole numbers pass here; whether the picture fits is checked in Compose, where
            // its size is known.
            if (w.size() < 4 || !ToInt(w[2], op.x) || !ToInt(w[3], op.y)) {
                errors.push_back(at + "expected '" + std::string(w[0]) + " PICTURE X Y [flip] [remap NAME]'");
                ok = false;
                continue;
            }
            op.picture = std::string(w[1]);
            bool good = true;
            for (size_t k = 4; k < w.size(); ++k) {
                if (w[k] == "flip") {
                    op.flip = true;
                } else if (w[k] == "remap" && k + 1 < w.size()) {
                    // The name is not looked up yet, since the remap may be defined further down;
                    // Compose reports one that is missing.
                    op.remap = std::string(w[++k]);
                } else {
                    errors.push_back(at + "unknown placement option '" + std::string(w[k]) + "'");
                    good = false;
                }
            }
            if (good) {
                out.sheets.back().ops.push_back(std::move(op));
            } else {
                ok = false;
            }
        } else {
            errors.push_back(at + "unknown word '" + std::string(w[0]) + "'");
            ok = false;
        }
    }
    return ok;
}

// Draws the placements in manifest order, so a later one covers an earlier one. A bad placement is
// reported and skipped, the rest are still checked, and the sheet is then dropped.
std::optional<Composed> Compose(const SheetSpec& spec, const Manifest& manifest, const PictureSource& pictures,
                                Errors& errors) {
    Composed out;
    out.name = spec.name;
    out.width = spec.width;
    out.height = spec.height;
    out.cutout = spec.cutout;
    // A cutout sheet starts with alpha 0, so what no placement touches stays transparent; other
    // sheets start as solid fill.
    const uint32_t empty = spec.cutout ? spec.fill : (spec.fill | kOpaque);
    out.pixels.assign(static_cast<size_t>(spec.width) * spec.height, empty);
    bool ok = true;
    for (const Op& op : spec.ops) {
        const std::string at = "sheets.txt:" + std::to_string(op.line) + ": ";
        const Picture* pic = pictures(op.picture);
        // No message here: the source BuildAll passes in has already reported why the picture
        // could not be loaded.
        if (!pic) {
            ok = false;
            continue;
        }
        // Offsets are checked in 64 bits so a wild number cannot overflow.
        if (op.x < 0 || op.y < 0 || static_cast<int64_t>(op.x) + pic->width > spec.width ||
            static_cast<int64_t>(op.y) + pic->height > spec.height) {
            // Touching the far edge is allowed: a picture 10 wide fits a sheet 100 wide at x 90,
            // but not at 91.
            errors.push_back(at + op.picture + " (" + std::to_string(pic->width) + "x" + std::to_string(pic->height) +
                             ") at " + std::to_string(op.x) + "," + std::to_string(op.y) + " does not fit in " +
                             spec.name);
            ok = false;
            continue;
        }
        const std::array<char, 128>* remap = nullptr;
        if (!op.remap.empty()) {
            auto it = manifest.remaps.find(op.remap);
            if (it == manifest.remaps.end()) {
                errors.push_back(at + "no remap named '" + op.remap + "'");
                ok = false;
                continue;
            }
            remap = &it->second;
        }
        bool coloured = true;
        for (int y = 0; y < pic->height; ++y) {
            for (int x = 0; x < pic->width; ++x) {
                // Mirrors left to right: in a picture 8 wide, x 0 reads column 7.
                char c = pic->At(op.flip ? pic->width - 1 - x : x, y);
                // Decided before the remap is applied, so a transparent pixel stays transparent.
                const bool clear = c == '.';
                if (!clear && remap) c = (*remap)[static_cast<unsigned char>(c)];
                const int32_t rgb = clear ? 0 : pic->palette.rgb[static_cast<unsigned char>(c)];
                // ParsePicture has checked the picture's own characters, so for its pictures just
                // a remap can lead here. The flag gives one message per placement instead of one
                // per pixel.
                if (rgb < 0) {
                    coloured = false;
                    continue;
                }
                // Rows lie one after another: on a sheet 64 wide, a picture at 10,2 puts its pixel
                // 3,1 at index 3 * 64 + 13 = 205.
                uint32_t& dst = out.pixels[static_cast<size_t>(op.y + y) * spec.width + op.x + x];
                switch (op.kind) {
                    // Covers its whole rectangle: transparent pixels take the sheet's fill,
                    // whatever was drawn there before.
                    case OpKind::Opaque: dst = kOpaque | (clear ? spec.fill : static_cast<uint32_t>(rgb)); break;
                    case OpKind::Image:
                        // Black where transparent, so XOR leaves the background alone.
                        dst = kOpaque | static_cast<uint32_t>(rgb);
                        break;
                    case OpKind::Mask:
                        // White where transparent, so AND keeps the background.
                        dst = kOpaque | (clear ? kWhite : 0u);
                        break;
                    case OpKind::Over:
                        // The one kind that leaves the sheet as it was where the picture is
                        // transparent.
                        if (!clear) dst = kOpaque | static_cast<uint32_t>(rgb);
                        break;
                }
            }
        }
        if (!coloured) {
            errors.push_back(at + "remap '" + op.remap + "' gives " + op.picture + " a character without a colour");
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    if (!spec.cutout) {
        // Alpha was needed only while drawing; a sheet that is not a cutout is written as
        // 0x00RRGGBB.
        for (uint32_t& p : out.pixels) p &= kWhite;
    }
    return out;
}

// Pixels are written as pairs of run length and value, so five white pixels and three black ones
// become 5,0xFFFFFFFF, 3,0xFF000000. Runs go on across row ends; the width in the table is what
// splits them into rows again.
std::string EmitCpp(const std::vector<Composed>& sheets) {
    std::string s;
    s += "// Generated by pelo-artgen from the sources under assets/. Edit those, not this.\n";
    s += "#include \"packed.h\"\n\n";
    s += "namespace pelo::art::packed {\n";
    s += "namespace {\n";
    // Large enough for both formats: sides stop at 4096, so the longest run is 16777216 and its
    // pair takes 21 characters.
    char buf[64];
    for (const Composed& c : sheets) {
        s += "const uint32_t k" + c.name + "[] = {";
        size_t count = 0;
        size_t i = 0;
        while (i < c.pixels.size()) {
            // Starts one past i, so a run is at least 1 long and the outer loop always moves on.
            size_t j = i + 1;
            while (j < c.pixels.size() && c.pixels[j] == c.pixels[i]) ++j;
            if (count % 6 == 0) s += "\n   ";
            std::snprintf(buf, sizeof buf, " %zu,0x%08X,", j - i, static_cast<unsigned>(c.pixels[i]));
            s += buf;
            ++count;
            i = j;
        }
        s += "\n};\n";
    }
    s += "}  // namespace\n\n";
    s += "const PackedSheet kSheets[] = {\n";
    for (const Composed& c : sheets) {
        std::snprintf(buf, sizeof buf, "%d, %d, %s, ", c.width, c.height, c.cutout ? "true" : "false");
        // The name becomes an array name, an enumerator of Sheet and a string, so it has to be an
        // identifier that Sheet declares.
        s += "    {Sheet::" + c.name + ", \"" + c.name + "\", " + buf + "k" + c.name + ", std::size(k" + c.name +
             ")},\n";
    }
    s += "};\n";
    s += "const size_t kSheetCount = std::size(kSheets);\n";
    // Goes into the generated source and compares counts. ParseManifest refuses a name listed
    // twice, so a sheet left out shows up when that source is compiled.
    s += "static_assert(std::size(kSheets) == static_cast<size_t>(Sheet::Count),\n"
         "              \"sheets.txt must list every sheet once\");\n";
    s += "}  // namespace pelo::art::packed\n";
    return s;
}

namespace {

// The name becomes part of a path. Subfolders such as "hero/run" are allowed, but a leading '/' or
// any dot is refused, so it cannot climb out by "..".
bool SafePictureName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        // The cast matters because isalnum is undefined for the negative values a plain char can
        // have.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) return false;
    }
    return true;
}

}  // namespace

std::optional<Palette> LoadPalette(const std::string& assetsDir, Errors& errors) {
    std::string text;
    Palette palette;
    if (!ReadTextFile(assetsDir + "/palette.txt", text)) {
        errors.push_back(assetsDir + "/palette.txt: cannot read");
        return std::nullopt;
    }
    if (!ParsePalette(text, "palette.txt", palette, errors)) return std::nullopt;
    return palette;
}

std::optional<Picture> LoadPicture(const std::string& assetsDir, const std::string& name, const Palette& shared,
                                   Errors& errors) {
    const std::string file = name + ".pix";
    std::string body;
    // Checked before the name is used to open anything.
    if (!SafePictureName(name)) {
        errors.push_back("bad picture name '" + name + "'");
        return std::nullopt;
    }
    if (!ReadTextFile(assetsDir + "/" + file, body)) {
        errors.push_back(file + ": cannot read");
        return std::nullopt;
    }
    return ParsePicture(body, file, shared, errors);
}

// The palette comes first because each picture copies it, and a palette or manifest with errors
// stops the build before any picture is read.
std::optional<std::vector<Composed>> BuildAll(const std::string& assetsDir, Errors& errors) {
    const std::optional<Palette> palette = LoadPalette(assetsDir, errors);
    if (!palette) return std::nullopt;
    std::string text;
    Manifest manifest;
    if (!ReadTextFile(assetsDir + "/sheets.txt", text)) {
        errors.push_back(assetsDir + "/sheets.txt: cannot read");
        return std::nullopt;
    }
    if (!ParseManifest(text, "sheets.txt", manifest, errors)) return std::nullopt;

    // Failed loads are kept too, as an empty entry, so a broken picture used in ten places is
    // reported once. A map does not move its entries when others are added, so the pointers handed
    // out stay good.
    std::map<std::string, std::optional<Picture>> cache;
    PictureSource source = [&](const std::string& name) -> const Picture* {
        auto it = cache.find(name);
        if (it == cache.end()) it = cache.emplace(name, LoadPicture(assetsDir, name, *palette, errors)).first;
        return it->second ? &*it->second : nullptr;
    };

    std::vector<Composed> sheets;
    bool ok = true;
    for (const SheetSpec& spec : manifest.sheets) {
        auto c = Compose(spec, manifest, source, errors);
        if (c) {
            sheets.push_back(std::move(*c));
        } else {
            // Goes on to the next sheet, so one run shows the errors of them all.
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    return sheets;
}

}  // namespace pelo::artgen
