/*
 * Turns a "host:port" text into a connected TCP socket under one time limit. The parser only
 * splits and checks the text; the connect function resolves the host and hands each address in
 * turn to a helper, stopping at the first that answers. Sockets are non-blocking only while
 * connecting, and the caller owns the blocking one it gets back. Nothing is shared between calls.
 */
#include "platform/services/TcpConnect.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

namespace fw::net {

std::optional<HostPort> ParseHostPort(std::string_view text) {
    HostPort out;
    std::string_view portText;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        // "[::1]:80" has its bracket at 4 and the colon at 5, giving "::1" and "80"; "[::1]" ends
        // at the bracket, so the size test refuses it before the colon is read.
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') return std::nullopt;
        out.host = std::string(text.substr(1, close - 1));
        portText = text.substr(close + 2);
    } else {
        const size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) return std::nullopt;
        out.host = std::string(text.substr(0, colon));
        // A bare IPv6 address has colons of its own: it needs its brackets.
        if (out.host.find(':') != std::string::npos) return std::nullopt;
        portText = text.substr(colon + 1);
    }
    if (out.host.empty() || portText.empty()) return std::nullopt;
    for (char c : out.host)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '/' || c == '[' || c == ']') return std::nullopt;
    const char* end = portText.data() + portText.size();
    auto [ptr, ec] = std::from_chars(portText.data(), end, out.port);
    // The number must use up the whole text: "80x" stops early at the x, and a value too big for
    // an int sets `ec`.
    if (ec != std::errc{} || ptr != end || out.port < 1 || out.port > 65535) return std::nullopt;
    return out;
}

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait for ever".
int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// One address: a non-blocking connect, waited for until the deadline. Returns the socket
// (blocking again) or -1.
int ConnectOne(const addrinfo& a, Clock::time_point deadline, std::string& why) {
    const int fd = ::socket(a.ai_family, a.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a.ai_protocol);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    int rc = ::connect(fd, a.ai_addr, a.ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        // The time left is worked out again after each interrupting signal, so signals cannot
        // stretch the wait.
        do rc = ::poll(&p, 1, MsLeft(deadline));
        while (rc < 0 && errno == EINTR);
        if (rc == 0) {
            why = "no answer in time";
            ::close(fd);
            return -1;
        }
        // Poll only tells that the attempt has ended; SO_ERROR tells whether it connected.
        int err = 0;
        socklen_t len = sizeof err;
        if (rc < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err != 0) {
            why = std::strerror(err);
            ::close(fd);
            return -1;
        }
    } else if (rc != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int ConnectWithTimeout(const HostPort& to, int timeoutMs, std::string& why, int* connectMs) {
    // Fixed before the name is resolved, so a slow lookup leaves less time for the connects.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(to.port);
    if (const int rc = ::getaddrinfo(to.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
        why = std::string("cannot resolve the host: ") + gai_strerror(rc);
        return -1;
    }
    int fd = -1;
    // Stands only if no address is tried; each failure overwrites it. After a success `why` means
    // nothing.
    why = "no address";
    for (const addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        if (MsLeft(deadline) == 0) {
            why = "no answer in time";
            break;
        }
        // Restarted for each address, so time lost on earlier ones stays out of `connectMs`.
        const Clock::time_point started = Clock::now();
        fd = ConnectOne(*a, deadline, why);
        if (fd >= 0 && connectMs)
            *connectMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count());
    }
    ::freeaddrinfo(found);
    return fd;
}

}  // namespace fw::net
