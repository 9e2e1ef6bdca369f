/*
 * Reads the index of worlds and, for a check of the whole data folder, loads the level files
 * against it. LoadLevelCatalog turns levels.json into names whose files exist and throws
 * ContentError at the first fault. CheckDataFolder calls it first, then loads the .json files one
 * by one and compares what each holds with the role the index gives it. Faults met there end up as
 * the report's message instead of leaving as exceptions.
 */
#include "content/LevelCatalog.h"

#include <algorithm>
#include <set>

#include "content/JsonReader.h"
#include "content/LevelLoader.h"

namespace {

// A plain file name: no folder parts, so an index cannot reach outside levels/.
std::string ReadFileName(const JsonNode& n, const std::filesystem::path& levels) {
    const std::string name = n.Text(120);
    // The extension is compared as written, so "a.JSON" is refused.
    if (name.find('/') != std::string::npos || name == "." || name == ".." ||
        std::filesystem::path(name).extension() != ".json")
        n.Fail("\"" + name + "\" is not a file name ending in .json inside levels/");
    std::error_code ec;
    // With `ec` given, a failing lookup returns false instead of throwing, so a missing levels/
    // folder also ends in this message, with the JSON path of the name.
    if (!std::filesystem::is_regular_file(levels / name, ec)) n.Fail("there is no file " + (levels / name).string());
    return name;
}

}  // namespace

LevelCatalog LoadLevelCatalog(const std::filesystem::path& folder) {
    const std::string file = (folder / "levels.json").string();
    const nlohmann::json document = ReadJsonFile(file);
    const JsonNode root(document, "", file);
    root.ExpectFields({"levelsPrefabs", "freeModePrefab"});
    const std::filesystem::path levels = folder / "levels";
    LevelCatalog catalog;
    const JsonNode list = root.Field("levelsPrefabs");
    std::set<std::string> seen;
    for (size_t i = 0, n = list.Count(0, kLevelCount); i < n; ++i) {
        std::string name = ReadFileName(list.At(i), levels);
        if (!seen.insert(name).second) list.At(i).Fail("\"" + name + "\" is listed twice");
        catalog.levelsPrefabs.push_back(std::move(name));
    }
    if (auto free = root.OptionalField("freeModePrefab")) catalog.freeModePrefab = ReadFileName(*free, levels);
    return catalog;
}

DataCheckReport CheckDataFolder(const std::filesystem::path& folder) {
    DataCheckReport report;
    try {
        const LevelCatalog catalog = LoadLevelCatalog(folder);
        const std::filesystem::path levels = folder / "levels";
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        // A folder that cannot be opened sets `ec` and gives an empty range, so the loop does
        // nothing and the test after it reports the fault.
        for (const auto& entry : std::filesystem::directory_iterator(levels, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        if (ec) throw ContentError(levels.string() + ": cannot be read: " + ec.message());
        // Directory order is unspecified; sorting makes the same fault come up first on every run.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& path : files) {
            const LevelData data = LoadLevelFile(path);
            const std::string name = path.filename().string();
            const bool listed = std::find(catalog.levelsPrefabs.begin(), catalog.levelsPrefabs.end(), name) !=
                                catalog.levelsPrefabs.end();
            if (listed && !data.isLevel)
                throw ContentError((folder / "levels.json").string() + ": /levelsPrefabs: " + name +
                                   " is the free-ride world, not a level");
            // Together with the test above this refuses a file named in both roles: whichever kind
            // it is, one of the two throws.
            if (name == catalog.freeModePrefab && data.isLevel)
                throw ContentError((folder / "levels.json").string() + ": /freeModePrefab: " + name +
                                   " is a level, not the free-ride world");
        }
        // Reached only when nothing threw; `ok` starts out false and stays so after a caught
        // fault.
        report.ok = true;
        report.message = "data in " + folder.string() + " is sound: " + std::to_string(files.size()) +
                         " world file(s), " + std::to_string(catalog.levelsPrefabs.size()) + " of " +
                         std::to_string(kLevelCount) + " levels listed, " +
                         (catalog.freeModePrefab.empty() ? "no free-ride world yet" : "free ride " + catalog.freeModePrefab);
    } catch (const ContentError& e) {
        report.message = e.what();
    } catch (const std::exception& e) {  // a folder that cannot be walked, say
        report.message = folder.string() + ": " + e.what();
    }
    return report;
}
