#pragma once
// A plain HTTP GET of a small document, for the remote settings. Only http:// addresses: the
// game carries no TLS of its own, and a fetch goes where a player or packager pointed it.
// Blocking: call it from a worker thread.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/TcpConnect.h"

namespace fw::net {

struct HttpUrl {
    HostPort server;   ///< host and port (80 when the address names none)
    std::string path;  ///< from the first '/', "/" when the address has none
};

/// "http://host[:port][/path]" (the scheme in any case); nullopt for any other address.
std::optional<HttpUrl> ParseHttpUrl(std::string_view url);

struct HttpAnswer {
    bool ok = false;     ///< a whole answer with status 200 came back
    std::string body;    ///< its body when ok
    std::string why;     ///< what went wrong otherwise; names no address
};

/// Fetches `url`, giving up after `timeoutMs` in all and refusing a body over `maxBytes`.
HttpAnswer HttpGet(const HttpUrl& url, int timeoutMs, size_t maxBytes);

}  // namespace fw::net
