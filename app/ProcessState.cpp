/*
 * Returns process-wide state to its starting point by walking one table of named reset functions
 * from top to bottom. The first rows only check that no scene or list walk is in progress; the
 * rest clear state, from the game and framework down to the engine's core. The row order is part
 * of the behaviour, because some resets still rely on state that a later row clears. The same
 * table is handed out for reading, so what is listed and what is reset cannot drift apart.
 */
#include "app/ProcessState.h"

#include "app/PageHooks.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WalkGuard.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Input.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Vibration.h"
#include "engine/render/FontLibrary.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocalizationManager.h"
#include "engine/services/NotificationService.h"
#include "engine/services/NotificationTime.h"
#include "framework/analytics/AnalyticsController.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/save/SaveLoad.h"
#include "framework/save/SaveRecordTypes.h"
#include "framework/ui/PopupKinds.h"
#include "game/play/GameplayController.h"
#include "game/view/FXController.h"

namespace app {

namespace {

// Resets nothing: it has the signature of a reset so that the check can sit in the table and run
// ahead of the rows that change state.
void NoSceneAlive() {
    ENGINE_ASSERT(!engine::Scene::Current(),
                  "ResetProcessState: a scene is still alive; destroy it before resetting (reset between runs)");
}

// A check like the one above; clearing lists and instances in the middle of a walk would pull them
// from under the code still going through them.
void NoWalkOn() {
    ENGINE_ASSERT(!engine::WalkGuard::Held(),
                  "ResetProcessState: called while the engine walks a list; reset between runs, never inside one");
}

// Array order is reset order, so a new row goes above whatever its reset still uses. Rows hold
// plain function pointers: a lambda fits only while it captures nothing, and it serves where the
// reset is a member of an instance or needs an argument. The assert handler comes last, so an
// assertion raised by an earlier row, the two checks included, still reaches the handler installed
// by the caller.
constexpr ProcessStatePiece kPieces[] = {
    // Scoped state that must have ended.
    {"engine::Scene::s_Current", NoSceneAlive},
    {"engine::WalkGuard", NoWalkOn},
    // The program's page hooks (they hold the run they were attached to).
    {"app::PageHooks", PageHooks::Reset},
    // The game's single instances.
    {"GameplayController::Instance", GameplayController::ResetInstance},
    {"FXController::Instance", FXController::ResetInstance},
    // The framework's.
    {"TarvelFramework::BaseGameManager::Instance", TarvelFramework::BaseGameManager::ResetInstance},
    {"TarvelFramework::Game scratch score", TarvelFramework::Game::ResetScratchScore},
    {"TarvelFramework::AnalyticsController quit events", TarvelFramework::AnalyticsController::ClearEvents},
    {"TarvelFramework::TestAutomatization::AirtestData", TarvelFramework::TestAutomatization::AirtestData::Reset},
    {"TarvelFramework::PopupKinds", TarvelFramework::PopupKinds::Reset},
    // Writes still on their way finish first: they use the save's and the services' state reset below.
    {"engine::FileWriter", [] { engine::FileWriter::Main().Drain(); }},
    {"QuillonFramework::Core::Save::SaveLoad", QuillonFramework::Core::Save::SaveLoad::Reset},
    {"QuillonFramework::Core::Save::SaveRecordTypes", QuillonFramework::Core::Save::SaveRecordTypes::Reset},
    // The engine's service stand-ins and platform.
    {"engine::AnalyticsService", [] { engine::AnalyticsService::Instance().Reset(); }},
    {"engine::NotificationService", [] { engine::NotificationService::Instance().Reset(); }},
    {"engine::NotificationClock", [] { engine::NotificationClock::Pin(std::nullopt); }},
    {"engine::LocalizationManager", [] { engine::LocalizationManager::Main().Reset(); }},
    {"engine::FontLibrary", [] { engine::FontLibrary::Instance().Reset(); }},
    {"engine::DataDirectory", engine::DataDirectory::Reset},
    {"engine::NetworkReachability", engine::NetworkReachability::Reset},
    {"engine::OpenUrl spawner", [] { engine::OpenUrl::SetSpawner({}); }},
    {"engine::Vibration", engine::Vibration::Reset},
    {"engine::FrameLoop timings", engine::FrameLoop::ResetTimings},
    {"engine::Input", engine::Input::Reset},
    {"engine::Application",
     [] {
         engine::Application::Reset();
         // Set after Reset so that the reset cannot overwrite it. The application is therefore
         // headless once the table has run, and a caller that wants otherwise must say so after
         // the reset, not before.
         engine::Application::SetHeadless(true);
     }},
    // The engine's core.
    {"engine::Time", engine::Time::Reset},
    {"engine::Random", engine::Random::Reset},
    {"engine::Log", engine::Log::Reset},
    {"engine assert handler", [] { engine::SetAssertHandler({}); }},
};

}  // namespace

// The span views a constant array with static lifetime, so it stays valid for as long as the
// program runs and callers need no copy.
std::span<const ProcessStatePiece> ProcessStatePieces() { return kPieces; }

// Runs straight through with no record of what was already reset, so a second call repeats each
// row, checks included.
void ResetProcessState() {
    for (const ProcessStatePiece& piece : kPieces) piece.reset();
}

}  // namespace app
