#pragma once
// A TCP listener of the tests' own on 127.0.0.1 with a free port: it accepts connections on a
// thread, and with a reply set it reads each request and answers it before closing.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fw::testing {

class LoopbackServer {
public:
    /// `reply`: the bytes sent back after a request's headers; none, the connection is only accepted.
    explicit LoopbackServer(std::optional<std::string> reply = std::nullopt);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    /// "127.0.0.1:port".
    std::string address() const;
    int accepted() const { return accepted_; }
    /// The requests read so far, whole.
    std::vector<std::string> requests();

    /// A port on 127.0.0.1 that nothing listens on (it was bound and let go).
    static int ClosedPort();

private:
    void Serve();

    std::optional<std::string> reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> accepted_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

/// Calls `poll` until `done()` holds or 5 s pass; true when it held.
template <typename Done, typename Poll>
bool WaitUntil(Done done, Poll poll) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    poll();
    return done();
}

}  // namespace fw::testing
