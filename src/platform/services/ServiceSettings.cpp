#include "platform/services/ServiceSettings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/LocalStamp.h"
#include "platform/core/Log.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
}

// "line L, column C" of a byte offset. The parser's own message quotes the text it stopped
// at, which may be part of a key, so only the place goes to the log.
std::string PlaceOf(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// A key as the log shows it: short, and without bytes that would break the line.
std::string Printable(const std::string& key) {
    constexpr size_t kShown = 40;
    std::string out = key.substr(0, kShown);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return key.size() > kShown ? out + "..." : out;
}

// The settings of `text`, or the place and kind of its fault in `why`.
bool Read(const std::string& text, std::map<std::string, std::string>& out, std::string& why) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The offset is just past the byte that failed.
        why = "not valid JSON at " + PlaceOf(text, e.byte > 0 ? e.byte - 1 : 0);
        return false;
    }
    if (!doc.is_object()) {
        why = "the top level is not an object";
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            why = fmt::format("the value of \"{}\" is not text", Printable(key));
            return false;
        }
        if (!value.get_ref<const std::string&>().empty()) out[key] = value.get<std::string>();
    }
    return true;
}

// Moves a broken file to `<file>.broken-<stamp>`, so the next run starts clean and the bytes
// stay there for a look. Empty when it could not be moved.
fs::path SetAside(const fs::path& file) {
    const std::string base = file.string() + ".broken-" + LocalStamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    return ec ? fs::path() : aside;
}

}  // namespace

void ServiceSettings::LoadFrom(const fs::path& file) {
    Values().clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!fs::is_regular_file(file, ec) || !in) {
        log::Error("services: cannot read {}; every service setting is empty", file.string());
        return;
    }
    std::map<std::string, std::string> read;
    std::string why;
    if (Read(text.str(), read, why)) {
        Values() = std::move(read);
        return;
    }
    const fs::path aside = SetAside(file);
    if (aside.empty())
        log::Error("services: {} is broken ({}); every service setting is empty (the file could not be moved aside)",
                   file.string(), why);
    else
        log::Error("services: {} is broken ({}); moved it to {}; every service setting is empty", file.string(), why,
                   aside.string());
}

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
