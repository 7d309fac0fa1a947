#include "app/ContentChecks.h"

#include "app/PopupContent.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/services/LocalizationManager.h"
#include "framework/notifications/NotificationsData.h"
#include "game/model/GameContent.h"

namespace app {

namespace {

void CheckSounds(engine::ContentLoader& loader) {
    const engine::SoundBook book = engine::SoundLibrary::Parse(loader, "sounds.json");
    // A file that could not be read has said so once; "every sound is missing" would only bury that.
    if (!loader.Document("sounds.json")) return;
    engine::SoundLibrary::CheckIdentifiers(book, PlayedSounds(), loader.Shown("sounds.json"), loader.report().problems);
    for (const std::string& id : PlayedMusic()) {
        bool found = false;
        for (const auto& music : book.music) found = found || music.id == id;
        if (!found)
            loader.report().problems.push_back(loader.Shown("sounds.json") + ": music." + id +
                                               " is missing (the game plays it)");
    }
}

void CheckTexts(engine::ContentLoader& loader) {
    engine::LocalizationManager::Check(loader, ShippedLanguages(), "i18n");
}

void CheckGame(engine::ContentLoader& loader) { GameContent::Load(loader); }

void CheckNotifications(engine::ContentLoader& loader) { Corlen::NotificationsData::Load(loader); }

void CheckPopups(engine::ContentLoader& loader) { LoadPopupContent(loader.root(), loader.report().problems); }

}  // namespace

const std::vector<ContentCheck>& ContentChecks() {
    // One line per content file.
    static const std::vector<ContentCheck> checks = {
        {"sounds.json", CheckSounds},
        {"i18n/", CheckTexts},
        {"settings, palette, patterns, waves, progression", CheckGame},
        {"notifications.json", CheckNotifications},
        {"popups.json", CheckPopups},
    };
    return checks;
}

bool RunContentChecks(engine::ContentLoader& loader) {
    for (const ContentCheck& c : ContentChecks()) c.check(loader);
    loader.LogWarnings();
    return loader.report().ok();
}

const std::vector<std::string>& ShippedLanguages() {
    static const std::vector<std::string> languages = {"en", "es", "pt"};
    return languages;
}

const std::vector<std::string>& PlayedMusic() {
    static const std::vector<std::string> ids = {"Theme"};
    return ids;
}

const std::vector<std::string>& PlayedSounds() {
    // The framework's and the game's audio identifiers. When their identifier tables exist, list them from
    // there instead of by hand.
    static const std::vector<std::string> ids = {
        // the game's
        "ThrowBall", "ColorPieceCollected", "WrongColorPieceCollision", "EnemyCollision", "RainbowCollision",
        "RainbowBubbleLoop", "Roulette", "CircleComplete", "PieceRelease", "PieceReleased", "DangerAreaCollision",
        "SlowDownLoop", "SlowDownStart", "SlowDownStop", "BombActiveLoop", "BombActivate", "BombThrow",
        "BombExplode", "DamageFeedback", "WaveNext", "WaveFinal",
        // the framework's
        "StingerDefeat", "StingerVictory", "UI_Button_Size1_Negative", "UI_Button_Size1_Neutral",
        "UI_Button_Size1_Positive", "UI_Button_Size2_Negative", "UI_Button_Size2_Neutral",
        "UI_Button_Size2_Positive", "UI_Button_Size3_Negative", "UI_Button_Size3_Neutral",
        "UI_Button_Size3_Positive", "UI_Transition_Long_01", "UI_Transition_Short_01", "ComboLevel1",
        "ComboLevel2", "ComboLevel3", "ComboLevel4", "ComboLevel5"};
    return ids;
}

}  // namespace app
