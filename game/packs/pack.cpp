/*
 * Loads stage maps from disk, alone or as a pack, and holds the files they name to one folder.
 * LoadPack reads the manifest and takes each map through LoadWithin, which picks a reader by
 * extension, hands it a FolderFiles for opening further files, and turns the result into a
 * StageMap. Bounds decides which paths are allowed; each load makes one and shares it by
 * reference, so it must outlive the FolderFiles using it. The code after a Refuse counts on its
 * not returning.
 */
#include "packs/pack.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_map>

#include "files/file_io.h"
#include "packs/tiled_formats.h"

namespace pelo::packs {
namespace {

namespace fs = std::filesystem;

// The size is tested first because the subtraction would wrap round for a string shorter than the
// tail.
bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

enum class Format { Tmx, Tmj };

// Case counts, so "A.TMX" has no format.
std::optional<Format> FormatOf(const std::string& path) {
    if (EndsWith(path, ".tmx")) return Format::Tmx;
    if (EndsWith(path, ".tmj") || EndsWith(path, ".json")) return Format::Tmj;
    return std::nullopt;
}

// Where a path leads once every link on the way is followed, as far as it exists.
fs::path Resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    // When the links cannot be followed, the path is only tidied as text.
    return ec ? p.lexically_normal() : r;
}

// Compares whole path components: seen from /packs/one, /packs/one-more is "../one-more" and so
// outside. The folder itself gives "." and counts as inside; an empty result means there is no
// relative path and counts as outside.
bool Inside(const fs::path& path, const fs::path& folder) {
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

// A file of at most `limit` bytes: refused when it is larger, missing or not a regular file.
std::string ReadBounded(const std::string& path, size_t limit, const Where& where, const std::string& what) {
    // Asking for one byte beyond the limit lets the test below tell a file of exactly `limit`
    // bytes from a larger one.
    const std::optional<std::string> text = files::ReadRegular(path, limit + 1);
    if (!text) Refuse(where, "cannot read " + what);
    if (text->size() > limit)
        Refuse(where, what + " is larger than " + std::to_string(limit) + " bytes, more than a stage needs");
    return *text;
}

// What may be named from inside a folder: paths that stay in it, lexically
// and once links are followed. The maps of a pack name the same files over and
// over (each tile's picture), so where a path leads is looked up once.
class Bounds {
public:
    explicit Bounds(fs::path root) : root_(std::move(root)), resolvedRoot_(Resolved(root_)) {}

    // The path `relative` names from `folder`, refused unless it stays inside.
    fs::path Check(const fs::path& folder, const std::string& relative, const Where& asker) {
        const fs::path named(relative);
        // A backslash separates folders on Windows and is an ordinary character elsewhere, so a
        // name holding one would not mean the same path everywhere.
        if (relative.empty() || named.is_absolute() || relative.find('\\') != std::string::npos)
            Refuse(asker, "it names " + relative + ": a pack names its files relative to itself");
        // Folding the ".." parts comes before the test. With the root /p and the folder /p/maps,
        // "../a.png" becomes /p/a.png and passes, while "../../a.png" becomes /a.png and is
        // refused.
        const fs::path path = (folder / named).lexically_normal();
        if (!Inside(path, root_)) Refuse(asker, "it names " + relative + ", which lies outside the pack");
        // The false is only a placeholder: a path not seen before is resolved on the next line,
        // and a known one keeps its first answer.
        auto [known, added] = staysInside_.try_emplace(path.string(), false);
        if (added) known->second = Inside(Resolved(path), resolvedRoot_);
        if (!known->second) Refuse(asker, "it names " + relative + ", a link that leads outside the pack");
        return path;
    }

private:
    // root_ must be declared before resolvedRoot_, which the constructor works out from it.
    fs::path root_, resolvedRoot_;
    std::unordered_map<std::string, bool> staysInside_;
};

// The files a map may name: those inside its bounds, named from the map's folder.
class FolderFiles : public FileSource {
public:
    FolderFiles(Bounds& bounds, fs::path mapFolder) : bounds_(bounds), mapFolder_(std::move(mapFolder)) {}

    std::string Read(const std::string& relative, size_t limit, const Where& asker) override {
        return ReadBounded(bounds_.Check(mapFolder_, relative, asker).string(), limit, asker, relative);
    }
    // Checks the name without opening the file, so a missing file is not noticed here.
    void CheckPath(const std::string& relative, const Where& asker) override {
        bounds_.Check(mapFolder_, relative, asker);
    }

private:
    Bounds& bounds_;
    fs::path mapFolder_;
};

// The folder the files named from `folder` must lie in: its pack's, or itself.
fs::path RootOfFolder(const fs::path& named) {
    std::error_code ec;
    const fs::path folder = fs::absolute(named, ec).lexically_normal();
    // Climbs from the folder itself towards the root, so the nearest manifest wins.
    for (fs::path f = folder; !f.empty(); f = f.parent_path()) {
        if (fs::is_regular_file(f / kManifestName, ec)) return f;
        // The parent of a root path is that path again, so without this the loop would not end.
        if (f == f.root_path()) break;
    }
    return folder;
}

fs::path RootOf(const fs::path& map) {
    std::error_code ec;
    // Made absolute first, so that a bare file name such as "a.tmx" has a parent folder.
    return RootOfFolder(fs::absolute(map, ec).lexically_normal().parent_path());
}

// 64-bit FNV-1a: enough to tell one version of a map from another.
uint64_t HashOf(std::string_view bytes, uint64_t h = 14695981039346656037ull) {
    // The product wraps at 64 bits as FNV expects. Passing an earlier result as h carries the hash
    // on over a further piece of data.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

StageMap LoadWithin(const fs::path& path, Bounds& bounds) {
    const std::string file = path.string();
    const Where where{file, {}, -1};
    const std::optional<Format> format = FormatOf(file);
    if (!format) Refuse(where, "a stage map is a .tmx or a .tmj file");
    const std::string text = ReadBounded(file, kMaxMapBytes, where, "the map");
    std::error_code ec;
    // The folder must be absolute like the root in `bounds`, or no relative path between them
    // would be found and each name would be refused.
    FolderFiles files(bounds, fs::absolute(path, ec).lexically_normal().parent_path());
    const Map map = *format == Format::Tmx ? ReadTmx(text, file, files) : ReadTmj(text, file, files);
    StageMap stage = StageFromMap(map, file, path.stem().string());
    // Covers the map's own text only; a change in a tileset it names leaves the hash as it was.
    stage.fileHash = HashOf(text);
    return stage;
}

std::string ManifestText(const nlohmann::json& j, const char* key, const Where& where) {
    const auto it = j.find(key);
    // An empty text is refused with the same message as a missing one.
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        Refuse(where, std::string("\"") + key + "\" is missing or not a text");
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > kMaxManifestText)
        Refuse(where, std::string("\"") + key + "\" is longer than " + std::to_string(kMaxManifestText));
    // The bytes are taken as unsigned: where char is signed, the UTF-8 bytes of an accented letter
    // would be negative and pass for control characters.
    for (unsigned char c : s)
        if (c < 0x20) Refuse(where, std::string("\"") + key + "\" holds a control character");
    return s;
}

}  // namespace

Manifest ReadManifest(const std::string& text, const std::string& fileName) {
    const Where where{fileName, {}, -1};
    if (text.size() > kMaxManifestBytes)
        Refuse(where, "the manifest is larger than " + std::to_string(kMaxManifestBytes) + " bytes");
    // Must come before the parse, so that deeply nested text never reaches the parser.
    CheckJsonNesting(text, where);
    // With the last argument false, bad JSON gives a discarded value in place of an exception.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) Refuse(where, "the manifest is not readable as JSON");
    if (!j.is_object()) Refuse(where, "the manifest holds no object");
    Manifest m;
    m.title = ManifestText(j, "title", where);
    m.author = ManifestText(j, "author", where);
    m.licence = ManifestText(j, "licence", where);
    m.version = ManifestText(j, "version", where);
    const auto stages = j.find("stages");
    if (stages == j.end() || !stages->is_array() || stages->empty())
        Refuse(where, "\"stages\" is missing or not a list of maps");
    if (stages->size() > static_cast<size_t>(kMaxPackStages))
        Refuse(where, "more than " + std::to_string(kMaxPackStages) + " stages");
    for (const nlohmann::json& s : *stages) {
        // Counts from 1: the first entry is checked while m.maps is still empty.
        const std::string n = std::to_string(m.maps.size() + 1);
        if (!s.is_string()) Refuse(where, "stage " + n + " is not the name of a map");
        const std::string& name = s.get_ref<const std::string&>();
        const fs::path p(name);
        bool plain =
            !name.empty() && name.size() <= kMaxManifestText && p.is_relative() && name.find('\\') == std::string::npos;
        // Looks at each component, so "maps/../a.tmx" is refused even though it would end up
        // inside the folder.
        for (const fs::path& part : p) plain = plain && part != ".." && part != ".";
        if (!plain)
            Refuse(where, "stage " + n + " names \"" + name + "\": a map inside the pack's folder, named from it");
        if (!FormatOf(name)) Refuse(where, "stage " + n + " names \"" + name + "\", which is neither .tmx nor .tmj");
        m.maps.push_back(name);
    }
    return m;
}

Pack LoadPack(const std::string& folder) {
    Pack pack;
    std::error_code ec;
    const fs::path root = fs::absolute(folder, ec).lexically_normal();
    pack.folder = root.string();
    const std::string manifest = (root / kManifestName).string();
    const Where where{manifest, {}, -1};
    pack.manifest = ReadManifest(ReadBounded(manifest, kMaxManifestBytes, where, "the manifest"), manifest);
    Bounds bounds(root);
    int number = 0;
    for (const std::string& name : pack.manifest.maps) {
        const fs::path map = (root / name).lexically_normal();
        ++number;
        if (!fs::is_regular_file(map, ec))
            Refuse(where, "stage " + std::to_string(number) + " names " + name + ", which is not in the pack");
        // LoadWithin opens the map itself without asking `bounds`, which only covers the files the
        // map names, so the map's own links are checked here.
        if (!Inside(Resolved(map), Resolved(root)))
            Refuse(where,
                   "stage " + std::to_string(number) + " names " + name + ", a link that leads outside the pack");
        StageMap stage = LoadWithin(map, bounds);
        stage.record.number = number;
        pack.stages.push_back(std::move(stage));
    }
    return pack;
}

StageMap LoadStageFile(const std::string& path) {
    Bounds bounds(RootOf(fs::path(path)));
    return LoadWithin(fs::path(path), bounds);
}

std::string NamedFrom(const std::string& folder, const std::string& relative, const std::string& asker) {
    // An empty folder stands for the current one.
    const fs::path from = folder.empty() ? fs::path(".") : fs::path(folder);
    Bounds bounds(RootOfFolder(from));
    std::error_code ec;
    return bounds.Check(fs::absolute(from, ec).lexically_normal(), relative, Where{asker, {}, -1}).string();
}

// The extension alone picks the format. The text is returned and nothing is written to disk.
std::string MapFileText(const Map& map, const std::string& path) {
    const std::optional<Format> format = FormatOf(path);
    if (!format) throw Refusal(path + ": a stage map is a .tmx or a .tmj file");
    return *format == Format::Tmx ? WriteTmx(map) : WriteTmj(map);
}

}  // namespace pelo::packs
