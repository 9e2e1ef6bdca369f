/*
 * Serves integer settings from memory, filled first from the file kept by an earlier run and then,
 * if an address is set, by one background fetch per Start. The worker thread writes only to its
 * own Fetch; Poll picks up the finished answer, so values change on the thread that calls Poll and
 * need no lock as long as the other calls are made there too. A usable answer replaces the values
 * and is written to the file for the next start, while a failed one changes nothing.
 */
#include "platform/services/RemoteSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/Log.h"
#include "platform/services/HttpGet.h"
#include "platform/services/ServiceSettings.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

constexpr const char* kFileName = "remote-settings.json";
constexpr int kFetchTimeoutMs = 5000;
constexpr size_t kMaxAnswerBytes = 64 * 1024;  // a few integers; anything much bigger is not ours

// A fetch's worker thread hands its answer over through this; it keeps it alive until done.
struct Fetch {
    // Setting this atomic last publishes `answer`: a reader that sees true also sees the complete
    // answer.
    std::atomic<bool> finished{false};
    net::HttpAnswer answer;  // written by the worker before `finished`, read after it
};

struct State {
    Values values;
    fs::path file;                 // where fetched values are kept; empty before Start
    std::shared_ptr<Fetch> fetch;  // the fetch on its way
};

State& S() {
    static State s;
    return s;
}

// An object of whole numbers that fit an int; anything else is refused as a whole.
bool Parse(const std::string& text, Values& out, std::string& why) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not an object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        // Unsigned values are read as uint64_t, since a huge one could wrap into range as int64_t.
        // 3000000000 is refused as too big for an int, and 2.0 because JSON parses it as a
        // floating-point number.
        const bool fits = value.is_number_integer() && (value.is_number_unsigned() ? std::in_range<int>(value.get<uint64_t>())
                                                                                    : std::in_range<int>(value.get<int64_t>()));
        if (!fits) {
            why = "a value is not a whole number of ordinary size";
            return false;
        }
        // A later bad value can leave `out` half filled, so callers pass a fresh map and use it
        // only on success.
        out[key] = value.get<int>();
    }
    return true;
}

// Written to a side file and renamed over the kept one, so a crash mid-write leaves the old values.
bool Keep(const fs::path& file, const Values& values, std::string& why) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    // The replace handler substitutes bytes that are not valid UTF-8; the default handler would
    // throw.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The side file sits in the same folder because rename cannot move a file across file systems.
    const fs::path side = file.string() + ".new";
    const int fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Synced before the rename, so the kept name is not switched to contents that have yet to
    // reach the disk.
    bool ok = done == text.size() && ::fsync(fd) == 0;
    if (!ok) why = std::strerror(errno);
    // close can report a late write error too, but it must not overwrite an earlier reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    std::error_code ec;
    if (ok) {
        fs::rename(side, file, ec);
        if (!ec) return true;
        why = ec.message();
    }
    fs::remove(side, ec);
    return false;
}

void ReadKept(const fs::path& file) {
    std::error_code ec;
    // No file is the normal state before a first successful fetch, so it passes without a warning.
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    Values read;
    std::string why;
    if (!in) why = "cannot read it";
    if (why.empty() && Parse(text.str(), read, why)) {
        S().values = std::move(read);
        return;
    }
    log::Warning("remote settings: {} is unusable ({}); going on without kept values", file.string(), why);
}

}  // namespace

void RemoteSettings::Start(const fs::path& folder) {
    State& s = S();
    // Starting again begins from nothing: a fetch still running loses its place here, and its
    // answer is dropped when its worker ends.
    s.values.clear();
    s.fetch.reset();
    s.file = folder / kFileName;
    ReadKept(s.file);
    const std::string address = ServiceSettings::Get(service_keys::kRemoteSettingsUrl);
    if (address.empty()) return;
    // The address is a setting like any other: it stays out of the log.
    const std::optional<net::HttpUrl> url = net::ParseHttpUrl(address);
    if (!url) {
        log::Warning("remote settings: the \"{}\" setting is not an http:// address; nothing is fetched",
                     service_keys::kRemoteSettingsUrl);
        return;
    }
    auto fetch = std::make_shared<Fetch>();
    try {
        // The thread is detached and can outlive this call, so it holds its own copies of the url
        // and the shared pointer.
        std::thread([fetch, url = *url] {
            fetch->answer = net::HttpGet(url, kFetchTimeoutMs, kMaxAnswerBytes);
            fetch->finished = true;
        }).detach();
    } catch (const std::system_error& e) {
        log::Warning("remote settings: cannot start the fetch ({}); going on with the kept values", e.what());
        return;
    }
    // Set only once the thread runs; otherwise Fetching would stay true with nobody to finish the
    // fetch.
    s.fetch = std::move(fetch);
}

void RemoteSettings::Poll() {
    State& s = S();
    // `finished` must be seen before `answer` is touched, as the worker may still be writing it.
    if (!s.fetch || !s.fetch->finished) return;
    const net::HttpAnswer answer = std::move(s.fetch->answer);
    s.fetch.reset();
    Values fetched;
    std::string why = answer.why;
    if (!answer.ok || !Parse(answer.body, fetched, why)) {
        log::Warning("remote settings: the fetch brought nothing usable ({}); the values stay as they were", why);
        return;
    }
    // The new set replaces the old one instead of merging: with {a:1, b:2} held and {a:3} fetched,
    // b is gone and GetInt gives its fallback.
    s.values = std::move(fetched);
    log::Info("remote settings: {} values fetched", s.values.size());
    // Failing to write the file costs only the next start; this run goes on with the fetched
    // values.
    if (!Keep(s.file, s.values, why))
        log::Warning("remote settings: cannot keep the fetched values in {} ({})", s.file.string(), why);
}

bool RemoteSettings::Fetching() { return S().fetch != nullptr; }

int RemoteSettings::GetInt(const std::string& key, int fallback) {
    auto it = S().values.find(key);
    return it == S().values.end() ? fallback : it->second;
}

// Changes memory only; a fetch that Poll takes in later replaces it.
void RemoteSettings::SetForTest(const std::string& key, int value) { S().values[key] = value; }
// Leaves the kept file on disk, so the next Start on the same folder reads it again.
void RemoteSettings::Clear() {
    S().values.clear();
    S().fetch.reset();
}

}  // namespace fw
