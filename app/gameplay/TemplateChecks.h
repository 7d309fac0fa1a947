#pragma once

#include <string>
#include <vector>

#include <memory>

#include "engine/core/Prefab.h"
#include "game/view/FXController.h"

class GameContent;
namespace TarvelFramework {
struct FaceUIDescriptor;
}

namespace app {

/// The templates the check looks at.
struct GameplayTemplateSet {
    engine::Prefab ring;
    int queuePositions = 0;
    std::vector<FXController::FX> effects;
    std::shared_ptr<const TarvelFramework::FaceUIDescriptor> faces;
};
/// The program's own templates for `content`.
GameplayTemplateSet ShippedTemplates(const GameContent& content);
void CheckTemplates(const GameplayTemplateSet& templates, std::vector<std::string>& problems);

/// Checks the gameplay's object templates against what the game needs of them before anything is built:
/// the ring holds exactly eight pieces, the launcher has queue positions, every effect has a template and a
/// pool of at least one, the face has its pictures. Each problem is appended as "templates: <template>
/// <what is wrong>"; a program that finds any must not start. The ring is copied into a scratch scene of
/// its own, so the scene being assembled sees nothing of it.
void CheckTemplates(const GameContent& content, std::vector<std::string>& problems);

}  // namespace app
