#include "platform/core/ObjectPath.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"

namespace fw {
namespace {

struct Step {
    std::string name;
    uint64_t index = 1;     // the N-th object of that name among its siblings, from 1
    bool numbered = false;  // "#N" was written
};

struct ParsedPath {
    bool anchored = false;  // a leading "/": the first step is a root
    std::vector<Step> steps;
};

/// The numbered step that went past the objects of its name, deepest first.
struct Miss {
    const Step* step = nullptr;
    uint64_t count = 0;  // objects of that name there
    size_t depth = 0;
};

Step ParseStep(const std::string& text, const std::string& path) {
    Step s;
    const size_t hash = text.rfind('#');
    if (hash == std::string::npos) {
        s.name = text;
        return s;
    }
    s.name = text.substr(0, hash);
    const std::string n = text.substr(hash + 1);
    const char* end = n.data() + n.size();
    const auto [stop, ec] = std::from_chars(n.data(), end, s.index);
    if (n.empty() || ec != std::errc() || stop != end || s.index == 0)
        throw ValueError("the path \"" + path + "\" has a bad \"#" + n +
                         "\": #N is a whole number from 1, counting the objects of one name among their siblings");
    s.numbered = true;
    return s;
}

ParsedPath Parse(const std::string& path) {
    ParsedPath p;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        p.anchored = true;
        start = 1;
    }
    while (true) {
        const size_t slash = path.find('/', start);
        p.steps.push_back(ParseStep(path.substr(start, slash - start), path));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return p;
}

/// Every root of the loaded scenes, active scene first: the siblings of a root object.
std::vector<GameObject*> LoadedRoots() {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Get().loadedScenes())
        for (auto& r : s->roots()) out.push_back(r.get());
    return out;
}

/// The objects `go` is counted among for "#N", itself included, in order.
std::vector<GameObject*> SiblingsOf(const GameObject& go) {
    std::vector<GameObject*> out;
    if (const GameObject* p = go.parent()) {
        for (auto& k : p->children()) out.push_back(k.get());
        return out;
    }
    out = LoadedRoots();
    // An object of a scene that is not loaded counts among its own scene's roots.
    if (std::find(out.begin(), out.end(), &go) == out.end() && go.scene()) {
        out.clear();
        for (auto& r : go.scene()->roots()) out.push_back(r.get());
    }
    return out;
}

uint64_t SiblingIndex(const GameObject& go) {
    uint64_t n = 1;
    for (const GameObject* s : SiblingsOf(go)) {
        if (s == &go) break;
        if (s->name() == go.name()) ++n;
    }
    return n;
}

GameObject* Ptr(GameObject* p) { return p; }
GameObject* Ptr(const std::unique_ptr<GameObject>& p) { return p.get(); }

/// The step's object among `objects` (children or roots), else null.
template <typename Range>
GameObject* Pick(const Range& objects, const Step& s, size_t depth, Miss& miss) {
    uint64_t seen = 0;
    for (auto& o : objects)
        if (Ptr(o)->name() == s.name && ++seen == s.index) return Ptr(o);
    if (seen > 0 && (!miss.step || depth >= miss.depth)) miss = {&s, seen, depth};
    return nullptr;
}

GameObject* Descend(GameObject* at, const ParsedPath& p, size_t first, Miss& miss) {
    for (size_t i = first; at && i < p.steps.size(); ++i) at = Pick(at->children(), p.steps[i], i, miss);
    return at;
}

GameObject* Resolve(const ParsedPath& p, Miss& miss) {
    if (p.anchored) {
        GameObject* root = Pick(LoadedRoots(), p.steps[0], 0, miss);
        return root ? Descend(root, p, 1, miss) : nullptr;
    }
    const Step& first = p.steps[0];
    GameObject* found = nullptr;
    uint64_t most = 0;  // the highest "#N" an object of the first step's name has
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.name() != first.name) return true;
        if (first.numbered) {
            const uint64_t n = SiblingIndex(go);
            most = std::max(most, n);
            if (n != first.index) return true;
        }
        found = Descend(&go, p, 1, miss);
        return found == nullptr;
    });
    if (!found && first.numbered && most > 0 && most < first.index && !miss.step) miss = {&first, most, 0};
    return found;
}

GameObject* OfType(const std::string& name) {
    const TypeInfo* type = TypeInfo::ByName(name);
    if (!type || !type->IsComponent()) return nullptr;
    Component* c = FindObjectOfType(*type, true);
    return c ? &c->gameObject() : nullptr;
}

}  // namespace

GameObject* FindObjectByPath(const std::string& path) {
    if (!path.empty() && path[0] == '@') return OfType(path.substr(1));
    Miss miss;
    return Resolve(Parse(path), miss);
}

std::string MissingObjectMessage(const std::string& path) {
    const std::string none = "there is no object \"" + path + "\"";
    if (!path.empty() && path[0] == '@') {
        const TypeInfo* type = TypeInfo::ByName(path.substr(1));
        if (!type || !type->IsComponent()) return none + ": there is no component class \"" + path.substr(1) + "\"";
        return none + ": no " + path.substr(1) + " is alive";
    }
    const ParsedPath p = Parse(path);
    Miss miss;
    if (Resolve(p, miss) || !miss.step) return none;
    const Step& s = *miss.step;
    return none + ": \"" + s.name + "#" + std::to_string(s.index) + "\" is past the " + std::to_string(miss.count) +
           (miss.count == 1 ? " object" : " objects") + " named \"" + s.name + "\" there";
}

std::string PathStepOf(const GameObject& go) {
    const uint64_t n = SiblingIndex(go);
    // A name that holds '#' always takes its number, so the step still reads back as that name.
    if (n > 1 || go.name().find('#') != std::string::npos) return go.name() + "#" + std::to_string(n);
    return go.name();
}

std::string PathOf(const GameObject& go) {
    std::vector<const GameObject*> chain;
    for (const GameObject* g = &go; g; g = g->parent()) chain.push_back(g);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += PathStepOf(**it);
    }
    // "Name/..." finds the first match at any depth: an object nested in an earlier root can
    // take it, and then only the anchored form names this one.
    GameObject* found = nullptr;
    try {
        found = FindObjectByPath(path);
    } catch (const ValueError&) {
        return path;  // a name holding '/' cannot be named by any path
    }
    if (found && found != &go) return "/" + path;
    return path;
}

}  // namespace fw
