#pragma once
// The local time as "YYYYmmdd-HHMMSS": the suffix of a broken file set aside.
#include <ctime>
#include <string>

namespace fw {

inline std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace fw
