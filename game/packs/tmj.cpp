// Tiled's JSON formats: maps (.tmj) and tilesets (.tsj), read and written
// with nlohmann-json. Every value is checked for its type before it is used.
#include <cmath>
#include <nlohmann/json.hpp>

#include "packs/layer_data.h"
#include "packs/tiled_formats.h"

namespace pelo::packs {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace

// Counts brackets outside strings only, so a layer named "[[[" adds no depth. Whether the brackets
// pair up is left to the parser.
void CheckJsonNesting(const std::string& text, const Where& where) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash shields exactly one character. In `\"` the quote does not end the
            // string; in `\\"` the second backslash is the shielded one, and the quote does end
            // it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 32, the 33rd bracket open at the same time is refused.
            if (++depth > kMaxNesting)
                Refuse(where, "values are nested more than " + std::to_string(kMaxNesting) + " deep");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

namespace {

Json Parse(const std::string& text, const Where& where) {
    CheckJsonNesting(text, where);
    // The last argument turns exceptions off: broken text comes back as a discarded value, which
    // the next line turns into a Refusal like every other bad input.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) Refuse(where, "not readable as JSON");
    if (!j.is_object()) Refuse(where, "not a Tiled JSON file: it holds no object");
    return j;
}

// The root of the typed getters below: an absent key and an explicit null both give nullptr. The
// pointer leads into `j`, so it is good only while that value lives unchanged.
const Json* Field(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// An absent key gives an empty string, so a caller that must tell absent from empty asks Field
// first, as ReadCells does for "encoding". The length limit counts bytes.
std::string Str(const Json& j, const char* key, const Where& where) {
    const Json* v = Field(j, key);
    if (!v) return {};
    if (!v->is_string()) Refuse(where, std::string(key) + " is not a string");
    std::string s = v->get<std::string>();
    if (s.size() > kMaxText) Refuse(where, std::string(key) + " is longer than " + std::to_string(kMaxText));
    return s;
}

double Real(const Json& j, const char* key, const Where& where) {
    const Json* v = Field(j, key);
    if (!v) return 0;
    if (!v->is_number()) Refuse(where, std::string(key) + " is not a number");
    const double d = v->get<double>();
    if (!std::isfinite(d)) Refuse(where, std::string(key) + " is not a finite number");
    return d;
}

// Takes a whole number written with a point too: 3.0 gives 3, while 3.5 is refused. The fallback
// stands in only for an absent or null key, never for a value of the wrong type.
long long Whole(const Json& j, const char* key, long long fallback, const Where& where) {
    const Json* v = Field(j, key);
    if (!v) return fallback;
    if (v->is_number_integer()) return v->get<long long>();
    const double d = Real(j, key, where);
    // 9e15 lies just under 2^53, up to which a double holds every whole number exactly; beyond it
    // the test against nearbyint would prove nothing.
    if (d != std::nearbyint(d) || std::fabs(d) > 9e15) Refuse(where, std::string(key) + " is not a whole number");
    return static_cast<long long>(d);
}

bool Flag(const Json& j, const char* key, const Where& where) {
    const Json* v = Field(j, key);
    if (!v) return false;
    if (!v->is_boolean()) Refuse(where, std::string(key) + " is neither true nor false");
    return v->get<bool>();
}

const Json& List(const Json& j, const char* key, const Where& where) {
    // The result is a reference, so the empty list has to outlive the call. It lets callers loop
    // over an absent list without a test of their own.
    static const Json kEmpty = Json::array();
    const Json* v = Field(j, key);
    if (!v) return kEmpty;
    if (!v->is_array()) Refuse(where, std::string(key) + " is not a list");
    return *v;
}

// Hands back the same reference it was given, so the check can sit inside an expression, and
// `what` only words the refusal.
const Json& Entry(const Json& e, const char* what, const Where& where) {
    if (!e.is_object()) Refuse(where, std::string("a ") + what + " is not an object");
    return e;
}

std::string ClassOf(const Json& j, const Where& where) {
    return KindOf(Str(j, "type", where), Str(j, "class", where), where);
}

Properties ReadProperties(const Json& owner, const Where& where) {
    Properties out;
    for (const Json& e : List(owner, "properties", where)) {
        // Tested before the entry is read, so 64 properties pass and the 65th is refused whatever
        // it holds.
        if (out.size() >= static_cast<size_t>(kMaxProperties))
            Refuse(where, "more than " + std::to_string(kMaxProperties) + " properties");
        const Json& p = Entry(e, "property", where);
        Property prop;
        prop.name = Str(p, "name", where);
        // Asks Field rather than testing for an empty text: only an absent type means "string",
        // while a type given as "" goes on to PropertyValue and is refused there.
        prop.type = Field(p, "type") ? Str(p, "type", where) : "string";
        prop.propertyType = Str(p, "propertytype", where);
        const std::string what = "property \"" + prop.name + "\"";
        const Json* v = Field(p, "value");
        if (prop.type == "int" || prop.type == "object" || prop.type == "float") {
            // The value must be present here, because Real and Whole would quietly read an absent
            // one as 0. A bool has no such test, so an absent value reads as false.
            if (!v || !v->is_number()) Refuse(where, what + " is not a number");
            prop.value =
                prop.type == "float" ? Real(p, "value", where) : static_cast<double>(Whole(p, "value", 0, where));
        } else if (prop.type == "bool") {
            prop.value = Flag(p, "value", where);
        } else if (prop.type == "class") {
            // The value of a class property is a JSON object in the file, which Str would refuse
            // as not being a string.
            prop.value = std::string();  // its members mean nothing to a stage
        } else {
            // The numeric, bool and class types are handled above, so what arrives is text of a
            // known type or a type PropertyValue refuses by name.
            prop.value = PropertyValue(prop.name, prop.type, Str(p, "value", where), where);
        }
        out.push_back(std::move(prop));
    }
    return out;
}

// Serves embedded tilesets, with an empty `owner`, and .tsj files, with their own path. It leaves
// firstGid and source alone, as only the map knows them; ReadTmj sets both.
void ReadTiles(const Json& j, Tileset& t, const std::string& owner, FileSource& files, const Where& where) {
    t.name = Str(j, "name", where);
    t.tileWidth = static_cast<int>(Whole(j, "tilewidth", 0, where));
    t.tileHeight = static_cast<int>(Whole(j, "tileheight", 0, where));
    t.tileCount = static_cast<int>(Whole(j, "tilecount", 0, where));
    t.columns = static_cast<int>(Whole(j, "columns", 0, where));
    t.image = Str(j, "image", where);
    // An image path is relative to the file that names it, so it is rebased to the map's folder
    // for the check alone; t.image keeps the text as written.
    if (!t.image.empty()) files.CheckPath(Beside(owner, t.image), where);
    for (const Json& e : List(j, "tiles", where)) {
        if (t.tiles.size() >= static_cast<size_t>(kMaxTilesPerSet))
            Refuse(where, "tileset \"" + t.name + "\" has more than " + std::to_string(kMaxTilesPerSet) + " tiles");
        const Json& tile = Entry(e, "tile", where);
        Tile one;
        // The fallback of -1 gets a tile without an id refused; a fallback of 0 would pass it off
        // as tile 0. The upper bound also keeps the cast to int exact.
        const long long id = Whole(tile, "id", -1, where);
        if (id < 0 || id >= kMaxGid) Refuse(where, "a tile of tileset \"" + t.name + "\" has no usable id");
        one.id = static_cast<int>(id);
        one.cls = ClassOf(tile, where);
        one.image = Str(tile, "image", where);
        one.imageWidth = static_cast<int>(Whole(tile, "imagewidth", 0, where));
        one.imageHeight = static_cast<int>(Whole(tile, "imageheight", 0, where));
        if (!one.image.empty()) files.CheckPath(Beside(owner, one.image), where);
        one.properties = ReadProperties(tile, where);
        t.tiles.push_back(std::move(one));
    }
}

// An object's own values as JSON holds them: fields, and parts as fields that
// are not false.
struct JsonFields {
    // Only a reference to the entry, so the JSON must outlive this view; ReadObject builds it and
    // uses it up within one expression.
    const Json& j;
    std::string Text(const char* name, const Where& where) const { return Str(j, name, where); }
    long long Whole(const char* name, long long fallback, const Where& where) const {
        // The qualifier is needed: inside the struct the plain name finds the member itself and
        // hides the free function.
        return packs::Whole(j, name, fallback, where);
    }
    double Real(const char* name, const Where& where) const { return packs::Real(j, name, where); }
    // A point is marked with true but a polygon with a list of points, so any value other than
    // null or false counts as having the part.
    bool Has(const char* part, const Where&) const {
        const Json* v = Field(j, part);
        return v && !(v->is_boolean() && !v->get<bool>());
    }
    Properties Own(const Where& where) const { return ReadProperties(j, where); }
};

// Holds the counts of layers and objects for one map. Because ReadLayers calls itself on the same
// Reader, both limits cover the whole map and do not start again in each group.
struct Reader {
    const std::string& fileName;
    FileSource& files;
    int layers = 0;
    int objects = 0;

    Object ReadObject(const Json& e, const Where& layer) {
        if (++objects > kMaxObjects) Refuse(layer, "more than " + std::to_string(kMaxObjects) + " objects");
        return ReadObjectFields(JsonFields{Entry(e, "object", layer)}, layer);
    }

    void ReadCells(const Json& j, Layer& l, const Where& where) {
        if (Field(j, "chunks")) Refuse(where, "the layer is stored in chunks, as only infinite maps are");
        // LayerCells also stores the width and height in `l`. An absent side reads as 0 and is
        // refused there, so `cells` is at least 1 from here on.
        const size_t cells = LayerCells(Whole(j, "width", 0, where), Whole(j, "height", 0, where), l, where);
        // Without an "encoding" the data is taken as a plain list of numbers, which is the form
        // WriteLayers produces.
        const std::string encoding = Field(j, "encoding") ? Str(j, "encoding", where) : "csv";
        const std::string compression = Str(j, "compression", where);
        const Json* data = Field(j, "data");
        if (!data) {
            // A layer without data becomes all zeros, that is empty cells, so `cells` holds width
            // times height entries in this case too.
            l.cells.assign(cells, 0);
        } else if (encoding == "base64") {
            if (!data->is_string()) Refuse(where, "the layer's base64 data is not a string");
            l.cells = DecodeBase64Cells(data->get_ref<const std::string&>(), compression, cells, where);
        } else if (encoding == "csv") {
            if (!data->is_array()) Refuse(where, "the layer's data is not a list of tiles");
            // Compared before the loop, so a list of the wrong length is refused before any of it
            // is copied. A 3 by 2 layer needs exactly 6 numbers.
            if (data->size() != cells) Refuse(where, "the layer's data does not hold one tile for each cell");
            for (const Json& v : *data) {
                if (!v.is_number_integer()) Refuse(where, "the layer's data holds something that is not a tile number");
                l.cells.push_back(GidOf(v.get<long long>(), where));
            }
        } else {
            Refuse(where, "the layer's data is encoded as \"" + encoding + "\", which is neither csv nor base64");
        }
    }

    // Appends the layers of `parent` to `out` in file order and calls itself for groups. `depth`
    // is the number of groups around these layers, 0 for the map's own, and `owner` is the place
    // named until a layer's own name is known.
    void ReadLayers(const Json& parent, std::vector<Layer>& out, int depth, const Where& owner) {
        for (const Json& e : List(parent, "layers", owner)) {
            if (++layers > kMaxLayers) Refuse(owner, "more than " + std::to_string(kMaxLayers) + " layers");
            const Json& j = Entry(e, "layer", owner);
            Layer l;
            l.name = Str(j, "name", owner);
            // From here on refusals name this layer; -1 means no object, and ReadObjectFields puts
            // the id in once it has read it.
            const Where where{fileName, l.name, -1};
            const std::string type = Str(j, "type", where);
            if (type == "objectgroup")
                l.kind = Layer::Kind::Objects;
            else if (type == "tilelayer")
                l.kind = Layer::Kind::Tiles;
            else if (type == "group")
                l.kind = Layer::Kind::Group;
            else if (type == "imagelayer")
                l.kind = Layer::Kind::Image;
            else
                Refuse(where, "the layer's type \"" + type + "\" is none of Tiled's");
            l.id = Whole(j, "id", 0, where);
            l.offsetX = Real(j, "offsetx", where);
            l.offsetY = Real(j, "offsety", where);
            l.properties = ReadProperties(j, where);
            switch (l.kind) {
                case Layer::Kind::Objects:
                    for (const Json& o : List(j, "objects", where)) l.objects.push_back(ReadObject(o, where));
                    break;
                case Layer::Kind::Tiles: ReadCells(j, l, where); break;
                case Layer::Kind::Group:
                    // A group inside seven others has depth 7 and passes, as 7 + 1 = 8; one inside
                    // eight others is refused before its layers are read.
                    if (depth + 1 > kMaxGroupDepth)
                        Refuse(where, "groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
                    ReadLayers(j, l.layers, depth + 1, where);
                    break;
                case Layer::Kind::Image:
                    l.image = Str(j, "image", where);
                    // The map itself names this image, so its path is already relative to the
                    // map's folder and needs no Beside.
                    if (!l.image.empty()) files.CheckPath(l.image, where);
                    break;
            }
            out.push_back(std::move(l));
        }
    }
};

void WriteProperties(OrderedJson& owner, const Properties& properties) {
    // An owner without properties gets no key at all, and ReadProperties reads the absent list as
    // empty.
    if (properties.empty()) return;
    OrderedJson list = OrderedJson::array();
    for (const Property& p : properties) {
        OrderedJson j;
        j["name"] = p.name;
        if (!p.propertyType.empty()) j["propertytype"] = p.propertyType;
        j["type"] = p.type;
        // The type held in the variant picks the JSON form. Whole numbers are held as doubles too,
        // so p.type decides between them: 2 goes out as 2.0 for a "float" and as 2 for an "int" or
        // "object".
        if (const auto* s = std::get_if<std::string>(&p.value))
            j["value"] = *s;
        else if (const auto* b = std::get_if<bool>(&p.value))
            j["value"] = *b;
        else if (p.type == "float")
            j["value"] = std::get<double>(p.value);
        else
            j["value"] = static_cast<long long>(std::get<double>(p.value));
        list.push_back(std::move(j));
    }
    owner["properties"] = std::move(list);
}

// Writes 32.0 as 32 and keeps 0.5 as it is. The bound keeps the cast to long long in range and
// exact.
void SetNumber(OrderedJson& j, const char* key, double v) {
    if (v == std::nearbyint(v) && std::fabs(v) < 1e15)
        j[key] = static_cast<long long>(v);
    else
        j[key] = v;
}

OrderedJson WriteLayers(const std::vector<Layer>& layers) {
    OrderedJson out = OrderedJson::array();
    for (const Layer& l : layers) {
        // Indexed by the value of Layer::Kind, so the names must stay in the order of that enum,
        // and a new kind needs an entry here as well as a case in ReadLayers.
        static const char* const kTypes[] = {"objectgroup", "tilelayer", "group", "imagelayer"};
        OrderedJson j;
        j["id"] = l.id;
        j["name"] = l.name;
        j["type"] = kTypes[static_cast<int>(l.kind)];
        SetNumber(j, "x", 0);
        SetNumber(j, "y", 0);
        // A zero offset is left out, since Real gives 0 for an absent key when the file is read
        // back.
        if (l.offsetX != 0) SetNumber(j, "offsetx", l.offsetX);
        if (l.offsetY != 0) SetNumber(j, "offsety", l.offsetY);
        // The model holds neither opacity nor visibility, so these are constants and do not depend
        // on the layer.
        j["opacity"] = 1;
        j["visible"] = true;
        WriteProperties(j, l.properties);
        switch (l.kind) {
            case Layer::Kind::Objects: {
                j["draworder"] = "topdown";
                OrderedJson objects = OrderedJson::array();
                for (const Object& o : l.objects) {
                    OrderedJson on;
                    on["id"] = o.id;
                    // Gid 0 stands for no tile, so the key is left out, and the reader's fallback
                    // of 0 restores it. Flip bits are still in the number.
                    if (o.gid != 0) on["gid"] = o.gid;
                    on["name"] = o.name;
                    // The kind goes out under "type" alone; KindOf accepts either name on the way
                    // back.
                    on["type"] = o.cls;
                    SetNumber(on, "x", o.x);
                    SetNumber(on, "y", o.y);
                    SetNumber(on, "width", o.width);
                    SetNumber(on, "height", o.height);
                    SetNumber(on, "rotation", o.rotation);
                    on["visible"] = true;
                    if (o.shape == Shape::Point) on["point"] = true;
                    if (o.shape == Shape::Ellipse) on["ellipse"] = true;
                    WriteProperties(on, o.properties);
                    objects.push_back(std::move(on));
                }
                j["objects"] = std::move(objects);
                break;
            }
            case Layer::Kind::Tiles:
                j["width"] = l.width;
                j["height"] = l.height;
                // The numbers keep their flip bits, and no "encoding" is written, so ReadCells
                // takes them as a list.
                j["data"] = l.cells;
                break;
            case Layer::Kind::Group: j["layers"] = WriteLayers(l.layers); break;
            case Layer::Kind::Image: j["image"] = l.image; break;
        }
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace

Map ReadTmj(const std::string& text, const std::string& fileName, FileSource& files) {
    const Where where{fileName, {}, -1};
    const Json j = Parse(text, where);
    // A file without a "type" is let through; only a different one, such as a tileset's, is
    // refused.
    if (Field(j, "type") && Str(j, "type", where) != "map")
        Refuse(where, "not a Tiled map: its type is \"" + Str(j, "type", where) + "\"");
    Map map;
    // Tiled wrote the format's version as a number before 1.6 and as a string since.
    if (const Json* v = Field(j, "version")) {
        if (v->is_string())
            map.version = Str(j, "version", where);
        else if (v->is_number())
            map.version = NumberText(Real(j, "version", where));
        else
            Refuse(where, "version is neither a number nor a string");
    } else {
        // Without this a file that gives no version would keep the default of the Map struct and
        // appear to have stated it.
        map.version.clear();
    }
    map.tiledVersion = Str(j, "tiledversion", where);
    map.orientation = Str(j, "orientation", where);
    map.renderOrder = Str(j, "renderorder", where);
    map.infinite = Flag(j, "infinite", where);
    // Refused before the sizes and layers are read, so the user is told the real cause and not
    // about chunks in some layer.
    if (map.infinite) Refuse(where, "the map is infinite: give it a fixed size");
    // An absent size reads as 0, which SideOf refuses, so none of the four sides can be left out.
    map.width = SideOf(Whole(j, "width", 0, where), "width", where);
    map.height = SideOf(Whole(j, "height", 0, where), "height", where);
    map.tileWidth = SideOf(Whole(j, "tilewidth", 0, where), "tilewidth", where);
    map.tileHeight = SideOf(Whole(j, "tileheight", 0, where), "tileheight", where);
    map.nextLayerId = Whole(j, "nextlayerid", 1, where);
    map.nextObjectId = Whole(j, "nextobjectid", 1, where);
    map.properties = ReadProperties(j, where);
    for (const Json& e : List(j, "tilesets", where)) {
        if (map.tilesets.size() >= static_cast<size_t>(kMaxTilesets))
            Refuse(where, "more than " + std::to_string(kMaxTilesets) + " tilesets");
        const Json& t = Entry(e, "tileset", where);
        Tileset set;
        // As with tile ids, the fallback of -1 gets an absent firstgid refused. The check also
        // comes before the narrowing to 32 bits further down.
        const long long first = Whole(t, "firstgid", -1, where);
        if (first < 1 || first >= kMaxGid) Refuse(where, "a tileset has no usable firstgid");
        const std::string source = Str(t, "source", where);
        if (source.empty())
            ReadTiles(t, set, {}, files, where);
        else
            set = ReadExternalTileset(source, files, where);
        // Set after the branch on purpose: an external tileset replaces `set` as a whole, which
        // would wipe a source or firstGid stored earlier.
        set.source = source;
        set.firstGid = static_cast<uint32_t>(first);
        map.tilesets.push_back(std::move(set));
    }
    Reader reader{fileName, files};
    // One Reader covers the whole map; a second call on it would carry on from the counts of the
    // first.
    reader.ReadLayers(j, map.layers, 0, where);
    return map;
}

Tileset ReadTsj(const std::string& text, const std::string& path, FileSource& files, const Where& asker) {
    // Refusals name both files, as in `stage.tmj (tileset kit.tsj)`, since the tileset is reached
    // only through the map that asks for it.
    const Where where{asker.file + " (tileset " + path + ")", {}, -1};
    const Json j = Parse(text, where);
    Tileset t;
    ReadTiles(j, t, path, files, where);
    return t;
}

// ordered_json keeps keys in the order they are first set, so the order of these assignments is
// the order in the file; moving one changes the output.
std::string WriteTmj(const Map& map) {
    OrderedJson j;
    j["compressionlevel"] = -1;
    j["height"] = map.height;
    j["infinite"] = map.infinite;
    j["layers"] = WriteLayers(map.layers);
    j["nextlayerid"] = map.nextLayerId;
    j["nextobjectid"] = map.nextObjectId;
    j["orientation"] = map.orientation;
    WriteProperties(j, map.properties);
    j["renderorder"] = map.renderOrder;
    if (!map.tiledVersion.empty()) j["tiledversion"] = map.tiledVersion;
    j["tileheight"] = map.tileHeight;
    OrderedJson sets = OrderedJson::array();
    for (const Tileset& t : map.tilesets) {
        OrderedJson s;
        s["firstgid"] = t.firstGid;
        // An external tileset goes out as its reference only. What the reader filled in from the
        // other file is not copied into the map.
        if (!t.source.empty()) {
            s["source"] = t.source;
            sets.push_back(std::move(s));
            continue;
        }
        s["columns"] = t.columns;
        if (!t.image.empty()) s["image"] = t.image;
        s["margin"] = 0;
        s["name"] = t.name;
        s["spacing"] = 0;
        s["tilecount"] = t.tileCount;
        s["tileheight"] = t.tileHeight;
        OrderedJson tiles = OrderedJson::array();
        for (const Tile& tile : t.tiles) {
            OrderedJson tj;
            tj["id"] = tile.id;
            // Only a tile with a picture of its own gets these keys; ReadTiles reads them back as
            // an empty path and zero sizes when they are absent.
            if (!tile.image.empty()) {
                tj["image"] = tile.image;
                tj["imageheight"] = tile.imageHeight;
                tj["imagewidth"] = tile.imageWidth;
            }
            WriteProperties(tj, tile.properties);
            if (!tile.cls.empty()) tj["type"] = tile.cls;
            tiles.push_back(std::move(tj));
        }
        s["tiles"] = std::move(tiles);
        s["tilewidth"] = t.tileWidth;
        sets.push_back(std::move(s));
    }
    j["tilesets"] = std::move(sets);
    j["tilewidth"] = map.tileWidth;
    j["type"] = "map";
    j["version"] = map.version;
    j["width"] = map.width;
    // Indents by one space a level. dump throws its own exception, not a Refusal, when a string in
    // the map is not valid UTF-8.
    return j.dump(1) + "\n";
}

}  // namespace pelo::packs
