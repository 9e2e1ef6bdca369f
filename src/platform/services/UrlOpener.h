#pragma once
// The link opener: hands a web link to the desktop (`xdg-open URL`, started without a shell)
// and never contacts the network itself. Only http and https links are taken; a headless run
// starts nothing and only records the link.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class UrlOpener {
public:
    UrlOpener() = delete;

    /// An http:// or https:// link (scheme in any case) with something after it, of printable
    /// ASCII only: no spaces, no control characters.
    static bool IsOpenable(std::string_view url);

    /// Records the link and, with a window, starts the desktop's opener without waiting for it.
    /// A link that is not openable is refused with a log line and nothing is started or recorded.
    static bool OpenURL(const std::string& url);

    /// The links taken since the last call, oldest first.
    static std::vector<std::string> TakeOpened();

    /// Starts a program from its argument list (argv[0] looked up on PATH); true if it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
    /// Tests put their own in place so nothing is ever opened; an empty one restores the real one.
    static void SetSpawner(Spawner spawner);
};

}  // namespace fw
