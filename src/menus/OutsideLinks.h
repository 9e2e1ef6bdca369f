#pragma once
// The links the main menu hands to the link opener: this game's page in the store, the
// more-games page and the privacy policy. They belong to the build, not to the player. Nothing
// here contacts the network: the opener only passes a link to the desktop.
#include <string>

namespace links {

inline constexpr char kPackageId[] = "org.example.freewheel";  ///< the application's package identifier
inline constexpr char kStorePage[] = "https://freewheel.example.org/store/app?id=";  ///< the package identifier follows
inline constexpr char kMoreGamesUrl[] = "https://freewheel.example.org/more-games";
inline constexpr char kPrivacyPolicyUrl[] = "https://freewheel.example.org/privacy";

/// The store page of this application, built from its package identifier.
std::string StoreUrl();

/// Hands `url` to the link opener. An empty link does nothing and says so in the log once per
/// `what` (the button's name), so a build without that page keeps a quiet log.
bool Open(const std::string& url, const std::string& what);

}  // namespace links
