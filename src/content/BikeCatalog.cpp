/*
 * Builds the shop's entries from the bicycle designs on the first call and returns the same vector
 * from then on.
 */
#include "content/BikeCatalog.h"

#include <string>

#include "content/BikeDesigns.h"

namespace content {

const std::vector<BikeEntry>& BikeCatalog() {
    // The template names live as long as the catalogue, which the entries point into.
    static std::vector<std::string> names;
    static const std::vector<BikeEntry> bikes = [] {
        const std::vector<BikeDesign>& designs = BikeDesigns();
        // All names go in before any c_str() is taken: a growing vector moves its strings, which
        // can leave earlier pointers dangling.
        for (int i = 0; i < static_cast<int>(designs.size()); ++i) {
            names.push_back(RideTemplateName(i));
            names.push_back(DisplayTemplateName(i));
        }
        std::vector<BikeEntry> entries;
        for (size_t i = 0; i < designs.size(); ++i) {
            const BikeRatings rated = RateTuning(designs[i].tuning);
            // Bicycle 3 finds its ride name at 6 and its display name at 7.
            entries.push_back({designs[i].name, designs[i].price, rated.race, rated.brake, rated.handling,
                               names[2 * i].c_str(), names[2 * i + 1].c_str()});
        }
        return entries;
    }();
    return bikes;
}

}  // namespace content
