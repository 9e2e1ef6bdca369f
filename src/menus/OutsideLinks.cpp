/*
 * Joins the store link from its two constants and stops empty links before they reach the opener.
 */
#include "menus/OutsideLinks.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"

namespace links {

std::string StoreUrl() { return std::string(kStorePage) + kPackageId; }

bool Open(const std::string& url, const std::string& what) {
    if (url.empty()) {
        // Static, so a name already told stays told until the program ends.
        static std::set<std::string> told;
        if (told.insert(what).second) fw::log::Info("the {} link is not set: its button does nothing", what);
        return false;
    }
    return fw::UrlOpener::OpenURL(url);
}

}  // namespace links
