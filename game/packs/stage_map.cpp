/*
 * Translates between a tile map and the stage record the game plays, in both directions. Reading
 * goes through Builder: it gathers the map's objects and cells as placements, fixes the view's
 * corner, gives the placements slots in the record's tables, and refuses a map that breaks a rule.
 * Writing goes through MapFromStage, which lays a record's objects out in the order the reader
 * fills slots and names a slot only where the reader would choose another. A change to how slots
 * are assigned, to the "parked" text or to the colour formulas therefore has to be made on both
 * sides.
 */
#include "packs/stage_map.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <sstream>

#include "core/tuning.h"
#include "packs/kinds.h"
#include "play/draw.h"
#include "stages/summary.h"

namespace pelo::packs {
namespace {

constexpr int kTile = 32;
constexpr int kHalf = kTile / 2;
constexpr int kView = kPlayArea;  // the view object's size as the exporter writes it
// The top bit of a tile number in the map format; it says how the tile is drawn, not which tile it
// is.
constexpr uint32_t kFlippedHorizontally = 0x80000000u;

// Matched by index with kOrientations: the reader turns a name into an orientation and the writer
// an orientation into a name, so both lists must keep the same order and length.
const char* const kGradients[] = {"from-top", "from-bottom", "from-left"};
// The rows of block pictures a map may choose.
constexpr std::pair<const char*, int> kTileRows[] = {{"meadow", kMeadowTiles},
                                                     {"brick", kBrickTiles},
                                                     {"ice", kIceTiles},
                                                     {"stone", kStoneTiles},
                                                     {"candy", kCandyTiles}};
constexpr Orientation kOrientations[] = {Orientation::RowsFromTop, Orientation::RowsFromBottom,
                                         Orientation::ColumnsFromLeft};
// A map that names no background: a pale sky, lighter towards the bottom.
constexpr BackgroundGradient kDefaultBackground{Orientation::RowsFromTop, Ramp(120, 1, 2), Ramp(170, 1, 3), Const(255)};

// One thing the map places, where and as what.
struct Placement {
    // Null until the class has been resolved. Placements stored in Builder always have it, as
    // Gather's helpers set it before they call Add.
    const KindInfo* kind = nullptr;
    long long cx = 0, cy = 0;     // the centre, in map pixels
    long long left = 0, top = 0;  // the top-left corner (the view's place)
    // Empty until the map names a slot or AssignSlots chooses one; once that has run, a placement
    // whose kind has a table always has a slot.
    std::optional<int> slot;
    // "left", "right" or empty; empty counts as right.
    std::string facing;
    Where where;
    std::string cell;  // a tile layer's cell, "cell 3,4", for messages
    Pos at{};          // in record coordinates, once the view is known
};

// A cell has no object id to point at, so its column and row go in front of the message instead.
[[noreturn]] void Fail(const Placement& p, const std::string& what) {
    Refuse(p.where, p.cell.empty() ? what : p.cell + ": " + what);
}

// The first property of that name wins. The pointer leads into the list, so it lasts no longer
// than the list does.
const Property* Find(const Properties& list, std::string_view name) {
    for (const Property& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

// Null both for a missing property and for one of another type; a caller that must tell the two
// apart checks the property first.
const std::string* TextOf(const Property* p) { return p ? std::get_if<std::string>(&p->value) : nullptr; }

struct TileInfo {
    const Tileset* set = nullptr;
    const Tile* tile = nullptr;  // none: a tile without an entry, so without a class
    int id = 0;
};

// The tile belongs to the tileset with the highest first number that does not exceed it. With
// tilesets starting at 1 and 49, number 50 is tile 1 of the second. The order of the tilesets in
// the map does not matter.
TileInfo TileFor(const Map& map, uint32_t gid, const Where& where) {
    const uint32_t id = TileOf(gid);
    TileInfo info;
    for (const Tileset& t : map.tilesets)
        if (t.firstGid <= id && (!info.set || t.firstGid > info.set->firstGid)) info.set = &t;
    if (!info.set) Refuse(where, "gid " + std::to_string(id) + " names no tile of the map's tilesets");
    info.id = static_cast<int>(id - info.set->firstGid);
    for (const Tile& tile : info.set->tiles)
        if (tile.id == info.id) info.tile = &tile;
    return info;
}

std::string TileName(const TileInfo& t) {
    return "tile " + std::to_string(t.id) + " of tileset \"" + t.set->name + "\"";
}

// Builds one stage from one map. Its steps pass their results on through the members, so an
// instance serves a single Build.
class Builder {
public:
    Builder(const Map& map, const std::string& file) : map_(map), file_(file) {}

    // The order of the steps matters. Nothing may be added to placements_ after the gathering,
    // since start, goal and later placed_ point into it. The view must be placed before record
    // coordinates exist, and AssignSlots must fill placed_ before the three steps after it read
    // it.
    StageMap Build(const std::string& name) {
        CheckMap();
        for (const Layer& l : map_.layers) Gather(l);
        const Placement& start = One(Kind::Start, "no start: place one object of class start");
        const Placement& goal = One(Kind::Goal, "no goal: place one object of class goal");
        // Comes before the view is placed and positions are narrowed to 16 bits, so those steps
        // work only on places within the map.
        for (const Placement& p : placements_) CheckInsideWorld(p);
        PlaceView(start);
        for (Placement& p : placements_) {
            // Record coordinates are counted from the view's corner: with the corner at 32,36 a
            // centre at 48,48 becomes 16,12. Objects left of the view or above it get negative
            // ones.
            p.at = {static_cast<int16_t>(p.cx - viewLeft_), static_cast<int16_t>(p.cy - viewTop_)};
            // A slot at a parking value on both axes reads as unused.
            if (p.kind->table != Table::None && IsParked(p.at))
                Fail(p, "it stands where unused objects wait, " + std::to_string(p.at.x) + "," +
                            std::to_string(p.at.y) + " from the view's corner: move it a pixel");
        }

        StageMap out;
        StageRecord& r = out.record;
        // The record starts with unused slots at the default parking value; AssignSlots then
        // overwrites those the map fills, and ApplyParked may move the rest.
        r = ParkedRecord(name, 1, kMapParking, kMapParking);
        Park(r.warpA, kMapParking);
        Park(r.warpB, kMapParking);
        Park(r.warpC, kMapParking);
        r.start = start.at;
        r.facing = FacingOf(start);
        AssignSlots(r, goal);
        ApplyParked(r);
        CheckStart(r, start);
        SupportCrate(r);
        ReadMapProperties(out);
        return out;
    }

private:
    // The place for refusals about the map as a whole: no layer, and -1 for no object.
    Where At() const { return {file_, {}, -1}; }

    // The rest of the reader counts on these checks: pixel positions come from 32-pixel tiles, and
    // the size limit bounds the coordinates.
    void CheckMap() {
        if (map_.orientation != "orthogonal")
            Refuse(At(), "the map is " + map_.orientation + ": a stage is an orthogonal map");
        if (map_.tileWidth != kTile || map_.tileHeight != kTile)
            Refuse(At(), "the tiles are " + std::to_string(map_.tileWidth) + " by " + std::to_string(map_.tileHeight) +
                             " pixels: a stage's are 32 by 32");
        if (map_.width > kMaxMapTiles || map_.height > kMaxMapTiles)
            Refuse(At(), "the map is " + std::to_string(map_.width) + " by " + std::to_string(map_.height) +
                             " tiles: a stage has at most " + std::to_string(kMaxMapTiles) + " on a side");
    }

    // The placement is only needed to say where the bad class stands. The reference returned is
    // what Placement::kind keeps pointing at.
    const KindInfo& KindNamed(const std::string& cls, const Placement& p) {
        if (cls.empty()) Fail(p, "it has no class: give it one of the kit's (block, spike, goal, ...)");
        const KindInfo* kind = KindByClass(cls);
        if (!kind) Fail(p, "unknown class \"" + cls + "\"");
        return *kind;
    }

    // Walks the layers in map order and groups depth first. That order becomes the order of
    // placements_, and so decides which slots unnumbered objects get.
    void Gather(const Layer& l) {
        const Where where{file_, l.name, -1};
        // Checked for groups and image layers too, as the test comes before the kind of layer is
        // looked at.
        if (l.offsetX != 0 || l.offsetY != 0)
            Refuse(where, "the layer is offset: a stage places objects by the map's own grid");
        switch (l.kind) {
            case Layer::Kind::Objects:
                for (const Object& o : l.objects) GatherObject(o, {file_, l.name, o.id});
                break;
            case Layer::Kind::Tiles: GatherCells(l, where); break;
            case Layer::Kind::Group:
                for (const Layer& inner : l.layers) Gather(inner);
                break;
            case Layer::Kind::Image: break;
        }
    }

    // Turns one object into a placement: first its class, then its place in whole pixels, then its
    // optional slot and facing. What the object says itself goes before what its tile says.
    void GatherObject(const Object& o, const Where& where) {
        Placement p;
        p.where = where;
        if (!o.templateFile.empty())
            Fail(p, "it is an instance of a template: detach it (the game reads no templates)");
        if (o.rotation != 0) Fail(p, "it is rotated: a stage's objects stand upright");
        if (o.shape == Shape::Polygon || o.shape == Shape::Polyline || o.shape == Shape::Text)
            Fail(p, "a polygon, a polyline or a text is no stage object");
        std::string cls = o.cls;
        const Properties* tileProperties = nullptr;
        // A tile number of 0 means a plain shape, which must carry its class itself.
        if (o.gid != 0) {
            const TileInfo tile = TileFor(map_, o.gid, where);
            if (cls.empty() && tile.tile) cls = tile.tile->cls;
            if (tile.tile) tileProperties = &tile.tile->properties;
        }
        p.kind = &KindNamed(cls, p);
        // An object's own property hides the one of the same name on its tile, so one placed
        // object can differ from the others that use the tile.
        auto property = [&](std::string_view name) -> const Property* {
            if (const Property* own = Find(o.properties, name)) return own;
            return tileProperties ? Find(*tileProperties, name) : nullptr;
        };
        // A tile object stands on its bottom-left corner, any other object hangs from its top-left one.
        const double w = o.gid != 0 && o.width == 0 ? kTile : o.width;
        const double h = o.gid != 0 && o.height == 0 ? kTile : o.height;
        // Y grows downwards, so the top of a tile object lies its height above its anchor: at y 64
        // and 32 high, it reaches from 32 to 64.
        const double top = o.gid != 0 ? o.y - h : o.y;
        // Bounds the values before they are converted, because converting a double too large for
        // the integer type is undefined. The exact test against the map's edges comes in
        // CheckInsideWorld.
        if (std::fabs(o.x) > 1e6 || std::fabs(top) > 1e6 || std::fabs(w) > 1e6 || std::fabs(h) > 1e6)
            Fail(p, "it lies outside the world");
        p.left = static_cast<long long>(std::nearbyint(o.x));
        p.top = static_cast<long long>(std::nearbyint(top));
        // The centre is rounded from the unrounded corner, not from left and top, so that two
        // roundings do not add up.
        p.cx = static_cast<long long>(std::nearbyint(o.x + w / 2));
        p.cy = static_cast<long long>(std::nearbyint(top + h / 2));
        if (const Property* slot = property("slot")) {
            const double* v = std::get_if<double>(&slot->value);
            // Numbers are held as doubles whatever their declared type, so the type name has to be
            // checked as well as the value.
            if (!v || slot->type != "int") Fail(p, "its slot is not a whole number");
            // Only keeps the conversion to int in range; whether the kind has such a slot is
            // decided in AssignSlots.
            if (*v < 0 || *v > INT16_MAX) Fail(p, "its slot " + PropertyNumber(*v) + " is beyond every table");
            p.slot = static_cast<int>(*v);
        }
        // Must come before the flip below, which reverses the facing read here. A flipped start
        // without one becomes left, and a flipped start that says left becomes right.
        ReadFacing(property("facing"), p);
        // A start flipped in the editor faces the other way.
        if (p.kind->kind == Kind::Start && (o.gid & kFlippedHorizontally))
            p.facing = p.facing == "left" ? "right" : "left";
        Add(std::move(p));
    }

    static void ReadFacing(const Property* facing, Placement& p) {
        if (!facing) return;
        const std::string* v = TextOf(facing);
        if (!v || (*v != "right" && *v != "left")) Fail(p, "its facing is neither right nor left");
        p.facing = *v;
    }

    // Stream formatting drops the trailing zeros that std::to_string would print: 40000 stays
    // "40000" and 1.5 stays "1.5".
    static std::string PropertyNumber(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    // Treats each filled cell as an object that sits exactly on the grid. A cell has no properties
    // of its own, so class and facing come from its tile, and its slot is left for AssignSlots to
    // choose.
    void GatherCells(const Layer& l, const Where& where) {
        if (l.width != map_.width || l.height != map_.height)
            Refuse(where, "the layer is " + std::to_string(l.width) + " by " + std::to_string(l.height) +
                              " tiles, the map " + std::to_string(map_.width) + " by " + std::to_string(map_.height));
        for (int row = 0; row < l.height; ++row)
            for (int col = 0; col < l.width; ++col) {
                // Cells are stored row by row: in a layer 10 wide, column 3 of row 2 is cell 23.
                const uint32_t gid = l.cells[static_cast<size_t>(row) * static_cast<size_t>(l.width) + col];
                // 0 marks an empty cell.
                if (gid == 0) continue;
                Placement p;
                p.where = where;
                p.cell = "cell " + std::to_string(col) + "," + std::to_string(row);
                const TileInfo tile = TileFor(map_, gid, where);
                if (!tile.tile || tile.tile->cls.empty()) Fail(p, TileName(tile) + " has no class");
                p.kind = &KindNamed(tile.tile->cls, p);
                ReadFacing(Find(tile.tile->properties, "facing"), p);
                p.left = static_cast<long long>(col) * kTile;
                p.top = static_cast<long long>(row) * kTile;
                // Column 3 starts at pixel 96, so its centre is at 112.
                p.cx = p.left + kHalf;
                p.cy = p.top + kHalf;
                Add(std::move(p));
            }
    }

    // Every placement enters here, so the limit counts objects and cells together, the start and
    // the view included.
    void Add(Placement p) {
        if (placements_.size() >= static_cast<size_t>(kMaxObjects))
            Fail(p, "more than " + std::to_string(kMaxObjects) + " objects");
        placements_.push_back(std::move(p));
    }

    // The pointers lead into placements_ and keep map order. They are good only while nothing more
    // is added.
    std::vector<Placement*> OfKind(Kind k) {
        std::vector<Placement*> out;
        for (Placement& p : placements_)
            if (p.kind->kind == k) out.push_back(&p);
        return out;
    }

    // A missing object is a fault of the whole map and is reported there; a surplus one is
    // reported at the second object found.
    const Placement& One(Kind k, const std::string& missing) {
        const std::vector<Placement*> all = OfKind(k);
        if (all.empty()) Refuse(At(), missing);
        if (all.size() > 1) Fail(*all[1], "a second " + std::string(InfoOf(k).cls) + ": a stage has one");
        return *all.front();
    }

    long long WorldWidth() const { return static_cast<long long>(map_.width) * kTile; }
    long long WorldHeight() const { return static_cast<long long>(map_.height) * kTile; }

    // Every picture lies wholly inside the map; the view's corner does.
    void CheckInsideWorld(const Placement& p) const {
        const bool view = p.kind->kind == Kind::View;
        // An object is measured by a 32-pixel square around its centre, whatever size it was drawn
        // in the editor; the view by its corner alone.
        const long long x = view ? p.left : p.cx - kHalf, y = view ? p.top : p.cy - kHalf;
        // For the view a reach of 1 asks only that the corner's own pixel is in the map. In a map
        // 10 tiles wide, 320 pixels, an object's centre may lie at x 16 to 304.
        const long long reach = view ? 1 : kTile;
        if (x < 0 || y < 0 || x + reach > WorldWidth() || y + reach > WorldHeight())
            Fail(p, "it lies outside the world, which is the map's " + std::to_string(map_.width) + " by " +
                        std::to_string(map_.height) + " tiles");
    }

    // The view object's corner, or a view centred on the start as far as the map allows.
    void PlaceView(const Placement& start) {
        const std::vector<Placement*> views = OfKind(Kind::View);
        if (views.size() > 1) Fail(*views[1], "a second view: a stage has one");
        if (!views.empty()) {
            viewLeft_ = views.front()->left;
            viewTop_ = views.front()->top;
        } else {
            // In a map smaller than the view the upper bound would be negative; raising it to 0
            // keeps the clamp's bounds in order and puts the view in the map's corner.
            viewLeft_ = std::clamp<long long>(start.cx - kView / 2, 0, std::max<long long>(0, WorldWidth() - kView));
            viewTop_ = std::clamp<long long>(start.cy - kView / 2, 0, std::max<long long>(0, WorldHeight() - kView));
        }
        // Needed for a view placed by hand, which can be anywhere in the map. The far edges are
        // exclusive.
        const long long x = start.cx - viewLeft_, y = start.cy - viewTop_;
        if (x < 0 || y < 0 || x >= kPlayArea || y >= kPlayArea)
            Fail(start, "the start lies outside the view: she would start out of sight");
    }

    // The record's own values: -1 for left and 0 for right. MapFromStage tests for the same -1.
    int FacingOf(const Placement& start) const { return start.facing == "left" ? -1 : 0; }

    // Objects that name their slot take it; the corner markers and the pedestal
    // are found by place; the rest fill their kind's slots in map order.
    void AssignSlots(StageRecord& r, const Placement& goal) {
        // Keyed by table and slot, not by kind, because several kinds share the block table and
        // must not get the same slot there.
        std::map<std::pair<Table, int>, const Placement*> taken;
        // The one way a slot is given out: it notes the slot as taken and writes it into the
        // placement, so a later pass sees the placement as done.
        auto take = [&](Placement& p, int slot) {
            const auto [it, added] = taken.try_emplace({p.kind->table, slot}, &p);
            if (!added)
                Fail(p, "slot " + std::to_string(slot) + " is taken by object " +
                            std::to_string(it->second->where.object));
            p.slot = slot;
        };
        // Each kind goes through its named slots first, then, for blocks, the slots found by
        // place, and last the free ones. Filling free slots any earlier could give away a slot
        // that a later object names.
        for (const KindInfo& kind : Kinds()) {
            if (kind.table == Table::None) continue;
            std::vector<Placement*> all = OfKind(kind.kind);
            const size_t capacity = kind.kind == Kind::Block ? kPedestalSlot + 3 : kind.slots.size();
            // The refusal points at the first object beyond the limit in map order.
            if (all.size() > capacity)
                Fail(*all[capacity], "one " + std::string(kind.cls) + " more than the engine has room for (" +
                                         std::to_string(capacity) + ")");
            for (Placement* p : all) {
                if (!p->slot) continue;
                // A plain block may name any slot from 0 to 110, even one outside its kind's own
                // list; the other kinds are held to their list.
                const bool fits = kind.kind == Kind::Block
                                      ? *p->slot >= 0 && *p->slot <= 110
                                      : std::find(kind.slots.begin(), kind.slots.end(), *p->slot) != kind.slots.end();
                if (!fits)
                    Fail(*p, "slot " + std::to_string(*p->slot) + " is not a slot of a " + std::string(kind.cls));
                take(*p, *p->slot);
            }
            // Markers and pedestal are settled before the general filling, so the blocks standing
            // in those places are not given ordinary slots.
            if (kind.kind == Kind::Block) {
                // A centre below 32 on both axes lies in the first cell. Of several unnumbered
                // blocks there, the first in map order is taken.
                FindByPlace(
                    all, taken, take, kTopLeftMarker, [&](const Placement& p) { return p.cx < kTile && p.cy < kTile; },
                    "no block in the map's top-left cell: the corner blocks bound the view");
                FindByPlace(
                    all, taken, take, kBottomRightMarker,
                    [&](const Placement& p) { return p.cx >= WorldWidth() - kTile && p.cy >= WorldHeight() - kTile; },
                    "no block in the map's bottom-right cell: the corner blocks bound the view");
                // A block that names the pedestal's slot is accepted as it is, without a look at
                // where it stands.
                if (!taken.count({Table::Blocks, kPedestalSlot})) {
                    // The block under the goal; a corner marker serves too, doubled into the pedestal's slot.
                    const auto under = [&](const Placement& p) { return p.cx == goal.cx && p.cy == goal.cy + kTile; };
                    // The block's centre must lie exactly 32 pixels below the goal's: a goal at
                    // 112,80 needs a block at 112,112. One that already has a slot is passed over.
                    const auto it =
                        std::find_if(all.begin(), all.end(), [&](const Placement* p) { return !p->slot && under(*p); });
                    const auto marker = std::find_if(all.begin(), all.end(), [&](const Placement* p) {
                        return (p->slot == kTopLeftMarker || p->slot == kBottomRightMarker) && under(*p);
                    });
                    // A block that is still free is preferred. A marker already has its one slot,
                    // so it is only remembered here and its position copied once the tables are
                    // written.
                    if (it != all.end())
                        take(**it, kPedestalSlot);
                    else if (marker != all.end())
                        pedestalOnMarker_ = *marker;
                    else
                        Fail(goal, "the goal stands on no block: put one right under it");
                }
            }
            // Never needs to go back, because a slot once taken stays taken. If a kind has slots
            // 0, 1 and 2 and one object names 1, the other two get 0 and 2 in map order.
            size_t next = 0;
            for (Placement* p : all) {
                if (p->slot) continue;
                while (taken.count({kind.table, kind.slots[next]})) ++next;
                take(*p, kind.slots[next]);
            }
            // No warp of a letter at all is fine; a single one would lead nowhere.
            if (kind.table == Table::WarpA || kind.table == Table::WarpB || kind.table == Table::WarpC)
                if (all.size() == 1) Fail(*all.front(), std::string(kind.cls) + " has no partner: warps come in pairs");
        }
        // The record is written only now, when the loop above has given each placement with a
        // table its slot.
        for (const Placement& p : placements_)
            if (p.kind->table != Table::None) SlotIn(r, p.kind->table, *p.slot) = p.at;
        if (pedestalOnMarker_) {
            r.blocks[kPedestalSlot] = pedestalOnMarker_->at;
            // Marks the doubled slot as filled, so ApplyParked does not park the pedestal again.
            taken.try_emplace({Table::Blocks, kPedestalSlot}, pedestalOnMarker_);
        }
        // Last, since take() works on the local map until here. The steps that follow read placed_
        // to tell filled slots from parked ones.
        placed_ = std::move(taken);
    }

    // Gives a slot to the first unnumbered block that passes the test. It does nothing when an
    // object has named that slot already, and refuses the map when no block qualifies.
    template <typename Take, typename Test>
    void FindByPlace(const std::vector<Placement*>& blocks,
                     const std::map<std::pair<Table, int>, const Placement*>& taken, Take take, int slot, Test test,
                     const std::string& missing) {
        if (taken.count({Table::Blocks, slot})) return;
        for (Placement* p : blocks)
            if (!p->slot && test(*p)) return take(*p, slot);
        Refuse(At(), missing);
    }

    // Maps a table and slot to the field of the record that holds the position. at() throws on a
    // slot beyond its table; goal, drink and crate are single fields and ignore the slot.
    static Pos& SlotIn(StageRecord& r, Table t, int slot) {
        const size_t i = static_cast<size_t>(slot);
        switch (t) {
            case Table::Blocks: return r.blocks.at(i);
            case Table::Spikes: return r.spikes.at(i);
            case Table::Springs: return r.springs.at(i);
            case Table::Ivy: return r.ivy.at(i);
            case Table::Donuts: return r.donuts.at(i);
            case Table::WarpA: return r.warpA.at(i);
            case Table::WarpB: return r.warpB.at(i);
            case Table::WarpC: return r.warpC.at(i);
            case Table::Goal: return r.goal;
            case Table::Drink: return r.drink;
            case Table::Crate: return r.crate;
            case Table::None: break;
        }
        // Reached only for a kind without a table, which the callers sort out beforehand.
        throw std::logic_error("no table");
    }

    // "parked": where the slots nothing fills wait. "VALUE" for all of them,
    // "lifts VALUE", "warps VALUE", and "CLASS SLOT VALUE" or "goal|drink|crate
    // VALUE" for one; entries apart by ";".
    void ApplyParked(StageRecord& r) {
        // Without the property, unfilled slots keep the default parking value from Build.
        const std::string* text = TextOf(Find(map_.properties, "parked"));
        if (!text) return;
        // The slots each group entry stands for. Lifts are the block slots from 111 up, so that
        // "lifts" can move them without the other blocks.
        std::vector<std::pair<Table, int>> all, lifts, warps;
        for (int i = 0; i <= 110; ++i) all.push_back({Table::Blocks, i});
        for (int i = 111; i < kBlocks; ++i) lifts.push_back({Table::Blocks, i});
        for (int i = 0; i < kSpikes; ++i) all.push_back({Table::Spikes, i});
        for (int i = 0; i < kSprings; ++i) all.push_back({Table::Springs, i});
        for (int i = 0; i < kIvy; ++i) all.push_back({Table::Ivy, i});
        for (int i = 0; i < kDonuts; ++i) all.push_back({Table::Donuts, i});
        for (Table t : {Table::Goal, Table::Drink, Table::Crate}) all.push_back({t, 0});
        for (Table t : {Table::WarpA, Table::WarpB, Table::WarpC})
            for (int i = 0; i < kWarpMembers; ++i) warps.push_back({t, i});
        // A lone value parks everything; lifts and warps may then wait elsewhere.
        all.insert(all.end(), lifts.begin(), lifts.end());
        all.insert(all.end(), warps.begin(), warps.end());

        std::istringstream entries(*text);
        std::string entry;
        // Entries take effect from left to right and a later one overrides an earlier. "V; lifts
        // W" leaves the lifts at W, while "lifts W; V" would put them back to V. MapFromStage
        // writes them from general to particular for this reason.
        while (std::getline(entries, entry, ';')) {
            std::istringstream in(entry);
            std::vector<std::string> words;
            for (std::string w; in >> w;) words.push_back(w);
            // Allows a semicolon at the end or two in a row.
            if (words.empty()) continue;
            auto bad = [&] { Refuse(At(), "parked: \"" + entry + "\" says nothing the game knows"); };
            // Digits only, so a sign is refused. The limit is tested after each digit, which keeps
            // a long row of digits from overflowing and the result within 16 bits.
            auto number = [&](const std::string& w) {
                long long v = 0;
                for (char c : w)
                    if (!std::isdigit(static_cast<unsigned char>(c)) || (v = v * 10 + (c - '0')) > INT16_MAX) bad();
                if (w.empty() || !IsParkingValue(static_cast<int>(v)))
                    Refuse(At(), "parked: " + w + " is not a value the game parks slots at");
                return static_cast<int16_t>(v);
            };
            std::vector<std::pair<Table, int>> slots;
            int16_t value = 0;
            if (words.size() == 1) {
                slots = all, value = number(words[0]);
            } else if (words.size() == 2 && words[0] == "lifts") {
                slots = lifts, value = number(words[1]);
            } else if (words.size() == 2 && words[0] == "warps") {
                slots = warps, value = number(words[1]);
            } else if (words.size() == 2 && (words[0] == "goal" || words[0] == "drink" || words[0] == "crate")) {
                slots = {{KindByClass(words[0])->table, 0}}, value = number(words[1]);
            } else if (words.size() == 3 && KindByClass(words[0]) && KindByClass(words[0])->table != Table::None) {
                const KindInfo& kind = *KindByClass(words[0]);
                const long long slot = std::strtoll(words[1].c_str(), nullptr, 10);
                // A class of the block table may name any slot of that table, lifts included,
                // because MapFromStage writes "block 115" even where slot 115 belongs to another
                // kind.
                const bool inTable = kind.table == Table::Blocks
                                         ? slot >= 0 && slot < kBlocks
                                         : std::find(kind.slots.begin(), kind.slots.end(), slot) != kind.slots.end();
                // Writing the number back and comparing catches what strtoll lets through: "7x"
                // and "07" both read as 7 but do not look like it.
                if (!inTable || std::to_string(slot) != words[1]) bad();
                slots = {{kind.table, static_cast<int>(slot)}}, value = number(words[2]);
                // Naming a filled slot outright contradicts the map and is refused; the group
                // entries just pass over filled slots below.
                if (placed_.count(slots.front())) Refuse(At(), "parked: " + entry + " names a slot the map fills");
            } else {
                bad();
            }
            // Both axes get the same value, which is how an unused slot is told from a used one.
            for (const auto& s : slots)
                if (!placed_.count(s)) SlotIn(r, s.first, s.second) = {value, value};
        }
    }

    // Nothing may hold her where she starts: no spike on her, no warp, no goal,
    // and no block around her.
    void CheckStart(const StageRecord& r, const Placement& start) const {
        // Goes only through filled slots, so objects waiting at a parking value are never compared
        // with the start.
        for (const auto& [slot, p] : placed_) {
            // Measured from her centre to the object's; a positive dy means the object is below
            // her.
            const long long dx = p->at.x - r.start.x, dy = p->at.y - r.start.y;
            std::string why;
            switch (p->kind->table) {
                case Table::Spikes:
                    // Distances are compared as squares, which spares the sign: kSpikeSide and
                    // kSpikeHeight are squared limits, and a spike exactly at the limit still
                    // counts.
                    if (dx * dx <= kSpikeSide && dy * dy <= kSpikeHeight) why = "she would die at once";
                    break;
                case Table::WarpA:
                case Table::WarpB:
                case Table::WarpC:
                    if (dx * dx < kWithin19 && dy * dy < kWithin19) why = "she would be warped away at once";
                    break;
                case Table::Goal:
                    // The goal counts only at her own height, up to and including 28 pixels to
                    // either side.
                    if (dy == 0 && dx * dx <= 28 * 28) why = "she would clear the stage at once";
                    break;
                case Table::Blocks:
                case Table::Crate:
                    // The vertical limits are plain signed distances, not squares, and both are
                    // exclusive: a block just far enough below is the floor she stands on.
                    if (dx * dx < kWithin19 && dy > kCeilingNear && dy < kFloorNear) why = "she would start inside it";
                    break;
                default: break;
            }
            if (!why.empty())
                Fail(*p, "it overlaps the start (object " + std::to_string(start.where.object) + "): " + why);
        }
    }

    // The crate rests on the block right under it, whatever the stage before left behind.
    void SupportCrate(StageRecord& r) const {
        // A map without a crate needs no support and gets no parameter.
        const auto it = placed_.find({Table::Crate, 0});
        if (it == placed_.end()) return;
        for (int i = 0; i < kBlocks; ++i) {
            const Pos b = r.blocks[static_cast<size_t>(i)];
            // The support may be up to 3 pixels to either side but must be exactly 32 lower: a
            // crate at 100,76 rests on a block at x 97 to 103 and y 108. The lookup in placed_
            // keeps a parked slot from passing as support.
            if (std::abs(b.x - r.crate.x) <= 3 && b.y == r.crate.y + kTile && placed_.count({Table::Blocks, i})) {
                // If several blocks qualify, the lowest slot is the one recorded.
                r.params.push_back({Param::CrateSupport, static_cast<int16_t>(i)});
                return;
            }
        }
        Fail(*it->second, "the crate stands on no block: put one right under it");
    }

    void ReadMapProperties(StageMap& out) const {
        StageRecord& r = out.record;
        const Properties& props = map_.properties;
        // Leaves the target as it was when the property is missing, so defaults set beforehand
        // survive; a property of another type is refused.
        auto text = [&](const char* name, std::string& into) {
            if (const Property* p = Find(props, name)) {
                const std::string* v = TextOf(p);
                if (!v) Refuse(At(), std::string("property \"") + name + "\" is not a text");
                into = *v;
            }
        };
        text("title", out.title);
        text("reason", out.reason);
        // The title replaces the name given to StageFromMap; an empty one leaves that name in
        // place.
        if (!out.title.empty()) r.name = out.title;
        // The default goes in first and each property then replaces its own part, so a map may set
        // just one colour and keep the rest of the pale sky.
        r.background = kDefaultBackground;
        std::string gradient;
        text("gradient", gradient);
        if (!gradient.empty()) {
            const auto* it = std::find(std::begin(kGradients), std::end(kGradients), gradient);
            if (it == std::end(kGradients))
                Refuse(At(), "gradient \"" + gradient + "\" is none of from-top, from-bottom, from-left");
            // The position of the name in kGradients picks the orientation from the parallel list.
            r.background.orientation = kOrientations[it - std::begin(kGradients)];
        }
        // Each pair joins a property name to the formula it sets. The formula is written only
        // after the whole text has been understood.
        for (auto [name, formula] : {std::pair{"red", &r.background.red}, std::pair{"green", &r.background.green},
                                     std::pair{"blue", &r.background.blue}}) {
            std::string value;
            text(name, value);
            if (value.empty()) continue;
            const std::optional<Formula> f = ParseFormula(value);
            if (!f) Refuse(At(), std::string(name) + " \"" + value + "\" is not a colour formula such as 250 - k");
            *formula = *f;
        }
        // Assigns the whole struct, so the rules not named here go to their defaults.
        r.rules = {.tileRow = kMeadowTiles};
        std::string tiles;
        text("tiles", tiles);
        if (!tiles.empty()) {
            const auto* it = std::find_if(std::begin(kTileRows), std::end(kTileRows),
                                          [&](const auto& row) { return tiles == row.first; });
            if (it == std::end(kTileRows))
                Refuse(At(), "tiles \"" + tiles + "\" is none of meadow, brick, ice, stone, candy");
            r.rules.tileRow = it->second;
        }
        // Without the property the record keeps the value it was created with.
        if (const Property* summon = Find(props, "summon")) {
            const bool* v = std::get_if<bool>(&summon->value);
            if (!v) Refuse(At(), "property \"summon\" is neither true nor false");
            r.summonEnabled = *v;
        }
    }

    // Map and file name are held by reference and must outlive the builder; StageFromMap's
    // arguments do.
    const Map& map_;
    const std::string& file_;
    // In map order. It grows only during the gathering, because the pointers in placed_ and
    // pedestalOnMarker_ would not survive a reallocation.
    std::vector<Placement> placements_;
    // Which placement fills which slot; empty until AssignSlots is done. With a doubled marker two
    // slots lead to the same placement.
    std::map<std::pair<Table, int>, const Placement*> placed_;
    // Set only when a corner marker also serves as the block under the goal.
    const Placement* pedestalOnMarker_ = nullptr;
    // The view's corner in map pixels, subtracted from a centre to get record coordinates.
    long long viewLeft_ = 0, viewTop_ = 0;
};

// Rounds down, where the language's division rounds towards zero: -5 by 32 gives -1 instead of 0,
// while -64 by 32 stays -2. Needed because objects may lie left of the view or above it.
long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The most common of the values, the first of them on a tie.
int16_t MostCommon(const std::vector<int16_t>& values, int16_t fallback) {
    // The second pass follows the order of the values, not of the map's keys, and replaces only on
    // a higher count: 5, 7, 7, 5 gives 5. Without values the fallback is returned.
    std::map<int16_t, int> count;
    for (int16_t v : values) ++count[v];
    int16_t best = fallback;
    int most = 0;
    for (int16_t v : values)
        if (count[v] > most) best = v, most = count[v];
    return best;
}

Property Text(const std::string& name, const std::string& value, const std::string& enumName = {}) {
    return {name, "string", enumName, value};
}

}  // namespace

// A fresh Builder for each call, so no state passes from one map to the next.
StageMap StageFromMap(const Map& map, const std::string& fileName, const std::string& name) {
    return Builder(map, fileName).Build(name);
}

// Writes a formula in the form ParseFormula reads. Constant 120 with 1/2 gives "120 + k/2",
// constant 0 with -3/2 gives "-3k/2", and 250 with -1 gives "250 - k".
std::string FormulaText(const Formula& f) {
    // Without a ramp the constant is written even when it is 0, so the text is never empty.
    if (f.num == 0) return std::to_string(f.a);
    const int n = std::abs(f.num);
    std::string term = (n == 1 ? "" : std::to_string(n)) + "k" + (f.den == 1 ? "" : "/" + std::to_string(f.den));
    if (f.a == 0) return (f.num < 0 ? "-" : "") + term;
    return std::to_string(f.a) + (f.num < 0 ? " - " : " + ") + term;
}

// Accepts at most one constant and one multiple of k, in either order, so "k/2 + 120" and "120 +
// k/2" give the same formula. Returns nothing for what it cannot read; the caller words the
// refusal.
std::optional<Formula> ParseFormula(std::string_view text) {
    // Tokens: numbers (a decimal point allowed), k, +, -, /; spaces between them.
    size_t i = 0;
    auto space = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    // A number of up to six digits, three of them after a point: as a fraction.
    auto number = [&](long long& num, long long& den) {
        const size_t start = i;
        num = 0, den = 1;
        bool point = false;
        int digits = 0, places = 0;
        while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || (text[i] == '.' && !point))) {
            if (text[i] == '.') {
                point = true;
            } else if (++digits <= 6) {  // longer ones are refused below, and not summed past that
                num = num * 10 + (text[i] - '0');
                if (point) den *= 10, ++places;
            }
            ++i;
        }
        return i > start && digits > 0 && digits <= 6 && places <= 3;
    };
    Formula f{0, 0, 1};
    bool haveConstant = false, haveRamp = false;
    space();
    // One round reads one term. Only the first may go without a sign; after that a missing sign
    // means two terms run together, as in "2 3".
    for (bool first = true; i < text.size(); first = false) {
        int sign = 1;
        if (text[i] == '+' || text[i] == '-') {
            sign = text[i] == '-' ? -1 : 1;
            ++i;
            space();
        } else if (!first) {
            return std::nullopt;
        }
        long long num = 1, den = 1;
        // A bare k has no number before it and keeps the factor 1.
        const bool hasNumber = i < text.size() && text[i] != 'k';
        if (hasNumber && !number(num, den)) return std::nullopt;
        space();
        if (i < text.size() && text[i] == 'k') {
            ++i;
            space();
            if (i < text.size() && text[i] == '/') {
                ++i;
                space();
                long long d = 0, one = 1;
                // The divisor must be a whole number other than 0. One written with decimals, such
                // as 2.0, comes back with a denominator of 10 and is refused.
                if (!number(d, one) || one != 1 || d == 0) return std::nullopt;
                den *= d;
                space();
            }
            // Tested before the fraction is reduced, so it is the factor as written that must stay
            // within 1000 over 1000.
            if (haveRamp || num > 1000 || den > 1000) return std::nullopt;
            // "1.5k/2" is read as 15 over 20 and becomes 3 over 4. Without a decimal point nothing
            // is reduced, so "2k/4" stays 2 over 4 and FormulaText writes it back unchanged.
            if (den > 1 && hasNumber && std::gcd(num, den) > 1 && text.find('.') != std::string_view::npos) {
                const long long g = std::gcd(num, den);  // a decimal factor reads as its fraction
                num /= g, den /= g;
            }
            f.num = static_cast<int>(sign * num);
            f.den = static_cast<int>(den);
            haveRamp = true;
        } else {
            // A constant written with decimals has a denominator above 1 and is refused, "2.0"
            // among them.
            if (haveConstant || den != 1 || num > 100000) return std::nullopt;
            f.a = static_cast<int>(sign * num);
            haveConstant = true;
        }
    }
    // Text that is empty or only spaces has no term and is no formula.
    if (!haveConstant && !haveRamp) return std::nullopt;
    return f;
}

// Describes the kit's tiles as a tileset in which each tile has its own picture, class and, where
// it has one, facing.
Tileset KitTileset(const std::string& folder) {
    Tileset t;
    t.name = "pelloria";
    t.tileCount = static_cast<int>(KitTiles().size());
    t.columns = 0;
    // Ids count from 0 in the order of KitTiles(). tileOf in MapFromStage counts the same way and
    // adds 1, so the two must go through the list alike.
    int id = 0;
    for (const KitTile& kit : KitTiles()) {
        Tile tile;
        tile.id = id++;
        tile.cls = std::string(InfoOf(kit.kind).cls);
        tile.image = folder + "/" + kit.image;
        tile.imageWidth = tile.imageHeight = kTile;
        if (!kit.facing.empty()) tile.properties.push_back(Text("facing", std::string(kit.facing), "Facing"));
        t.tiles.push_back(std::move(tile));
    }
    return t;
}

// The way back from a record to a map. It sorts slots into placed things and parked values, orders
// the things as the reader will meet them, marks those that must name their slot, fits a grid
// around them and writes objects and properties.
Map MapFromStage(const StageRecord& r) {
    struct Thing {
        const KindInfo* kind;
        int slot;
        Pos at;
        // Set when the reader would put this object into another slot if left to choose.
        bool explicitSlot = false;
        uint32_t tile = 0;
    };
    std::vector<Thing> things;
    std::vector<int16_t> parkedValues, liftValues, warpValues;
    struct Parked {
        std::string what;
        int16_t value;
        // Decides which common value this slot is compared with when the "parked" text is written.
        int group;  // 0 everything, 1 lifts, 2 warps
    };
    std::vector<Parked> parked;

    // The tile number in the map: the position in the kit plus 1, since 0 means no tile. Without a
    // facing the first tile of the kind is taken.
    auto tileOf = [](Kind k, std::string_view facing = {}) {
        uint32_t id = 0;
        for (const KitTile& t : KitTiles()) {
            if (t.kind == k && (facing.empty() || t.facing == facing)) return id + 1;
            ++id;
        }
        return 0u;
    };
    // Sends a slot to one of two lists. A parked one becomes part of the "parked" text and needs
    // only its x, as both axes hold the same value; any other becomes an object.
    auto add = [&](Kind k, int slot, Pos at, const std::string& parkedName) {
        if (IsParked(at)) {
            const int group = InfoOf(k).table == Table::Blocks && slot >= 111 ? 1 : 0;
            parked.push_back({parkedName, at.x, group});
            (group == 1 ? liftValues : parkedValues).push_back(at.x);
            return;
        }
        things.push_back({&InfoOf(k), slot, at, false, tileOf(k)});
    };
    // Each block slot belongs to the kind whose slots hold it.
    auto blockKind = [](int slot) {
        // Plain blocks are the fallback, so a block slot that no special kind claims is still
        // written out.
        for (const KindInfo& k : Kinds())
            if (k.table == Table::Blocks && k.kind != Kind::Block &&
                std::find(k.slots.begin(), k.slots.end(), slot) != k.slots.end())
                return k.kind;
        return Kind::Block;
    };
    for (int i = 0; i < kBlocks; ++i)
        add(blockKind(i), i, r.blocks[static_cast<size_t>(i)], "block " + std::to_string(i));
    for (int i = 0; i < kSpikes; ++i)
        add(Kind::Spike, i, r.spikes[static_cast<size_t>(i)], "spike " + std::to_string(i));
    for (int i = 0; i < kSprings; ++i)
        add(Kind::Spring, i, r.springs[static_cast<size_t>(i)], "spring " + std::to_string(i));
    for (int i = 0; i < kIvy; ++i) add(Kind::Ivy, i, r.ivy[static_cast<size_t>(i)], "ivy " + std::to_string(i));
    for (int i = 0; i < kDonuts; ++i)
        add(Kind::Donut, i, r.donuts[static_cast<size_t>(i)], "donut " + std::to_string(i));
    // Warps are handled apart from add() because their parked slots form a group of their own, and
    // because their names carry the member's number.
    const std::pair<Kind, const std::array<Pos, kWarpMembers>*> pairs[] = {
        {Kind::WarpA, &r.warpA}, {Kind::WarpB, &r.warpB}, {Kind::WarpC, &r.warpC}};
    for (const auto& [kind, pair] : pairs)
        for (int m = 0; m < kWarpMembers; ++m) {
            const Pos at = (*pair)[static_cast<size_t>(m)];
            if (IsParked(at)) {
                parked.push_back({std::string(InfoOf(kind).cls) + " " + std::to_string(m), at.x, 2});
                warpValues.push_back(at.x);
            } else {
                things.push_back({&InfoOf(kind), m, at, false, tileOf(kind)});
            }
        }
    add(Kind::Goal, 0, r.goal, "goal");
    add(Kind::Drink, 0, r.drink, "drink");
    add(Kind::Crate, 0, r.crate, "crate");

    // Objects go into the map in the order the reader fills their kind's
    // slots (blocks by slot, the corner markers first); slots filled in order
    // from the first need no number, and after the first gap each object names
    // its own.
    auto fillPosition = [](const Thing& t) {
        // Blocks go by slot number instead of by list position, which brings the corner markers to
        // the front, where the reader's search by place finds them first.
        if (t.kind->kind == Kind::Block) return t.slot;
        return static_cast<int>(std::find(t.kind->slots.begin(), t.kind->slots.end(), t.slot) - t.kind->slots.begin());
    };
    // The order of the objects in the map is the order in which the reader hands out slots, so
    // this sort decides what it will assign.
    std::stable_sort(things.begin(), things.end(), [&](const Thing& a, const Thing& b) {
        if (a.kind != b.kind) return a.kind->kind < b.kind->kind;
        return fillPosition(a) < fillPosition(b);
    });
    // Replays the reader's filling for each kind. Block slots 0, 1 and the pedestal's are left
    // out, since the reader finds those by place and they are dealt with further down.
    for (const KindInfo& kind : Kinds()) {
        size_t next = 0;
        std::vector<Thing*> mine;
        for (Thing& t : things)
            if (t.kind == &kind &&
                (kind.kind != Kind::Block || (t.slot != 0 && t.slot != 1 && t.slot != kPedestalSlot)))
                mine.push_back(&t);
        // Sorted by position in the kind's own list, because that is the order in which the reader
        // hands its slots out.
        std::sort(mine.begin(), mine.end(), [&](const Thing* a, const Thing* b) {
            const auto pos = [&](int s) { return std::find(kind.slots.begin(), kind.slots.end(), s); };
            return pos(a->slot) < pos(b->slot);
        });
        bool gap = false;
        for (Thing* t : mine) {
            // Once a slot is skipped the objects after it would all move up. If a kind's list runs
            // 0, 1, 2, 3, 4 and the record fills 0, 1, 3 and 4, the objects in 3 and 4 name their
            // slots and the first two need not.
            gap = gap || next >= kind.slots.size() || kind.slots[next] != t->slot;
            t->explicitSlot = gap;
            ++next;
        }
    }

    // The map covers every object, the start and the view's corner, on the
    // game's grid: X 16 + 32i and Y 12 + 32j fall on tile centres.
    long long left = 0, top = 0, right = 1, bottom = 1;
    // Widens the bounds by a whole picture around a centre. The starting values already take in
    // the point 0,0, the view's corner, which must lie inside the map as well.
    auto cover = [&](Pos p) {
        left = std::min<long long>(left, p.x - kHalf);
        top = std::min<long long>(top, p.y - kHalf);
        right = std::max<long long>(right, p.x + kHalf);
        bottom = std::max<long long>(bottom, p.y + kHalf);
    };
    for (const Thing& t : things) cover(t.at);
    cover(r.start);
    // Off the game's grid, a map as large as a map may be fits only where its objects begin.
    long long ox = -FloorDiv(left, kTile) * kTile;
    // Y 12 plus 4 is 16, the centre of a row. With the topmost edge at -20 the offset becomes 36:
    // the edge lands at 16, inside the map, and Y 12 lands at 48, the centre of the second row.
    long long oy = 4 - FloorDiv(top + 4, kTile) * kTile;
    // Starting right at the leftmost object gives up the grid but saves up to 31 pixels, which can
    // be the one tile too many. The rows below are treated the same way.
    if ((right + ox + kTile - 1) / kTile > kMaxMapTiles) ox = -left;
    if ((bottom + oy + kTile - 1) / kTile > kMaxMapTiles) oy = -top;
    Map map;
    map.tiledVersion = "1.8.2";
    // Rounded up to whole tiles, so an edge at pixel 33 needs two.
    map.width = static_cast<int>((right + ox + kTile - 1) / kTile);
    map.height = static_cast<int>((bottom + oy + kTile - 1) / kTile);
    // Even the tightest fit is too large. This is an exception of its own kind, not a refusal,
    // because no map file is being read here.
    if (map.width > kMaxMapTiles || map.height > kMaxMapTiles)
        throw std::length_error(r.name + " is larger than a map may be");
    const long long worldW = static_cast<long long>(map.width) * kTile,
                    worldH = static_cast<long long>(map.height) * kTile;

    // The corner markers and the pedestal are found by place when they are where the reader looks.
    for (Thing& t : things) {
        if (t.kind->kind != Kind::Block) continue;
        const long long mx = t.at.x + ox, my = t.at.y + oy;
        // The same test as in AssignSlots: a marker the reader would not find in its corner cell
        // has to name its slot. The next line does this for the opposite corner.
        if (t.slot == kTopLeftMarker) t.explicitSlot = !(mx < kTile && my < kTile);
        if (t.slot == kBottomRightMarker) t.explicitSlot = !(mx >= worldW - kTile && my >= worldH - kTile);
    }
    if (!IsParked(r.goal))
        for (Thing& t : things) {
            if (t.kind->kind != Kind::Block || t.slot != kPedestalSlot) continue;
            // The reader takes the first unnumbered block exactly under the goal. Another one at
            // the same spot with a lower slot comes earlier in the map and would be taken instead,
            // so then the pedestal names its slot.
            bool first = t.at.x == r.goal.x && t.at.y == r.goal.y + kTile;
            for (const Thing& other : things)
                if (&other != &t && other.kind->kind == Kind::Block && !other.explicitSlot &&
                    other.slot < kPedestalSlot && other.slot != kTopLeftMarker && other.slot != kBottomRightMarker &&
                    other.at == t.at)
                    first = false;
            t.explicitSlot = !first;
        }

    Layer layer;
    layer.id = 1;
    layer.name = "stage";
    long long id = 1;
    Object view;
    view.id = id++;
    view.cls = "view";
    // The view's corner is the record's point 0,0, so the offset itself is its place. Reading the
    // map back subtracts it again.
    view.x = static_cast<double>(ox);
    view.y = static_cast<double>(oy);
    view.width = view.height = kView;
    layer.objects.push_back(view);
    Object start;
    start.id = id++;
    start.gid = tileOf(Kind::Start, r.facing == -1 ? "left" : "right");
    // Tile objects are anchored at their bottom-left corner, so half a tile goes off x and on to
    // y: a centre at 48,48 is written as 32,64, and GatherObject gets 48,48 back from it.
    start.x = static_cast<double>(r.start.x + ox - kHalf);
    start.y = static_cast<double>(r.start.y + oy + kHalf);
    start.width = start.height = kTile;
    layer.objects.push_back(start);
    for (const Thing& t : things) {
        Object o;
        o.id = id++;
        o.gid = t.tile;
        o.x = static_cast<double>(t.at.x + ox - kHalf);
        o.y = static_cast<double>(t.at.y + oy + kHalf);
        o.width = o.height = kTile;
        // Declared as "int" though held as a double; GatherObject insists on both.
        if (t.explicitSlot) o.properties.push_back({"slot", "int", {}, static_cast<double>(t.slot)});
        layer.objects.push_back(std::move(o));
    }
    map.layers.push_back(std::move(layer));
    map.nextLayerId = 2;
    // By now one past the last id given out, as the format wants it.
    map.nextObjectId = id;
    map.tilesets.push_back(KitTileset("tiles"));

    Properties& props = map.properties;
    props.push_back(Text("title", r.name));
    // The index into kOrientations is also the index of the name in kGradients.
    const int orientation =
        static_cast<int>(std::find(std::begin(kOrientations), std::end(kOrientations), r.background.orientation) -
                         std::begin(kOrientations));
    props.push_back(Text("gradient", kGradients[orientation], "Gradient"));
    props.push_back(Text("red", FormulaText(r.background.red)));
    props.push_back(Text("green", FormulaText(r.background.green)));
    props.push_back(Text("blue", FormulaText(r.background.blue)));
    // The meadow row is the reader's default and is left out.
    for (const auto& [name, row] : kTileRows)
        if (r.rules.tileRow == row && row != kMeadowTiles) props.push_back(Text("tiles", name, "Tiles"));
    // Written only when it is off; otherwise the map has no such property.
    if (!r.summonEnabled) props.push_back({"summon", "bool", {}, false});

    // The commonest value of each group is stated once, and only the exceptions are listed singly.
    // A group without parked slots falls back to the general value and adds nothing to the text.
    const int16_t everything = MostCommon(parkedValues, kMapParking);
    const int16_t lifts = MostCommon(liftValues, everything);
    const int16_t warps = MostCommon(warpValues, everything);
    std::string text = std::to_string(everything);
    if (lifts != everything) text += "; lifts " + std::to_string(lifts);
    if (warps != everything) text += "; warps " + std::to_string(warps);
    // Exceptions follow the group entries because the reader lets later entries win. Their names
    // match its "CLASS SLOT VALUE" form, or for goal, drink and crate just the class and the
    // value.
    for (const Parked& p : parked) {
        const int16_t usual = p.group == 1 ? lifts : p.group == 2 ? warps : everything;
        if (p.value != usual) text += "; " + p.what + " " + std::to_string(p.value);
    }
    // A text that holds only the default parking value would change nothing, so the property is
    // left out.
    if (text != std::to_string(kMapParking)) props.push_back(Text("parked", text));
    return map;
}

}  // namespace pelo::packs
