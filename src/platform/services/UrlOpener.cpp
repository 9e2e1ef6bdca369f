#include "platform/services/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

extern char** environ;

namespace fw {
namespace {

struct State {
    std::vector<std::string> opened;
    UrlOpener::Spawner spawner;
};

State& S() {
    static State s;
    return s;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A refused link may hold anything: the log shows it with its unprintable bytes as '?' and cut short.
std::string Printable(std::string_view url) {
    constexpr size_t kMaxShown = 200;
    std::string out;
    for (char c : url.substr(0, kMaxShown)) out += (c < 0x20 || c > 0x7e) ? '?' : c;
    if (url.size() > kMaxShown) out += "...";
    return out;
}

// The child's output goes nowhere; a thread reaps it, so the game never waits and no zombie stays.
bool SpawnDetached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // A process group of its own, so a Ctrl-C of the game does not reach the browser it opened;
    // no signal blocked or ignored that the game's threads had.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log::Warning("link opener: cannot start {}: {}", args[0], std::strerror(rc));
        return false;
    }
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty()) return false;
    for (char c : url)
        if (c <= 0x20 || c > 0x7e) return false;  // control characters, spaces, DEL and non-ASCII bytes
    return true;
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (!IsOpenable(url)) {
        log::Warning("link opener: refused \"{}\": only http and https links without spaces are opened", Printable(url));
        return false;
    }
    S().opened.push_back(url);
    if (Application::isHeadless()) return true;
    const std::vector<std::string> argv{"xdg-open", url};
    return S().spawner ? S().spawner(argv) : SpawnDetached(argv);
}

std::vector<std::string> UrlOpener::TakeOpened() {
    std::vector<std::string> out;
    out.swap(S().opened);
    return out;
}

void UrlOpener::SetSpawner(Spawner spawner) { S().spawner = std::move(spawner); }

}  // namespace fw
