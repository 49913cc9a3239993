// Tiled's XML formats: maps (.tmx) and tilesets (.tsx), read with pugixml
// and written back with it, so every name and text is escaped as XML wants.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "packs/layer_data.h"
#include "packs/tiled_formats.h"

namespace pelo::packs {
namespace {

// A missing attribute arrives here as a null handle, whose value() is an empty string, so absent
// and empty look the same to the caller. The limit is inclusive: a text of exactly kMaxText bytes
// passes. As everywhere below, the code goes straight on after Refuse, so it relies on Refuse
// never returning.
std::string Text(const pugi::xml_attribute& a, const char* what, const Where& where) {
    std::string s = a.value();
    if (s.size() > kMaxText) Refuse(where, std::string(what) + " is longer than " + std::to_string(kMaxText));
    return s;
}

std::string Attr(const pugi::xml_node& n, const char* name, const Where& where) {
    return Text(n.attribute(name), name, where);
}

// The fallback stands in only for an absent attribute. One that is present but empty or malformed
// still goes to ParseWhole. Callers that need the attribute pass a fallback outside its range,
// such as -1 for a tile id, so that their range check catches a missing one too.
long long IntAttr(const pugi::xml_node& n, const char* name, long long fallback, const Where& where) {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a) return fallback;
    return ParseWhole(a.value(), name, where);
}

// Absent means 0, which is why the writer can leave out offsets, sizes and rotations that are 0.
double RealAttr(const pugi::xml_node& n, const char* name, const Where& where) {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a) return 0;
    return ParseReal(a.value(), name, where);
}

// The kind of an object or a tile: "class" in Tiled 1.9, "type" before and after.
std::string ClassAttr(const pugi::xml_node& n, const Where& where) {
    return KindOf(Attr(n, "type", where), Attr(n, "class", where), where);
}

// An owner without a "properties" child gives a null node, whose children are an empty range, so
// the result is simply empty. Document order is kept.
Properties ReadProperties(const pugi::xml_node& owner, const Where& where) {
    Properties out;
    for (const pugi::xml_node p : owner.child("properties").children("property")) {
        if (out.size() >= static_cast<size_t>(kMaxProperties))
            Refuse(where, "more than " + std::to_string(kMaxProperties) + " properties");
        Property prop;
        prop.name = Attr(p, "name", where);
        // Tiled omits the type of a plain string. WriteProperties omits it as well, so this
        // default must stay in step with the check there.
        prop.type = p.attribute("type") ? Attr(p, "type", where) : "string";
        prop.propertyType = Attr(p, "propertytype", where);
        // A string of several lines is the element's text instead of its value.
        const std::string text = p.attribute("value") ? Attr(p, "value", where) : std::string(p.text().get());
        // Attr has already held a "value" attribute to this limit. The check matters for element
        // text, which does not pass through Attr.
        if (text.size() > kMaxText) Refuse(where, "property \"" + prop.name + "\" is too long");
        prop.value = PropertyValue(prop.name, prop.type, text, where);
        out.push_back(std::move(prop));
    }
    return out;
}

// An object's own values as XML holds them: attributes, and parts as children.
struct XmlFields {
    // A handle into the parsed document, not a copy, so the document must outlive this struct.
    pugi::xml_node n;
    std::string Text(const char* name, const Where& where) const { return Attr(n, name, where); }
    long long Whole(const char* name, long long fallback, const Where& where) const {
        return IntAttr(n, name, fallback, where);
    }
    double Real(const char* name, const Where& where) const { return RealAttr(n, name, where); }
    // Looks at child elements, not attributes: a point object, for example, is marked by an empty
    // "point" child, as WriteLayers writes it.
    bool Has(const char* part, const Where&) const { return static_cast<bool>(n.child(part)); }
    Properties Own(const Where& where) const { return ReadProperties(n, where); }
};

// Carries what one read shares across its recursion: the file's name for messages, the source that
// checks paths, and running totals. Use a fresh Reader for each document, since the totals are
// never reset.
struct Reader {
    // Held by reference, so the string given at construction must live as long as the Reader.
    const std::string& fileName;
    FileSource& files;
    // Both totals cover the whole document, nested groups included, so splitting content over many
    // groups does not get round the limits.
    int layers = 0;
    int objects = 0;

    // A place that names the file but no layer, for errors found before a layer's name is known.
    Where At() const { return {fileName, {}, -1}; }

