#include "platform/store/PlayerPrefs.h"

#include <memory>
#include <utility>

namespace fw {
namespace {

std::unique_ptr<PrefStore>& Current() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

}  // namespace

void PlayerPrefs::Open(std::filesystem::path file) {
    // Close first: reopening the same file must not find the old connection still holding it.
    Current().reset();
    Current() = std::make_unique<PrefStore>(std::move(file));
}

void PlayerPrefs::Close() { Current().reset(); }

PrefStore& PlayerPrefs::Store() {
    auto& store = Current();
    if (!store) store = std::make_unique<PrefStore>(":memory:");
    return *store;
}

}  // namespace fw
