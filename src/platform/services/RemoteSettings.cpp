#include "platform/services/RemoteSettings.h"

#include <map>

namespace fw {
namespace {
std::map<std::string, int>& Values() {
    static std::map<std::string, int> values;
    return values;
}
}  // namespace

// TODO(services): the kept file and the fetch.
void RemoteSettings::Start(const std::filesystem::path&) {}
void RemoteSettings::Poll() {}

int RemoteSettings::GetInt(const std::string& key, int fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

void RemoteSettings::SetForTest(const std::string& key, int value) { Values()[key] = value; }
void RemoteSettings::Clear() { Values().clear(); }

}  // namespace fw
