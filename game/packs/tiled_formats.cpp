/*
 * Checks the texts and numbers of a map file and converts them to values, and writes numbers and
 * property values back as text. A failed check ends in Refuse, which throws a Refusal that opens
 * with the place held by a Where, so callers get a usable value or an exception and have no error
 * code to test. PropertyValue leans on ParseWhole and ParseReal, and PropertyText goes the other
 * way through NumberText. ReadExternalTileset has the path checked, picks the format by extension,
 * and only then reads the file.
 */
#include "packs/tiled_formats.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pelo::packs {

// Object 7 without a layer reads `a.tmj: object 7`; the comma appears only when both parts do. Id
// 0 counts as an object, since only negative ids mean none.
std::string Where::Text() const {
    std::string text = file;
    if (!layer.empty() || object >= 0) text += ":";
    if (!layer.empty()) text += " layer \"" + layer + "\"";
    if (!layer.empty() && object >= 0) text += ",";
    if (object >= 0) text += " object " + std::to_string(object);
    return text;
}

void Refuse(const Where& where, const std::string& what) { throw Refusal(where.Text() + ": " + what); }

long long ParseWhole(const std::string& text, const std::string& what, const Where& where) {
    long long v = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no leading plus. "12px" leaves stop short of end, and a
    // number beyond 64 bits sets error, so both are refused.
    const auto [stop, error] = std::from_chars(text.data(), end, v);
    if (text.empty() || error != std::errc() || stop != end) Refuse(where, what + " is not a whole number: " + text);
    return v;
}

double ParseReal(const std::string& text, const std::string& what, const Where& where) {
    // strtod reads "nan", "inf" and hexadecimal too; a map writes none of them.
    bool plain = !text.empty();
    for (char c : text)
        plain = plain && (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' ||
                          c == 'E');
    // strtod sets errno on a range error but never clears it, so a leftover ERANGE would refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    const double v = plain ? std::strtod(text.c_str(), &end) : 0;
    // The character filter lets "1-2" through; strtod stops at the second sign, and the comparison
    // with the text's end catches it.
    if (!plain || end != text.c_str() + text.size() || !std::isfinite(v) || errno == ERANGE)
        Refuse(where, what + " is not a finite number: " + text);
    return v;
}

int SideOf(long long v, const std::string& what, const Where& where) {
    if (v < 1 || v > kMaxMapTiles * 32)
        Refuse(where, what + " is " + std::to_string(v) + ", not between 1 and " + std::to_string(kMaxMapTiles * 32));
    return static_cast<int>(v);
}

uint32_t GidOf(long long v, const Where& where) {
    // The value arrives as long long because a flipped gid such as 0x80000001 does not fit a
    // signed 32-bit integer.
    if (v < 0 || v > 0xFFFFFFFFll) Refuse(where, "gid " + std::to_string(v) + " is beyond 32 bits");
    return static_cast<uint32_t>(v);
}

std::string KindOf(const std::string& type, const std::string& cls, const Where& where) {
    if (!type.empty() && !cls.empty() && type != cls)
        Refuse(where, "type \"" + type + "\" and class \"" + cls + "\" disagree");
    return type.empty() ? cls : type;
}

std::variant<std::string, double, bool> PropertyValue(const std::string& name, const std::string& type,
                                                      const std::string& text, const Where& where) {
    const std::string what = "property \"" + name + "\"";
    if (type == "int" || type == "object") return static_cast<double>(ParseWhole(text, what, where));
    if (type == "float") return ParseReal(text, what, where);
    if (type == "bool") {
        if (text != "true" && text != "false") Refuse(where, what + " is neither true nor false: " + text);
        return text == "true";
    }
    if (type == "string" || type == "color" || type == "file" || type == "class") return text;
    Refuse(where, what + " has the unknown type \"" + type + "\"");
}

std::string NumberText(double v) {
    // The bound keeps the cast within long long and sends infinities to the other branch.
    // Seventeen digits are enough for a double to read back unchanged.
    if (v == std::nearbyint(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string PropertyText(const Property& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* b = std::get_if<bool>(&p.value)) return *b ? "true" : "false";
    return NumberText(std::get<double>(p.value));
}

size_t LayerCells(long long width, long long height, Layer& layer, const Where& where) {
    // Both sides are checked before they are multiplied, so the count is at most 256 * 256 =
    // 65536.
    if (width < 1 || height < 1 || width > kMaxMapTiles || height > kMaxMapTiles)
        Refuse(where, "the layer is not between 1 and " + std::to_string(kMaxMapTiles) + " tiles on each side");
    layer.width = static_cast<int>(width);
    layer.height = static_cast<int>(height);
    return static_cast<size_t>(width * height);
}

std::string Beside(const std::string& owner, const std::string& path) {
    // Owner "sets/kit.tsj" and path "a.png" give "sets/a.png". An owner without a slash lies in
    // the map's folder, so the path stays as it is.
    if (path.empty() || path.front() == '/') return path;
    const size_t slash = owner.rfind('/');
    return slash == std::string::npos ? path : owner.substr(0, slash + 1) + path;
}

Tileset ReadExternalTileset(const std::string& path, FileSource& files, const Where& asker) {
    auto endsWith = [&](const char* tail) {
        const std::string t = tail;
        return path.size() >= t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
    };
    files.CheckPath(path, asker);
    const bool xml = endsWith(".tsx");
    if (!xml && !endsWith(".tsj") && !endsWith(".json"))
        Refuse(asker, "tileset " + path + " is neither a .tsx nor a .tsj file");
    const std::string text = files.Read(path, kMaxTilesetBytes, asker);
    return xml ? ReadTsx(text, path, files, asker) : ReadTsj(text, path, files, asker);
}

}  // namespace pelo::packs
