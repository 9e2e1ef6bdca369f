// Times the game's start-up from exec to the menu's first drawn frame, the way a player meets
// it: a new process each time, warm (the same home folder every run, so every cache is there)
// and as a first launch (a new empty home folder each run: no saves, no caches). Several builds
// can be timed side by side; the rounds interleave them, so a noisy machine slows all alike.
//
//   fw_launch_timer [--rounds N] [--mode warm|first|both] NAME=BINARY... -- GAME-ARGS...
//
// The game logs the monotonic clock at its first drawn frame ("... monotonic clock T ms") and the
// pieces of its start-up ("start-up pieces: name N ms, ..."); the clock is taken here right
// before the child is started, so the figure includes exec, the loader and the libraries.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Build {
    std::string name;    // as given on the command line
    std::string binary;  // path of the game
    std::filesystem::path warmHome;
};

struct Sample {
    double execToFrame = 0.0;               // ms from the spawn to the first drawn frame
    double whole = 0.0;                     // ms from the spawn to the exit
    double afterMain = 0.0;                 // ms from main() to the first drawn frame, as the game says
    std::vector<std::pair<std::string, double>> pieces;  // ms each, as the game logged them, in order
};

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> ChildEnv(const std::filesystem::path& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        // Every folder of the run comes from the home folder alone.
        if (kv.rfind("HOME=", 0) == 0 || kv.rfind("XDG_DATA_HOME=", 0) == 0 || kv.rfind("XDG_CACHE_HOME=", 0) == 0 ||
            kv.rfind("XDG_CONFIG_HOME=", 0) == 0 || kv.rfind("MESA_SHADER_CACHE_DIR=", 0) == 0)
            continue;
        env.push_back(kv);
    }
    env.push_back("HOME=" + home.string());
    // Named, not left to the default: the GL driver's own shader cache looks up the user's home
    // in the password file, not in HOME.
    env.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
    return env;
}

/// One run of `binary` with `args` in `home`; nothing when it failed or said nothing of its frame.
std::optional<Sample> RunOnce(const std::string& binary, const std::vector<std::string>& args,
                              const std::filesystem::path& home, std::string& output) {
    std::vector<std::string> env = ChildEnv(home);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string bin = binary;
    argv.push_back(bin.data());
    std::vector<std::string> argsCopy = args;
    for (auto& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    pid_t pid = 0;
    const double t0 = NowMs();
    const int spawned = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    output.clear();
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) output.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double t1 = NowMs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;

    static const std::regex frame(R"(done ([0-9.]+) ms after start, monotonic clock ([0-9.]+) ms)");
    static const std::regex piecesLine(R"(start-up pieces: ([^\n]*))");
    static const std::regex piece(R"(^ *(.*[^ ]) ([0-9.]+) ms$)");
    std::smatch m;
    if (!std::regex_search(output, m, frame)) return std::nullopt;
    Sample s;
    s.afterMain = std::stod(m[1].str());
    s.execToFrame = std::stod(m[2].str()) - t0;
    s.whole = t1 - t0;
    if (std::regex_search(output, m, piecesLine)) {
        // "name N.N ms, name N.N ms"
        const std::string list = m[1].str();
        for (size_t at = 0; at < list.size();) {
            size_t end = list.find(", ", at);
            if (end == std::string::npos) end = list.size();
            const std::string item = list.substr(at, end - at);
            if (std::smatch p; std::regex_match(item, p, piece)) s.pieces.emplace_back(p[1].str(), std::stod(p[2].str()));
            at = end + 2;
        }
    }
    return s;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

std::filesystem::path FreshHome() {
    std::string templ = (std::filesystem::temp_directory_path() / "fw-launch-XXXXXX").string();
    if (!mkdtemp(templ.data())) return {};
    return templ;
}

void Report(const std::string& title, const std::vector<Sample>& samples) {
    if (samples.empty()) {
        std::printf("  %-24s no successful run\n", title.c_str());
        return;
    }
    std::vector<double> frame, whole, beforeMain;
    std::map<std::string, std::vector<double>> pieces;
    std::vector<std::string> order;
    for (const Sample& s : samples) {
        frame.push_back(s.execToFrame);
        whole.push_back(s.whole);
        beforeMain.push_back(s.execToFrame - s.afterMain);
        for (const auto& [k, v] : s.pieces) {
            if (!pieces.count(k)) order.push_back(k);
            pieces[k].push_back(v);
        }
    }
    std::printf("  %-24s exec to first drawn frame: median %.1f ms (best %.1f, worst %.1f, %zu runs); "
                "exec to main %.1f ms; to exit %.1f ms\n",
                title.c_str(), Median(frame), *std::min_element(frame.begin(), frame.end()),
                *std::max_element(frame.begin(), frame.end()), frame.size(), Median(beforeMain), Median(whole));
    if (!order.empty()) {
        std::printf("  %-24s pieces after main, median ms:", "");
        for (size_t i = 0; i < order.size(); ++i)
            std::printf("%s %s %.1f", i ? "," : "", order[i].c_str(), Median(pieces[order[i]]));
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 6;
    std::string mode = "both";
    std::vector<Build> builds;
    std::vector<std::string> gameArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--mode" && i + 1 < argc) {
            mode = argv[++i];
        } else if (a == "--") {
            for (++i; i < argc; ++i) gameArgs.push_back(argv[i]);
        } else if (auto eq = a.find('='); eq != std::string::npos) {
            builds.push_back({a.substr(0, eq), a.substr(eq + 1), {}});
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--mode warm|first|both] NAME=BINARY... -- GAME-ARGS...\n", argv[0]);
            return 2;
        }
    }
    if (builds.empty()) {
        std::fprintf(stderr, "%s: name at least one build as NAME=BINARY\n", argv[0]);
        return 2;
    }
    const bool warm = mode != "first", first = mode != "warm";
    std::string output;
    for (Build& b : builds) {
        b.warmHome = FreshHome();
        // One run untimed, so the warm home holds what a second launch finds.
        if (warm && !RunOnce(b.binary, gameArgs, b.warmHome, output))
            std::fprintf(stderr, "%s: the first run of %s failed:\n%s\n", argv[0], b.name.c_str(), output.c_str());
    }
    std::map<std::string, std::vector<Sample>> warmRuns, firstRuns;
    for (int r = 0; r < rounds; ++r) {
        for (size_t k = 0; k < builds.size(); ++k) {
            // Each round in the other order, so neither build always follows the other.
            const Build& b = builds[r % 2 ? builds.size() - 1 - k : k];
            if (warm) {
                if (auto s = RunOnce(b.binary, gameArgs, b.warmHome, output)) warmRuns[b.name].push_back(*s);
                else std::fprintf(stderr, "%s: a warm run of %s failed:\n%s\n", argv[0], b.name.c_str(), output.c_str());
            }
            if (first) {
                const std::filesystem::path home = FreshHome();
                if (auto s = RunOnce(b.binary, gameArgs, home, output)) firstRuns[b.name].push_back(*s);
                else std::fprintf(stderr, "%s: a first launch of %s failed:\n%s\n", argv[0], b.name.c_str(), output.c_str());
                std::error_code ec;
                std::filesystem::remove_all(home, ec);
            }
        }
    }
    for (const Build& b : builds) {
        if (warm) Report(b.name + " warm", warmRuns[b.name]);
        if (first) Report(b.name + " first launch", firstRuns[b.name]);
        std::error_code ec;
        std::filesystem::remove_all(b.warmHome, ec);
    }
    return 0;
}
