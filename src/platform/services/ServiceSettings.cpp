#include "platform/services/ServiceSettings.h"

#include <map>

namespace fw {
namespace {
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
}
}  // namespace

// TODO(services): read the file.
void ServiceSettings::LoadFrom(const std::filesystem::path&) { Values().clear(); }

std::string ServiceSettings::Get(const std::string& key) {
    auto it = Values().find(key);
    return it == Values().end() ? std::string() : it->second;
}

void ServiceSettings::Set(const std::string& key, const std::string& value) {
    if (value.empty())
        Values().erase(key);
    else
        Values()[key] = value;
}

void ServiceSettings::Clear() { Values().clear(); }

}  // namespace fw
