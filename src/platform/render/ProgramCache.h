#pragma once
// Linked GL programs made once and kept in the cache folder in the driver's own binary form, so
// a later run hands the driver its binary instead of compiling and linking the sources again.
// One file a program, named by a hash of its sources. A file is used only when ProgramFile
// trusts it and the driver takes it back; anything else (missing, stale, damaged, refused) and
// the program is built from its sources and its file written anew. The current GL context's.
#include <cstdint>
#include <filesystem>
#include <string>

namespace fw {

class ProgramCache {
public:
    /// Files under `folder` (made when first written); an empty folder keeps nothing.
    explicit ProgramCache(std::filesystem::path folder);

    /// A linked program of these sources, or 0 (logged) when they do not build.
    unsigned Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);

    struct Counts {
        int loaded = 0;    // programs taken from their files
        int compiled = 0;  // programs built from their sources
        int refused = 0;   // files there but not used (stale, damaged, refused by the driver)
    };
    const Counts& counts() const { return counts_; }
    /// Whether the driver hands out program binaries at all (no cache without).
    bool enabled() const { return enabled_; }

private:
    std::filesystem::path folder_;
    std::string driver_;  // vendor, renderer and version of the GL the files are for
    bool enabled_ = false;
    bool warnedWrite_ = false;  // a folder that cannot be written is said once
    Counts counts_;
};

}  // namespace fw
