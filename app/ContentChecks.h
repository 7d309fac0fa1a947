#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ContentLoader;
}

namespace app {

struct ProgramContent;

/// One content file (or folder of files) the program knows, and how to check it. A check reads its files
/// through the loader, so each is parsed once and every problem lands in the loader's report as
/// "content/<file>: <key path> <what is wrong>"; what it converts the file into goes to the ProgramContent,
/// so the game uses what was checked rather than converting it again. The same loader is then handed to the
/// code that reads the rest (sounds, texts), which finds the documents already parsed.
struct ContentCheck {
    /// What it covers, for people reading the table ("sounds.json", "i18n/").
    std::string name;
    std::function<void(engine::ContentLoader&, ProgramContent&)> check;
};

/// Every content check of the program, in the order they run. A new content file plugs in with one line in
/// ContentChecks.cpp.
const std::vector<ContentCheck>& ContentChecks();

/// Runs every check, keeping what they converted in `content`. True when the report holds no problem
/// (warnings are written to the log, once).
bool RunContentChecks(engine::ContentLoader& loader, ProgramContent& content);
/// Runs every check for its report alone (`--check-content`).
bool RunContentChecks(engine::ContentLoader& loader);

/// The languages the game ships texts for; each must have its file in content/i18n.
const std::vector<std::string>& ShippedLanguages();
/// The sound identifiers the program plays (the power-ups' among them); each must have a sound in
/// content/sounds.json.
const std::vector<std::string>& PlayedSounds();
/// The music the program plays; each must have its pattern in content/sounds.json.
const std::vector<std::string>& PlayedMusic();

}  // namespace app