    // Shared by tilesets embedded in a map and those in their own file. The owner is the path of
    // the tileset's file, or empty when embedded; Beside combines it with each image path before
    // the check, while the tileset keeps the path as it was written.
    void ReadTiles(const pugi::xml_node& n, Tileset& t, const std::string& owner, const Where& where) {
        t.name = Attr(n, "name", where);
        t.tileWidth = static_cast<int>(IntAttr(n, "tilewidth", 0, where));
        t.tileHeight = static_cast<int>(IntAttr(n, "tileheight", 0, where));
        t.tileCount = static_cast<int>(IntAttr(n, "tilecount", 0, where));
        t.columns = static_cast<int>(IntAttr(n, "columns", 0, where));
        if (const pugi::xml_node image = n.child("image")) {
            t.image = Attr(image, "source", where);
            files.CheckPath(Beside(owner, t.image), where);
        }
        for (const pugi::xml_node tile : n.children("tile")) {
            if (t.tiles.size() >= static_cast<size_t>(kMaxTilesPerSet))
                Refuse(where, "tileset \"" + t.name + "\" has more than " + std::to_string(kMaxTilesPerSet) + " tiles");
            Tile one;
            // The fallback of -1 makes a missing id fail the range check below. That check runs on
            // the long long, before the cast to int could change the value.
            const long long id = IntAttr(tile, "id", -1, where);
            if (id < 0 || id >= kMaxGid) Refuse(where, "a tile of tileset \"" + t.name + "\" has no usable id");
            one.id = static_cast<int>(id);
            one.cls = ClassAttr(tile, where);
            one.properties = ReadProperties(tile, where);
            // Tiles may each have an image of their own, in addition to or instead of the
            // tileset's single image.
            if (const pugi::xml_node image = tile.child("image")) {
                one.image = Attr(image, "source", where);
                one.imageWidth = static_cast<int>(IntAttr(image, "width", 0, where));
                one.imageHeight = static_cast<int>(IntAttr(image, "height", 0, where));
                files.CheckPath(Beside(owner, one.image), where);
            }
            t.tiles.push_back(std::move(one));
        }
    }

    Tileset ReadTileset(const pugi::xml_node& n) {
        const Where where = At();
        Tileset t;
        // A firstgid must be at least 1, because gid 0 stands for an empty cell. Missing counts as
        // -1 and is refused.
        const long long first = IntAttr(n, "firstgid", -1, where);
        if (first < 1 || first >= kMaxGid) Refuse(where, "a tileset has no usable firstgid");
        t.firstGid = static_cast<uint32_t>(first);
        t.source = Attr(n, "source", where);
        // Without a source the tileset's content sits in this very element, so there is no owner
        // path to resolve images against.
        if (t.source.empty()) {
            ReadTiles(n, t, {}, where);
            return t;
        }
        const Tileset external = ReadExternalTileset(t.source, files, where);
        // The assignment below replaces the whole struct, so the two values that belong to the
        // map's reference are set aside and put back afterwards. If the map says firstgid 101, the
        // result has the external file's tiles but still starts at 101.
        const uint32_t firstGid = t.firstGid;
        const std::string source = t.source;
        t = external;
        t.firstGid = firstGid;
        t.source = source;
        return t;
    }

    // Counts before reading, so an object over the limit is refused without its fields being
    // parsed. Exactly kMaxObjects are accepted.
    Object ReadObject(const pugi::xml_node& n, const Where& layer) {
        if (++objects > kMaxObjects) Refuse(layer, "more than " + std::to_string(kMaxObjects) + " objects");
        return ReadObjectFields(XmlFields{n}, layer);
    }

    void ReadCells(const pugi::xml_node& n, Layer& l, const Where& where) {
        // The cell count is settled first, since each of the decoding branches below is held to
        // it.
        const size_t cells = LayerCells(IntAttr(n, "width", 0, where), IntAttr(n, "height", 0, where), l, where);
        const pugi::xml_node data = n.child("data");
        if (!data) {
            // A layer without data is taken as entirely empty rather than as an error.
            l.cells.assign(cells, 0);
            return;
        }
        if (data.child("chunk")) Refuse(where, "the layer is stored in chunks, as only infinite maps are");
        const std::string encoding = Attr(data, "encoding", where);
        const std::string compression = Attr(data, "compression", where);
        if (encoding == "csv") {
            l.cells = DecodeCsvCells(data.text().get(), cells, where);
        } else if (encoding == "base64") {
            l.cells = DecodeBase64Cells(data.text().get(), compression, cells, where);
        } else if (encoding.empty()) {
            // The oldest form: one element per cell.
            for (const pugi::xml_node tile : data.children("tile")) {
                // Checked before the push, so the vector never grows past the expected count. With
                // 4 cells, a fifth tile element is refused.
                if (l.cells.size() == cells) Refuse(where, "the layer holds more tiles than it has cells");
                l.cells.push_back(GidOf(IntAttr(tile, "gid", 0, where), where));
            }
            // Pads a short list with empty cells: 3 tile elements for 4 cells leave the last one
            // 0.
            l.cells.resize(cells, 0);
        } else {
            Refuse(where, "the layer's data is encoded as \"" + encoding + "\", which is neither csv nor base64");
        }
    }

