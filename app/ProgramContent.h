#pragma once

#include <memory>
#include <vector>

#include "app/AppConfiguration.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/content/ContentLoader.h"
#include "framework/notifications/NotificationsData.h"
#include "framework/ui/PopupInfo.h"
#include "game/model/GameContent.h"

namespace app {

/// The program's content, read once: one loader parses every file, the checks (ContentChecks) convert the
/// gameplay's content, the popup records and the configuration, each once, and the game uses what was
/// checked. Valid only when the checks found no problem.
struct ProgramContent {
    std::unique_ptr<const GameContent> game;
    std::vector<std::shared_ptr<TarvelFramework::PopupInfo>> popups;
    AppConfiguration configuration;
    /// The reminders as the checks read them (null when they could not be read).
    std::shared_ptr<const Corlen::NotificationsData> notifications;
    /// The sounds as the checks read them; `sounds` is built from it.
    engine::SoundBook soundBook;
    engine::SoundLibrary sounds;
};

/// Finds the content folder, checks every file (keeping what the checks converted), then reads the sounds
/// and the texts of the device's language. False when the program must not start: the problems, all of
/// them, are on stderr.
bool LoadProgramContent(ProgramContent& content);

}  // namespace app
