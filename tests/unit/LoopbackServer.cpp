/*
 * Listens on a loopback port and handles connections one at a time on a background thread. The
 * constructor binds, listens and starts Serve only if both succeed; on failure there is no thread
 * and the destructor skips the join. Serve polls in 20 ms slices so that it soon sees stopping_,
 * while requests_ passes between threads under mutex_.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace fw::testing {
namespace {

int BoundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back into the same
    // struct.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

LoopbackServer::LoopbackServer(std::optional<std::string> reply) : reply_(std::move(reply)) {
    fd_ = BoundSocket(port_);
    if (fd_ < 0 || ::listen(fd_, 8) != 0) return;
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // The join comes before the close, so Serve never polls a descriptor that has been closed.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

std::string LoopbackServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackServer::requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LoopbackServer::ClosedPort() {
    int port = 0;
    const int fd = BoundSocket(port);
    if (fd >= 0) ::close(fd);
    return port;
}

void LoopbackServer::Serve() {
    while (!stopping_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++accepted_;
        if (reply_) {
            std::string request;
            char buffer[1024];
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Reading stops at the blank line ending the headers, so a body is kept only as far as
            // it arrived with them.
            while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 20) <= 0) continue;
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            size_t done = 0;
            while (done < reply_->size()) {
                // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE
                // that would end the test process.
                const ssize_t n = ::send(client, reply_->data() + done, reply_->size() - done, MSG_NOSIGNAL);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
        }
        ::close(client);
    }
}

}  // namespace fw::testing