    // Appends the layers under parent to out in document order and calls itself for groups.
    // Elements with other tags, such as "properties" or "tileset", are skipped here without
    // counting as layers.
    void ReadLayers(const pugi::xml_node& parent, std::vector<Layer>& out, int depth) {
        for (const pugi::xml_node n : parent.children()) {
            const std::string tag = n.name();
            Layer::Kind kind;
            if (tag == "objectgroup")
                kind = Layer::Kind::Objects;
            else if (tag == "layer")
                kind = Layer::Kind::Tiles;
            else if (tag == "group")
                kind = Layer::Kind::Group;
            else if (tag == "imagelayer")
                kind = Layer::Kind::Image;
            else
                continue;
            if (++layers > kMaxLayers) Refuse(At(), "more than " + std::to_string(kMaxLayers) + " layers");
            Layer l;
            l.kind = kind;
            // The name is read with At() because the more precise place built on the next line
            // needs that name.
            l.name = Attr(n, "name", At());
            const Where where{fileName, l.name, -1};
            l.id = IntAttr(n, "id", 0, where);
            l.offsetX = RealAttr(n, "offsetx", where);
            l.offsetY = RealAttr(n, "offsety", where);
            l.properties = ReadProperties(n, where);
            switch (kind) {
                case Layer::Kind::Objects:
                    for (const pugi::xml_node o : n.children("object")) l.objects.push_back(ReadObject(o, where));
                    break;
                case Layer::Kind::Tiles: ReadCells(n, l, where); break;
                case Layer::Kind::Group:
                    // The map's own children have depth 0. With a limit of 2, a group inside a
                    // group is accepted and a third level is refused, which also bounds this
                    // function's recursion.
                    if (depth + 1 > kMaxGroupDepth)
                        Refuse(where, "groups are nested more than " + std::to_string(kMaxGroupDepth) + " deep");
                    ReadLayers(n, l.layers, depth + 1);
                    break;
                case Layer::Kind::Image:
                    // A missing "image" child is harmless: the null node yields an empty source,
                    // and the path check is then skipped.
                    l.image = Attr(n.child("image"), "source", where);
                    if (!l.image.empty()) files.CheckPath(l.image, where);
                    break;
            }
            out.push_back(std::move(l));
        }
    }
};

// The returned document owns all nodes, so callers must keep it alive while they use any node or
// XmlFields taken from it.
pugi::xml_document Parse(const std::string& text, const Where& where, const char* root) {
    pugi::xml_document doc;
    // load_buffer parses its own copy, so the text need not outlive the call.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!r)
        Refuse(where, std::string("not readable as XML: ") + r.description() + " at byte " + std::to_string(r.offset));
    if (std::string(doc.document_element().name()) != root)
        Refuse(where, std::string("not a Tiled ") + (std::string(root) == "map" ? "map" : "tileset") +
                          ": its root element is <" + doc.document_element().name() + ">, not <" + root + ">");
    return doc;
}

// A pugi::xml_node is a light handle, so passing it by value still changes the caller's document.
// With nothing to write, no empty "properties" element is left behind.
void WriteProperties(pugi::xml_node owner, const Properties& properties) {
    if (properties.empty()) return;
    pugi::xml_node list = owner.append_child("properties");
    for (const Property& p : properties) {
        pugi::xml_node n = list.append_child("property");
        n.append_attribute("name") = p.name.c_str();
        if (p.type != "string") n.append_attribute("type") = p.type.c_str();
        if (!p.propertyType.empty()) n.append_attribute("propertytype") = p.propertyType.c_str();
        // The value always goes into the attribute, even for a string of several lines.
        // ReadProperties looks there first. pugixml copies the text, so the temporary string may
        // die at the end of the statement.
        n.append_attribute("value") = PropertyText(p).c_str();
    }
}

