/*
 * Holds the one list that owns the assets, made on first use.
 */
#include "platform/core/Asset.h"

namespace fw {

std::vector<std::unique_ptr<Asset>>& Assets::All() {
    static std::vector<std::unique_ptr<Asset>> all;
    return all;
}

}  // namespace fw
