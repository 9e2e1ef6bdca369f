#pragma once
// A TCP connection made with a time limit, for the services that talk to an address a player
// or packager set: the ping's connect probe and the remote settings' fetch. Blocking: call it
// from a worker thread.
#include <optional>
#include <string>
#include <string_view>

namespace fw::net {

struct HostPort {
    std::string host;  ///< a name, an IPv4 address or an IPv6 address (without its brackets)
    int port = 0;      ///< 1 to 65535
};

/// "host:port" or "[v6 address]:port"; nullopt for anything else.
std::optional<HostPort> ParseHostPort(std::string_view text);

/// A socket connected to `to` within `timeoutMs` (each address the name resolves to is tried in
/// turn, the limit counting for all of them), or -1 with the reason in `why`. The reason names
/// no address, so it can go to the log. `connectMs`, when given, receives the time the connect
/// that worked took (ms), the name's resolution left out.
int ConnectWithTimeout(const HostPort& to, int timeoutMs, std::string& why, int* connectMs = nullptr);

}  // namespace fw::net
