#include "app/AppConfiguration.h"

#include <cctype>

#include "engine/content/ContentLoader.h"

namespace app {

namespace {

// Addresses the game hands to the browser: http or https only.
std::string WebAddress(engine::ContentReader& root, std::string_view key) {
    std::string url = root.String(key);
    if (!url.empty() && url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
        root.ProblemAt(key, "is not an http or https address");
    return url;
}

}  // namespace

AppConfiguration AppConfiguration::Load(engine::ContentLoader& loader) {
    AppConfiguration c;
    engine::ContentReader root = loader.Root("configuration.json");
    if (!root.IsObject()) {
        if (root.ok()) root.Problem("is not an object");
        return c;
    }
    auto& game = *c.game;
    game.m_HasBanner = root.Bool("m_HasBanner", true);
    const std::string position = root.String("m_BannerPosition", "BOTTOM_CENTER");
    if (!engine::ParseBannerPosition(position, game.m_BannerPosition))
        root.ProblemAt("m_BannerPosition", "\"" + position + "\" is not a banner position");
    game.m_LevelTimerToShowAds = root.Float("m_LevelTimerToShowAds", 90.0f, engine::ContentRange::AtLeast(0.0));
    game.m_ScoreAnalyticsList.clear();
    root.Array("m_ScoreAnalyticsList", [&](engine::ContentReader& item) {
        if (item.json().is_string() && !item.json().get<std::string>().empty())
            game.m_ScoreAnalyticsList.push_back(item.json().get<std::string>());
        else
            item.Problem("is not a score name");
    });
    game.m_RewardAdShouldContinueLevel = root.Bool("m_RewardAdShouldContinueLevel", true);
    game.m_AndroidGameID = root.String("m_AndroidGameID");
    game.m_IPhoneGameID = root.String("m_IPhoneGameID");
    game.m_TestMode = root.Bool("m_TestMode", true);
    c.dataPrivacyUrl = WebAddress(root, "m_DataPrivacyURL");
    c.termsOfUseUrl = WebAddress(root, "m_TermOfUseURL");
    c.storeHost = root.String("m_StoreHost", c.storeHost);
    for (char ch : c.storeHost)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-') {
            root.ProblemAt("m_StoreHost", "\"" + c.storeHost + "\" is not a host name");
            break;
        }
    c.timeToRateInMinutes = root.Float("m_TimeToRateInMinutes", 6.0f, engine::ContentRange::Above(0.0));
    root.WarnUnknownKeys();
    return c;
}

}  // namespace app
