#pragma once
// A pack: a folder with a manifest, pack.json, and the stage maps it names.
//
//   {
//     "title": "Sample pack",
//     "author": "The Pelloria team",
//     "licence": "CC-BY-4.0",
//     "version": "1.0",
//     "stages": ["01-first-steps.tmx", "02-ivy.tmj"]
//   }
//
// The stages are played in the order given. Everything a map names (an
// external tileset, an image) lies inside the pack's folder; a map on its own
// (outside any folder with a pack.json) may name only what lies in its own
// folder. Neither a path out of the folder nor a link leading out is followed.
#include <string>
#include <vector>

#include "packs/stage_map.h"

namespace pelo::packs {

inline constexpr const char* kManifestName = "pack.json";
inline constexpr size_t kMaxManifestBytes = 64u << 10;
// The game numbers its ending 24, so a pack stops one short of it.
inline constexpr int kMaxPackStages = 23;
inline constexpr size_t kMaxManifestText = 200;  // a title, author, licence, version or map name

struct Manifest {
    std::string title, author, licence, version;
    std::vector<std::string> maps;  // relative to the pack's folder
};

struct Pack {
    std::string folder;
    Manifest manifest;
    std::vector<StageMap> stages;  // numbered 1 to N in the manifest's order
};

// The manifest from its text; refusals name `fileName`.
Manifest ReadManifest(const std::string& text, const std::string& fileName);

// Every refusal below is one line (a Refusal) naming the file and what is wrong.

// The pack in `folder`: its manifest and every map it names.
Pack LoadPack(const std::string& folder);

// One map file, .tmx or .tmj. Its pack (the nearest folder above it with a
// manifest) or else its own folder bounds what it may name.
StageMap LoadStageFile(const std::string& path);

// The path a file from someone else (a recorded run) in `folder` names by
// `relative`: inside the pack that holds the folder, or else inside the
// folder itself, lexically and once links are followed. Refusals name `asker`.
std::string NamedFrom(const std::string& folder, const std::string& relative, const std::string& asker);

// The map as the file's extension wants it written (.tmx or .tmj).
std::string MapFileText(const Map& map, const std::string& path);

}  // namespace pelo::packs
