/*
 * Turns the file names of the catalog into registered templates, keeping for each either its data
 * or the text of its fault. GetLevelTemplates runs ReadDataFolder, which hands each listed file to
 * Load. A ContentError stops at Load, so one bad file leaves the others usable, while a bad
 * catalog ends the reading with no levels at all.
 */
#include "content/LevelTemplates.h"

#include "content/DataFolder.h"
#include "content/JsonReader.h"
#include "content/LevelCatalog.h"
#include "content/LevelLoader.h"
#include "content/WorldBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace content {
namespace {

/// Reads one world file; a fault is logged and kept, and the world is not offered.
WorldEntry Load(const std::filesystem::path& file, const std::string& templateName, bool wantLevel) {
    WorldEntry entry;
    try {
        auto data = std::make_shared<const LevelData>(LoadLevelFile(file));
        // Checked before anything is registered, so a file of the wrong kind leaves world and data
        // null, with only the fault set.
        if (data->isLevel != wantLevel)
            throw ContentError(file.string() + ": is " + (data->isLevel ? "a level, not the free-ride world"
                                                                      : "the free-ride world, not a level"));
        // The lambda copies the shared pointer, so the level lives as long as the template's
        // builder. This must come before the move below, or the builder would hold null.
        entry.world = fw::templates::Register(templateName, [data] { return BuildWorld(*data); });
        entry.data = std::move(data);
    } catch (const ContentError& e) {
        entry.fault = e.what();
        fw::log::Error("{}", entry.fault);
    }
    return entry;
}

LevelTemplates ReadDataFolder() {
    LevelTemplates out;
    const std::filesystem::path folder = DataFolder();
    LevelCatalog catalog;
    try {
        catalog = LoadLevelCatalog(folder);
    } catch (const ContentError& e) {
        // No index, no worlds: every ride asked for says why.
        out.catalogFault = out.freeRide.fault = e.what();
        fw::log::Error("{}", out.catalogFault);
        return out;
    }
    const std::filesystem::path levels = folder / "levels";
    // A file that fails still gets an entry, which keeps positions equal to catalog indices: if
    // the second of three is bad, levels[1] holds its fault and levels[2] is still "Level3".
    for (size_t i = 0; i < catalog.levelsPrefabs.size(); ++i)
        out.levels.push_back(Load(levels / catalog.levelsPrefabs[i], LevelTemplateName(static_cast<int>(i)), true));
    if (catalog.freeModePrefab.empty())
        out.freeRide.fault = (folder / "levels.json").string() + ": names no free-ride world (freeModePrefab)";
    else
        out.freeRide = Load(levels / catalog.freeModePrefab, kFreeRideTemplate, false);
    return out;
}

}  // namespace

std::string LevelTemplateName(int levelIndex) { return "Level" + std::to_string(levelIndex + 1); }

const LevelTemplates& GetLevelTemplates() {
    static const LevelTemplates templates = ReadDataFolder();
    return templates;
}

}  // namespace content