void SetNumber(pugi::xml_node n, const char* name, double v) { n.append_attribute(name) = NumberText(v).c_str(); }

// The counterpart of Reader::ReadLayers: values equal to the reader's defaults are left out, and
// groups recurse.
void WriteLayers(pugi::xml_node parent, const std::vector<Layer>& layers) {
    for (const Layer& l : layers) {
        // Indexed by the numeric value of Layer::Kind, so the order must match the enum's.
        // Reordering the enum or adding a kind means changing this table too.
        static const char* const kTags[] = {"objectgroup", "layer", "group", "imagelayer"};
        pugi::xml_node n = parent.append_child(kTags[static_cast<int>(l.kind)]);
        n.append_attribute("id") = l.id;
        n.append_attribute("name") = l.name.c_str();
        if (l.kind == Layer::Kind::Tiles) {
            // Only tile layers carry a size, which ReadCells needs to work out the number of
            // cells.
            n.append_attribute("width") = l.width;
            n.append_attribute("height") = l.height;
        }
        if (l.offsetX != 0) SetNumber(n, "offsetx", l.offsetX);
        if (l.offsetY != 0) SetNumber(n, "offsety", l.offsetY);
        WriteProperties(n, l.properties);
        switch (l.kind) {
            case Layer::Kind::Objects:
                for (const Object& o : l.objects) {
                    pugi::xml_node on = n.append_child("object");
                    on.append_attribute("id") = o.id;
                    if (!o.name.empty()) on.append_attribute("name") = o.name.c_str();
                    if (!o.cls.empty()) on.append_attribute("type") = o.cls.c_str();
                    if (o.gid != 0) on.append_attribute("gid") = o.gid;
                    SetNumber(on, "x", o.x);
                    SetNumber(on, "y", o.y);
                    if (o.width != 0) SetNumber(on, "width", o.width);
                    if (o.height != 0) SetNumber(on, "height", o.height);
                    if (o.rotation != 0) SetNumber(on, "rotation", o.rotation);
                    WriteProperties(on, o.properties);
                    if (o.shape == Shape::Point) on.append_child("point");
                    if (o.shape == Shape::Ellipse) on.append_child("ellipse");
                }
                break;
            case Layer::Kind::Tiles: {
                pugi::xml_node data = n.append_child("data");
                data.append_attribute("encoding") = "csv";
                std::string csv = "\n";
                // Each cell but the last is followed by a comma, and each full row by a line
                // break. Width 3 with cells 1 to 6 gives "1,2,3," on one line and "4,5,6" on the
                // next.
                for (size_t i = 0; i < l.cells.size(); ++i)
                    csv += std::to_string(l.cells[i]) + (i + 1 < l.cells.size() ? "," : "") +
                           ((i + 1) % static_cast<size_t>(l.width) == 0 ? "\n" : "");
                data.text() = csv.c_str();
                break;
            }
            case Layer::Kind::Group: WriteLayers(n, l.layers); break;
            case Layer::Kind::Image: n.append_child("image").append_attribute("source") = l.image.c_str(); break;
        }
    }
}

// With inMap set, the element belongs to a map and carries a firstgid; otherwise it is the root of
// a tileset's own file, which knows nothing of gids.
void WriteTileset(pugi::xml_node n, const Tileset& t, bool inMap) {
    if (inMap) n.append_attribute("firstgid") = t.firstGid;
    // An external tileset is written as a mere reference. Its tiles, though loaded in memory, stay
    // out of the map, so changes to them are saved only through WriteTsx.
    if (inMap && !t.source.empty()) {
        n.append_attribute("source") = t.source.c_str();
        return;
    }
    n.append_attribute("name") = t.name.c_str();
    n.append_attribute("tilewidth") = t.tileWidth;
    n.append_attribute("tileheight") = t.tileHeight;
    n.append_attribute("tilecount") = t.tileCount;
    n.append_attribute("columns") = t.columns;
    if (!t.image.empty()) n.append_child("image").append_attribute("source") = t.image.c_str();
    for (const Tile& tile : t.tiles) {
        pugi::xml_node tn = n.append_child("tile");
        tn.append_attribute("id") = tile.id;
        if (!tile.cls.empty()) tn.append_attribute("type") = tile.cls.c_str();
        WriteProperties(tn, tile.properties);
        if (!tile.image.empty()) {
            pugi::xml_node image = tn.append_child("image");
            if (tile.imageWidth > 0) image.append_attribute("width") = tile.imageWidth;
            if (tile.imageHeight > 0) image.append_attribute("height") = tile.imageHeight;
            image.append_attribute("source") = tile.image.c_str();
        }
    }
}

