#pragma once
// What the XML and the JSON readers and writers share: numbers and texts read
// strictly, property values by their type, and external tilesets by their
// file's extension.
#include <string>

#include "packs/tiled_map.h"

namespace pelo::packs {

inline constexpr long long kMaxGid = 1ll << 28;  // below the flip bits

// A whole number in decimal, refused when it is anything else.
long long ParseWhole(const std::string& text, const std::string& what, const Where& where);
// A finite real number, refused when it is anything else.
double ParseReal(const std::string& text, const std::string& what, const Where& where);

// A side of the map in tiles (1 to kMaxMapTiles), or of a tile in pixels.
int SideOf(long long v, const std::string& what, const Where& where);
// A gid as a map holds it: 0 to 2^32 - 1, flip bits included.
uint32_t GidOf(long long v, const Where& where);

// The kind from the two names Tiled has used for it; refused when both are
// given and differ.
std::string KindOf(const std::string& type, const std::string& cls, const Where& where);

// A property's value from its text, by its type.
std::variant<std::string, double, bool> PropertyValue(const std::string& name, const std::string& type,
                                                      const std::string& text, const Where& where);
// And back: the text a TMX file holds for it.
std::string PropertyText(const Property& p);
// A number as Tiled writes it: whole numbers without a point.
std::string NumberText(double v);

// Refuses JSON text nested deeper than kMaxNesting, before a parser sees it.
void CheckJsonNesting(const std::string& text, const Where& where);

// A path named inside the file `owner` (a path relative to the map's folder;
// empty for the map itself), relative to the map's folder.
std::string Beside(const std::string& owner, const std::string& path);

// An object from either format: `fields` reads the object's own values by
// their names (Text, Whole, Real), whether it has a part (Has: a point,
// an ellipse, a polygon...) and its properties (Own).
template <typename Fields>
Object ReadObjectFields(const Fields& fields, const Where& layer) {
    Object o;
    o.id = fields.Whole("id", 0, layer);
    const Where where{layer.file, layer.layer, o.id};
    o.name = fields.Text("name", where);
    o.cls = KindOf(fields.Text("type", where), fields.Text("class", where), where);
    o.gid = GidOf(fields.Whole("gid", 0, where), where);
    o.x = fields.Real("x", where);
    o.y = fields.Real("y", where);
    o.width = fields.Real("width", where);
    o.height = fields.Real("height", where);
    o.rotation = fields.Real("rotation", where);
    o.templateFile = fields.Text("template", where);
    const std::pair<const char*, Shape> shapes[] = {{"point", Shape::Point},
                                                    {"ellipse", Shape::Ellipse},
                                                    {"polygon", Shape::Polygon},
                                                    {"polyline", Shape::Polyline},
                                                    {"text", Shape::Text}};
    for (const auto& [part, shape] : shapes)
        if (fields.Has(part, where)) o.shape = shape;
    o.properties = fields.Own(where);
    return o;
}

// A tile layer's size, checked: its cell count.
size_t LayerCells(long long width, long long height, Layer& layer, const Where& where);

// An external tileset, .tsx (XML) or .tsj / .json (JSON) by its name.
Tileset ReadExternalTileset(const std::string& path, FileSource& files, const Where& asker);
Tileset ReadTsx(const std::string& text, const std::string& path, FileSource& files, const Where& asker);
Tileset ReadTsj(const std::string& text, const std::string& path, FileSource& files, const Where& asker);

}  // namespace pelo::packs
