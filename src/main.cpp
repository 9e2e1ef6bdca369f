/*
 * Describes the game to the platform's app runner and returns the runner's result as the exit
 * code. The ride options are built here, before Main starts, while the data check and the saved
 * quality are passed as functions for the runner to call.
 */
#include "audio/Settings.h"
#include "content/DataFolder.h"
#include "content/LevelCatalog.h"
#include "content/RideOptions.h"
#include "platform/app/App.h"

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
        .options = content::RideOptions(),
        .applySavedQuality = Settings::ApplySavedQuality,
    };
    return fw::app::Main(freewheel, argc, argv);
}
