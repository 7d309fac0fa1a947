/*
 * Turns configuration.json into an AppConfiguration. Load opens the file's root reader and hands
 * that same reader to helpers that check addresses and walk the tree of screens. A bad value is
 * reported on the reader and loading goes on, so one run can list several problems; the returned
 * object may then still hold the bad value. Nested map items share one set of identifiers, which
 * must be filled before it is compared with the program's own screens.
 */
#include "app/AppConfiguration.h"

#include <cctype>
#include <set>

#include "app/StateScreenMarker.h"
#include "engine/content/ContentLoader.h"
#include "engine/platform/OpenUrl.h"

namespace app {

namespace {

// Addresses the game hands to the browser, judged by the opener's own rule.
std::string WebAddress(engine::ContentReader& root, std::string_view key) {
    std::string url = root.String(key);
    if (!url.empty() && !engine::OpenUrl::IsAllowed(url))
        root.ProblemAt(key, "is not an address that is opened (http or https, with a host, no spaces)");
    return url;
}

using TarvelFramework::TestAutomatization::MapData;

// One entry and its nested items; every identifier seen goes to `ids`, and a second use of one is a problem.
MapData ReadMapData(engine::ContentReader& item, std::set<std::string>& ids) {
    MapData data;
    if (!item.IsObject()) {
        item.Problem("is not an object");
        return data;
    }
    data.m_ID = item.String("m_ID");
    // The scan stops at the first bad character, so an identifier such as "home-1" gives one
    // problem, not five. The casts matter because the cctype functions are undefined for negative
    // char values.
    for (char ch : data.m_ID)
        if (!std::isupper(static_cast<unsigned char>(ch)) && !std::isdigit(static_cast<unsigned char>(ch)) && ch != '_') {
            item.ProblemAt("m_ID", "\"" + data.m_ID + "\" is not an identifier (capitals, digits and _)");
            break;
        }
    // Because `ids` is passed by reference through the whole tree, a repeat is found even between
    // different branches. Empty identifiers are left out, or two of them would be reported as
    // duplicates.
    if (!data.m_ID.empty() && !ids.insert(data.m_ID).second)
        item.ProblemAt("m_ID", "\"" + data.m_ID + "\" is in the map twice");
    data.m_Path = item.OptionalString("m_Path", "");
    data.m_IsRoot = item.OptionalBool("m_IsRoot", false);
    data.m_IsPopup = item.OptionalBool("m_IsPopup", false);
    item.Array("m_Itens", [&](engine::ContentReader& child) { data.m_Itens.push_back(ReadMapData(child, ids)); }, 0,
               true);
    item.WarnUnknownKeys();
    return data;
}

void ReadScreenMap(engine::ContentReader& root, TarvelFramework::TestAutomatization::MapDataList& map) {
    engine::ContentReader list = root.Object("m_ScreenMap");
    if (!list.IsObject()) return;
    std::set<std::string> ids;
    list.Array("m_RootItens", [&](engine::ContentReader& item) { map.m_RootItens.push_back(ReadMapData(item, ids)); }, 1);
    list.WarnUnknownKeys();
    // After a failed read `ids` may be incomplete, and the check below would then blame screens
    // that are only missing because of the earlier problem.
    if (!root.ok()) return;
    for (const char* id : StateScreenMarker::ProgramScreenIds())
        if (!ids.count(id)) list.ProblemAt("m_RootItens", std::string("has no entry for the screen \"") + id + "\"");
}

}  // namespace

AppConfiguration AppConfiguration::Load(engine::ContentLoader& loader) {
    AppConfiguration c;
    engine::ContentReader root = loader.Root("configuration.json");
    if (!root.IsObject()) {
        // Adds a problem only when none is recorded yet. Either way the caller gets the defaults,
        // with `game` still pointing at an object.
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
        // The type is tested first because get<std::string>() throws on a JSON value that is not a
        // string.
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
    c.storeHost = root.String("m_StoreHost", c.storeHost);
    // Only a bare host passes: "play.google.com" does, while a scheme, port or path brings in ':'
    // or '/' and is reported.
    for (char ch : c.storeHost)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-') {
            root.ProblemAt("m_StoreHost", "\"" + c.storeHost + "\" is not a host name");
            break;
        }
    c.timeToRateInMinutes = root.Float("m_TimeToRateInMinutes", 6.0f, engine::ContentRange::Above(0.0));
    ReadScreenMap(root, c.screenMap);
    root.WarnUnknownKeys();
    return c;
}

}  // namespace app
