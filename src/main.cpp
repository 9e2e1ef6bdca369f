#include "content/DataFolder.h"
#include "content/LevelCatalog.h"
#include "platform/app/App.h"
#include "ride/Autopilot.h"

#ifndef FW_VERSION
#error "the build passes the project's version as FW_VERSION"
#endif

int main(int argc, char** argv) {
    const fw::app::AppInfo freewheel{
        .name = "freewheel",
        .version = FW_VERSION,
        .title = "Freewheel",
        .summary = "Freewheel: BMX riding and racing",
        .firstScene = "menu",
        .dataFolder = "freewheel",
        .checkData =
            [] {
                const DataCheckReport report = CheckDataFolder(DataFolder());
                return fw::app::DataCheckResult{report.ok, report.message};
            },
        .gameFlags = {{"autopilot", "The ridden bicycle rides itself and starts the ride: an attract mode",
                       [] { Autopilot::attractMode = true; }}},
    };
    return fw::app::Main(freewheel, argc, argv);
}