std::string Saved(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// Adds the XML declaration by hand so that it names the encoding Saved writes. pugixml adds its
// own only when a document has none. It must come before the root element is appended.
pugi::xml_document Declared() {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    return doc;
}

}  // namespace

Map ReadTmx(const std::string& text, const std::string& fileName, FileSource& files) {
    const Where where{fileName, {}, -1};
    const pugi::xml_document doc = Parse(text, where, "map");
    const pugi::xml_node m = doc.document_element();
    Reader reader{fileName, files};
    Map map;
    map.version = Attr(m, "version", where);
    map.tiledVersion = Attr(m, "tiledversion", where);
    map.orientation = Attr(m, "orientation", where);
    map.renderOrder = Attr(m, "renderorder", where);
    map.infinite = IntAttr(m, "infinite", 0, where) != 0;
    // Refused before sizes and layers are read, so the user is told the real cause rather than of
    // a chunked layer.
    if (map.infinite) Refuse(where, "the map is infinite: give it a fixed size");
    map.width = SideOf(IntAttr(m, "width", 0, where), "width", where);
    map.height = SideOf(IntAttr(m, "height", 0, where), "height", where);
    map.tileWidth = SideOf(IntAttr(m, "tilewidth", 0, where), "tilewidth", where);
    map.tileHeight = SideOf(IntAttr(m, "tileheight", 0, where), "tileheight", where);
    // Absent counters start at 1. They are taken as the file states them, not worked out from the
    // ids in use.
    map.nextLayerId = IntAttr(m, "nextlayerid", 1, where);
    map.nextObjectId = IntAttr(m, "nextobjectid", 1, where);
    map.properties = ReadProperties(m, where);
    for (const pugi::xml_node t : m.children("tileset")) {
        if (map.tilesets.size() >= static_cast<size_t>(kMaxTilesets))
            Refuse(where, "more than " + std::to_string(kMaxTilesets) + " tilesets");
        map.tilesets.push_back(reader.ReadTileset(t));
    }
    // Depth 0 marks the map itself. The same Reader serves the whole map, so the layer and object
    // totals run over every level.
    reader.ReadLayers(m, map.layers, 0);
    return map;
}

// Leaves firstGid and source unset, as they belong to the map that refers to the tileset;
// ReadTileset fills them in for its result.
Tileset ReadTsx(const std::string& text, const std::string& path, FileSource& files, const Where& asker) {
    // Names both files in errors, for example "a.tmx (tileset b.tsx)". The Reader below refers to
    // this string, so it must be declared first and outlive it.
    const Where where{asker.file + " (tileset " + path + ")", {}, -1};
    const pugi::xml_document doc = Parse(text, where, "tileset");
    Reader reader{where.file, files};
    Tileset t;
    reader.ReadTiles(doc.document_element(), t, path, where);
    return t;
}

std::string WriteTmx(const Map& map) {
    pugi::xml_document doc = Declared();
    pugi::xml_node m = doc.append_child("map");
    m.append_attribute("version") = map.version.c_str();
    if (!map.tiledVersion.empty()) m.append_attribute("tiledversion") = map.tiledVersion.c_str();
    m.append_attribute("orientation") = map.orientation.c_str();
    m.append_attribute("renderorder") = map.renderOrder.c_str();
    m.append_attribute("width") = map.width;
    m.append_attribute("height") = map.height;
    m.append_attribute("tilewidth") = map.tileWidth;
    m.append_attribute("tileheight") = map.tileHeight;
    m.append_attribute("infinite") = map.infinite ? 1 : 0;
    m.append_attribute("nextlayerid") = map.nextLayerId;
    m.append_attribute("nextobjectid") = map.nextObjectId;
    // Properties, tilesets and layers go out in this order, and the order within each list is
    // kept, since the order of layers is their drawing order in Tiled.
    WriteProperties(m, map.properties);
    for (const Tileset& t : map.tilesets) WriteTileset(m.append_child("tileset"), t, true);
    WriteLayers(m, map.layers);
    return Saved(doc);
}

std::string WriteTsx(const Tileset& tileset) {
    pugi::xml_document doc = Declared();
    pugi::xml_node t = doc.append_child("tileset");
    t.append_attribute("version") = "1.8";
    // Passing false writes the full content even if the tileset has a source, where true would
    // leave only a reference.
    WriteTileset(t, tileset, false);
    return Saved(doc);
}

}  // namespace pelo::packs
