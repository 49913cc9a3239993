#pragma once
// A Tiled map as either of Tiled's formats holds it (.tmx XML, .tmj JSON),
// reduced to what a stage is made of, so that one set of rules turns either
// into a stage record and one model is written out as either. Readers keep
// what the file says, checked only for shape (types, sizes, limits); what it
// means for a stage is stage_map's business.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace pelo::packs {

// Where a refusal points: the file, and inside it the layer and the object.
struct Where {
    std::string file;
    std::string layer;         // empty: the map itself
    long long object = -1;     // the object's id, or -1
    std::string Text() const;  // `file: layer "L", object 7`
};

// One line saying why a map, a tileset or a manifest is refused.
class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] void Refuse(const Where& where, const std::string& what);

// A custom property. Tiled gives each a type: "string", "int", "float",
// "bool", "color", "file", "object" or "class"; an enum is a string or an int
// with the enum's name as its property type.
struct Property {
    std::string name;
    std::string type = "string";
    std::string propertyType;
    std::variant<std::string, double, bool> value;
    bool operator==(const Property&) const = default;
};
using Properties = std::vector<Property>;

enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Text };

struct Object {
    long long id = 0;
    std::string name;
    std::string cls;   // the kind: "type" in Tiled 1.8 and 1.10+, "class" in 1.9
    uint32_t gid = 0;  // a tile object's tile, flip bits included; 0 for none
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
    Shape shape = Shape::Rectangle;
    std::string templateFile;  // an instance of an object template
    Properties properties;
    bool operator==(const Object&) const = default;
};

struct Layer {
    enum class Kind { Objects, Tiles, Group, Image };
    Kind kind = Kind::Objects;
    long long id = 0;
    std::string name;
    double offsetX = 0, offsetY = 0;
    std::vector<Object> objects;  // Objects
    int width = 0, height = 0;    // Tiles: the cells, row by row, gids with flip bits
    std::vector<uint32_t> cells;
    std::vector<Layer> layers;  // Group
    std::string image;          // Image
    Properties properties;
    bool operator==(const Layer&) const = default;
};

struct Tile {
    int id = 0;
    std::string cls;
    std::string image;  // a tile of a collection of images
    int imageWidth = 0, imageHeight = 0;
    Properties properties;
    bool operator==(const Tile&) const = default;
};

struct Tileset {
    uint32_t firstGid = 1;
    std::string source;  // an external tileset file, as the map names it; the rest is read from it
    std::string name;
    int tileWidth = 32, tileHeight = 32, tileCount = 0, columns = 0;
    std::string image;  // a tileset of one image
    std::vector<Tile> tiles;
    bool operator==(const Tileset&) const = default;
};

struct Map {
    std::string version = "1.8";
    std::string tiledVersion;
    std::string orientation = "orthogonal";
    std::string renderOrder = "right-down";
    int width = 0, height = 0, tileWidth = 32, tileHeight = 32;
    bool infinite = false;
    long long nextLayerId = 1, nextObjectId = 1;
    Properties properties;
    std::vector<Tileset> tilesets;
    std::vector<Layer> layers;
    bool operator==(const Map&) const = default;
};

// Limits that keep a stranger's file from costing more than a stage is worth.
inline constexpr size_t kMaxMapBytes = 4u << 20;
inline constexpr size_t kMaxTilesetBytes = 1u << 20;
inline constexpr int kMaxMapTiles = 256;  // on either side: 8192 pixels
inline constexpr int kMaxLayers = 64;     // all of them, those in groups included
inline constexpr int kMaxGroupDepth = 8;
inline constexpr int kMaxObjects = 1024;
inline constexpr int kMaxTilesets = 16;
inline constexpr int kMaxTilesPerSet = 1024;
inline constexpr int kMaxProperties = 64;  // on one map, layer, object or tile
inline constexpr size_t kMaxText = 4096;   // one name, class, path or property value
inline constexpr int kMaxNesting = 32;     // JSON arrays and objects within each other

// Reads the text of a file that a map names (an external tileset), relative
// to the map's own folder; refuses what it may not read.
class FileSource {
public:
    virtual ~FileSource() = default;
    virtual std::string Read(const std::string& relative, size_t limit, const Where& asker) = 0;
    // A path the map names but the game does not read (an image): refused
    // when it leads out of where the map may look.
    virtual void CheckPath(const std::string& relative, const Where& asker) = 0;
};

// The two formats. A reader fills in external tilesets from `files` (their
// `source` stays as the map names it) and refuses with the file's name.
Map ReadTmx(const std::string& text, const std::string& fileName, FileSource& files);
Map ReadTmj(const std::string& text, const std::string& fileName, FileSource& files);
std::string WriteTmx(const Map& map);
std::string WriteTmj(const Map& map);
std::string WriteTsx(const Tileset& tileset);  // an external tileset

// The flip bits of a gid, and the tile it names.
inline constexpr uint32_t kGidFlipBits = 0xF0000000u;
inline uint32_t TileOf(uint32_t gid) { return gid & ~kGidFlipBits; }

}  // namespace pelo::packs
