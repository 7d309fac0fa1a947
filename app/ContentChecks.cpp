/*
 * Builds the program's content by running a table of checks, one after another, over a single
 * loader. Each check converts its files into the ProgramContent or only reports on them, and
 * problems gather in the loader's report, which alone decides whether the run passed. The lists of
 * languages, music and sounds say what the content must supply, and the text and sound checks
 * compare the files with them. The table and the lists are built on first use and shared from then
 * on.
 */
#include "app/ContentChecks.h"

#include <algorithm>

#include "app/AppConfiguration.h"
#include "app/PopupContent.h"
#include "app/ProgramContent.h"
#include "app/gameplay/TemplateChecks.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/services/LocalizationManager.h"
#include "framework/audio/AudioIds.h"
#include "framework/notifications/NotificationsData.h"
#include "game/model/AudioIds.h"
#include "game/model/GameContent.h"
#include "game/play/PowerUpTable.h"

namespace app {

namespace {

// Fills `soundBook` before any of the early exits, so the caller gets whatever was parsed even
// when the identifier checks are skipped. Sounds are compared by the library, music by the loop
// below.
void CheckSounds(engine::ContentLoader& loader, ProgramContent& content) {
    content.soundBook = engine::SoundLibrary::Parse(loader, "sounds.json");
    const engine::SoundBook& book = content.soundBook;
    // A file that could not be read, or holds no table of sounds, has said so once; "every sound is missing"
    // would only bury that.
    const auto* document = loader.Document("sounds.json");
    // The order of the tests matters: the document must exist and be an object before its "sounds"
    // key can be looked up.
    if (!document || !document->is_object() || !document->contains("sounds") || !(*document)["sounds"].is_object())
        return;
    engine::SoundLibrary::CheckIdentifiers(book, PlayedSounds(), loader.Shown("sounds.json"), loader.report().problems);
    // Music is matched by exact id. With "Theme" absent from the book, the report gains a line
    // ending in "music.Theme is missing (the game plays it)".
    for (const std::string& id : PlayedMusic()) {
        bool found = false;
        for (const auto& music : book.music) found = found || music.id == id;
        if (!found)
            loader.report().problems.push_back(loader.Shown("sounds.json") + ": music." + id +
                                               " is missing (the game plays it)");
    }
}

// The second parameter has no name because texts are only checked here; nothing is converted into
// the ProgramContent.
void CheckTexts(engine::ContentLoader& loader, ProgramContent&) {
    engine::LocalizationManager::Check(loader, ShippedLanguages(), "i18n");
}

// `content.game` may come back empty from a failed load, so it is tested before being
// dereferenced. Template problems go into the same report as the load's own.
void CheckGame(engine::ContentLoader& loader, ProgramContent& content) {
    content.game = GameContent::Load(loader);
    // The object templates are checked against the content they are built from, once it reads well.
    if (content.game) CheckTemplates(*content.game, loader.report().problems);
}

void CheckNotifications(engine::ContentLoader& loader, ProgramContent& content) {
    content.notifications = Corlen::NotificationsData::Load(loader);
}

void CheckPopups(engine::ContentLoader& loader, ProgramContent& content) { content.popups = LoadPopupContent(loader); }

void CheckConfiguration(engine::ContentLoader& loader, ProgramContent& content) {
    content.configuration = AppConfiguration::Load(loader);
}

}  // namespace

const std::vector<ContentCheck>& ContentChecks() {
    // One line per content file.
    static const std::vector<ContentCheck> checks = {
        {"sounds.json", CheckSounds},
        {"i18n/", CheckTexts},
        {"settings, palette, patterns, waves, progression; the gameplay templates", CheckGame},
        {"notifications.json", CheckNotifications},
        {"popups.json", CheckPopups},
        {"configuration.json", CheckConfiguration},
    };
    return checks;
}

// A check returns nothing, so a problem in one file does not stop the ones after it, and a single
// run reports on the whole table. The verdict is read from the loader's report, so problems
// already in it when this is called count too.
bool RunContentChecks(engine::ContentLoader& loader, ProgramContent& content) {
    for (const ContentCheck& c : ContentChecks()) c.check(loader, content);
    loader.LogWarnings();
    return loader.report().ok();
}

// The converted content dies with this call; the findings outlive it in the loader's report.
bool RunContentChecks(engine::ContentLoader& loader) {
    ProgramContent discarded;
    return RunContentChecks(loader, discarded);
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
    // Every identifier of the game's and the framework's audio tables, and the power-ups' own.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> list = {
            ::AudioIds::ThrowBall, ::AudioIds::ColorPieceCollected, ::AudioIds::WrongColorPieceCollision,
            ::AudioIds::EnemyCollision, ::AudioIds::RainbowCollision, ::AudioIds::RainbowBubbleLoop,
            ::AudioIds::Roulette, ::AudioIds::CircleComplete, ::AudioIds::PieceRelease, ::AudioIds::PieceReleased,
            ::AudioIds::DangerAreaCollision, ::AudioIds::SlowDownLoop, ::AudioIds::SlowDownStart,
            ::AudioIds::SlowDownStop, ::AudioIds::BombActiveLoop, ::AudioIds::BombActivate, ::AudioIds::BombThrow,
            ::AudioIds::BombExplode, ::AudioIds::DamageFeedback, ::AudioIds::WaveNext, ::AudioIds::WaveFinal,
            TarvelFramework::AudioIds::StingerDefeat, TarvelFramework::AudioIds::StingerVictory,
            TarvelFramework::AudioIds::UI_Button_Size1_Negative, TarvelFramework::AudioIds::UI_Button_Size1_Neutral,
            TarvelFramework::AudioIds::UI_Button_Size1_Positive, TarvelFramework::AudioIds::UI_Button_Size2_Negative,
            TarvelFramework::AudioIds::UI_Button_Size2_Neutral, TarvelFramework::AudioIds::UI_Button_Size2_Positive,
            TarvelFramework::AudioIds::UI_Button_Size3_Negative, TarvelFramework::AudioIds::UI_Button_Size3_Neutral,
            TarvelFramework::AudioIds::UI_Button_Size3_Positive, TarvelFramework::AudioIds::UI_Transition_Long_01,
            TarvelFramework::AudioIds::UI_Transition_Short_01, TarvelFramework::AudioIds::ComboLevel1,
            TarvelFramework::AudioIds::ComboLevel2, TarvelFramework::AudioIds::ComboLevel3,
            TarvelFramework::AudioIds::ComboLevel4, TarvelFramework::AudioIds::ComboLevel5};
        // Power-up sounds may be empty or repeat an identifier already listed. Both are skipped,
        // so a missing sound shared by two power-ups stands in the list once. The table is read
        // only on the first call.
        for (const PowerUpKind* kind : PowerUpTable())
            for (const std::string* id : {&kind->m_StartSound, &kind->m_LoopSound, &kind->m_EndSound})
                if (!id->empty() && std::find(list.begin(), list.end(), *id) == list.end()) list.push_back(*id);
        return list;
    }();
    return ids;
}

}  // namespace app
