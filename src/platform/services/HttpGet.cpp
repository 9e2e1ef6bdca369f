/*
 * Fetches one document over a plain socket: ParseHttpUrl splits the address, then HttpGet
 * connects, sends the request with SendAll, collects the raw bytes with ReceiveAll and lets
 * ReadResponse check them and fill in the answer. A single deadline, fixed before connecting, is
 * passed to both socket loops, so a slow server cannot stretch the total by trickling data. Each
 * failing step leaves its reason in `why`, and `ok` is set only at the very end of ReadResponse.
 */
#include "platform/services/HttpGet.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

namespace fw::net {
namespace {

using Clock = std::chrono::steady_clock;

// Room for the status line and headers on top of the body.
constexpr size_t kHeaderRoom = 16 * 1024;

// Never negative, since poll takes a negative timeout as "wait for ever"; a passed deadline gives
// 0, which makes poll check once and return.
int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Loops because send may take only part of the data; `done` marks where the next round goes on.
// Interrupted calls are retried with the time then left, not with a fresh timeout.
bool SendAll(int fd, const std::string& data, Clock::time_point deadline, std::string& why) {
    size_t done = 0;
    while (done < data.size()) {
        pollfd p{fd, POLLOUT, 0};
        const int rc = ::poll(&p, 1, MsLeft(deadline));
        if (rc < 0 && errno == EINTR) continue;
        if (rc <= 0) {
            why = rc == 0 ? "no answer in time" : std::strerror(errno);
            return false;
        }
        // MSG_NOSIGNAL turns a connection closed by the server into an error return instead of a
        // SIGPIPE that would end the process. MSG_DONTWAIT keeps the waiting in poll, where the
        // deadline applies.
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            why = std::strerror(errno);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads until the server closes the connection.
bool ReceiveAll(int fd, std::string& out, size_t limit, Clock::time_point deadline, std::string& why) {
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int rc = ::poll(&p, 1, MsLeft(deadline));
        if (rc < 0 && errno == EINTR) continue;
        if (rc <= 0) {
            why = rc == 0 ? "no answer in time" : std::strerror(errno);
            return false;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        // Tested before appending, so `out` never grows past the limit, however much the server
        // sends.
        if (out.size() + static_cast<size_t>(n) > limit) {
            why = "the answer is too long";
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

// The status line and headers of `raw`, its body moved into `answer` when the status is 200.
void ReadResponse(const std::string& raw, size_t maxBytes, HttpAnswer& answer) {
    // The first blank line ends the headers; the search takes the first match, so a blank line
    // inside the body does no harm.
    const size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        answer.why = "the answer has no end of headers";
        return;
    }
    const std::string_view head(raw.data(), headEnd);
    const size_t lineEnd = head.find("\r\n");
    const std::string_view status = head.substr(0, lineEnd);
    // "HTTP/1.x 200 ..."
    if (status.size() < 12 || status.substr(0, 7) != "HTTP/1." || status[8] != ' ') {
        answer.why = "the answer is not HTTP";
        return;
    }
    // For "HTTP/1.1 200 OK" the space is at index 8 and the three characters from index 9 are the
    // status. Redirects are not followed: a 301 ends here with its number in `why`.
    if (status.substr(9, 3) != "200") {
        answer.why = "the server answered status " + std::string(status.substr(9, 3));
        return;
    }
    std::string body = raw.substr(headEnd + 4);
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = Lower(line.substr(0, colon));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        // Header names are compared in lower case because HTTP ignores their case. A coded body
        // would hold chunk sizes or compressed bytes, so it is refused rather than handed on.
        if (name == "transfer-encoding" && Lower(value) != "identity") {
            answer.why = "the answer is sent in a transfer coding that is not read";
            return;
        }
        if (name == "content-length") {
            size_t length = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (ec != std::errc{} || ptr != value.data() + value.size()) {
                answer.why = "the answer's length is unreadable";
                return;
            }
            // A connection that closed early would otherwise pass for a whole, shorter body.
            if (body.size() < length) {
                answer.why = "the answer was cut short";
                return;
            }
            // Drops bytes past the announced length: 7 received with a length of 5 leaves 5.
            // Without the header the body stays as everything received up to the close.
            body.resize(length);
        }
    }
    // Still needed after the limit in ReceiveAll, which includes the header room: with short
    // headers, a body over maxBytes can fit under it.
    if (body.size() > maxBytes) {
        answer.why = "the answer is too long";
        return;
    }
    answer.body = std::move(body);
    answer.ok = true;
}

}  // namespace

std::optional<HttpUrl> ParseHttpUrl(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (url.size() <= kScheme.size() || Lower(url.substr(0, kScheme.size())) != kScheme) return std::nullopt;
    // The path is copied unescaped into the request line, where a space or line break would change
    // the request's structure.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return std::nullopt;
    std::string_view rest = url.substr(kScheme.size());
    const size_t slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    HttpUrl out;
    out.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (out.path.front() != '/') out.path.insert(out.path.begin(), '/');
    if (const size_t hash = out.path.find('#'); hash != std::string::npos) out.path.resize(hash);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no user names or passwords
    // Without a port (no colon after an IPv6 address's brackets) the port is 80.
    const size_t bracket = authority.rfind(']');
    const size_t colon = authority.rfind(':');
    // The last colon marks a port only when it follows the closing bracket: "[::1]:8080" has a
    // port, "[::1]" does not and gets ":80".
    const bool hasPort = colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
    const std::string withPort = hasPort ? std::string(authority) : std::string(authority) + ":80";
    auto server = ParseHostPort(withPort);
    if (!server) return std::nullopt;
    out.server = std::move(*server);
    return out;
}

HttpAnswer HttpGet(const HttpUrl& url, int timeoutMs, size_t maxBytes) {
    HttpAnswer answer;
    // Taken before connecting, so the time the connect uses is no longer available for sending and
    // receiving.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const int fd = ConnectWithTimeout(url.server, timeoutMs, answer.why);
    if (fd < 0) return answer;
    // A colon in the host means an IPv6 address, which needs its brackets back so the port in the
    // Host header can be told apart.
    const bool v6 = url.server.host.find(':') != std::string::npos;
    const std::string host = v6 ? "[" + url.server.host + "]" : url.server.host;
    // HTTP/1.0 and a closed connection: the body is everything up to the end, never chunked.
    const std::string request = "GET " + url.path + " HTTP/1.0\r\nHost: " + host + ":" + std::to_string(url.server.port) +
                                "\r\nAccept: application/json\r\nConnection: close\r\n\r\n";
    std::string raw;
    if (SendAll(fd, request, deadline, answer.why) && ReceiveAll(fd, raw, maxBytes + kHeaderRoom, deadline, answer.why))
        ReadResponse(raw, maxBytes, answer);
    ::close(fd);
    return answer;
}

}  // namespace fw::net
