#pragma once
// Assets: named things that scenes refer to (sound clips, sprites, materials, object templates).
// They live for the whole run; fields that hold one read as its name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fw {

class Asset {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

class Assets {
public:
    /// The asset of type T with this name, or null.
    template <typename T>
    static T* Find(const std::string& name) {
        for (auto& a : All())
            if (a->Name() == name)
                if (auto t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }
    /// The asset of type T with this name, made with these arguments if it does not exist yet.
    template <typename T, typename... A>
    static T* GetOrCreate(const std::string& name, A&&... args) {
        if (T* t = Find<T>(name)) return t;
        auto made = std::make_unique<T>(name, std::forward<A>(args)...);
        T* raw = made.get();
        All().push_back(std::move(made));
        return raw;
    }
    static std::vector<std::unique_ptr<Asset>>& All();
};

}  // namespace fw
