#pragma once

#include <memory>
#include <string>

#include "framework/core/GameConfiguration.h"
#include "framework/automation/MapData.h"

namespace engine {
class ContentLoader;
}

namespace app {

/// The game's settings asset, `content/configuration.json`: the framework's configuration (banner,
/// interstitial threshold, the scores reported to analytics, the continue option, the ad game ids) and
/// every address the game opens.
struct AppConfiguration {
    std::shared_ptr<TarvelFramework::GameConfiguration> game = std::make_shared<TarvelFramework::GameConfiguration>();
    /// The one privacy page: linked from the consent request, opened when the player declines analytics and
    /// by the settings screen's privacy-policy button.
    std::string dataPrivacyUrl;
    /// The web host of the store page the rate prompt opens.
    std::string storeHost = "play.google.com";
    float timeToRateInMinutes = 6.0f;
    /// The screen map an outside UI-automation tool reads: every identifier the "AirTest" marker can show
    /// ("HOME_SCREEN", "POPUP" with the popup's own identifier after it, ...). The load refuses a map that
    /// lacks one of the program's screens, so the tool's map and the game never drift apart.
    TarvelFramework::TestAutomatization::MapDataList screenMap;

    /// Reads the file; problems go to the loader's report with the file and key.
    static AppConfiguration Load(engine::ContentLoader& loader);
};

}  // namespace app
