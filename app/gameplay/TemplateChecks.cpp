/*
 * Tests a set of templates against the game's minimum needs and collects the failures as text. The
 * overload taking content gathers the program's own set and passes it to the other, which does the
 * checking, so a hand-made set can be tested the same way. Problems are appended and checking
 * continues, so one run can report several.
 */
#include "app/gameplay/TemplateChecks.h"

#include "app/gameplay/EffectTemplates.h"
#include "app/gameplay/GameplayScreenTemplate.h"
#include "app/gameplay/GameplayTemplates.h"
#include "engine/core/Scene.h"
#include "game/model/GameContent.h"
#include "game/play/ShieldController.h"
#include "game/view/FXController.h"
#include "game/view/GameFaceUI.h"

namespace app {

GameplayTemplateSet ShippedTemplates(const GameContent& content) {
    return {RingTemplate(content.m_SlotInfo), GameplayLayout::QueuePositions, gameplay::DefaultEffects(),
            DefaultFaceDescriptor()};
}

void CheckTemplates(const GameContent& content, std::vector<std::string>& problems) {
    CheckTemplates(ShippedTemplates(content), problems);
}

void CheckTemplates(const GameplayTemplateSet& templates, std::vector<std::string>& problems) {
    {
        // The scratch scene lives only in this block, so the trial ring is gone before the
        // remaining checks run.
        engine::Scene scratch;
        engine::GameObject& ring = scratch.Instantiate(templates.ring);
        auto* controller = ring.GetComponent<ShieldController>();
        if (!controller) {
            problems.push_back("templates: the ring template has no ShieldController");
        } else if (controller->m_ShieldPieces.size() != 8) {
            problems.push_back("templates: the ring template holds " + std::to_string(controller->m_ShieldPieces.size()) +
                               " pieces, a ring needs exactly eight");
        }
    }
    if (templates.queuePositions < 1) problems.push_back("templates: the launcher has no queue positions");
    const std::vector<FXController::FX>& effects = templates.effects;
    if (effects.empty()) problems.push_back("templates: the effects list is empty");
    // An empty string means the effect is fine. An empty list skips this loop and is reported
    // once, above.
    for (size_t i = 0; i < effects.size(); ++i)
        if (std::string problem = FXController::Problem(effects, i); !problem.empty())
            problems.push_back("templates: effects " + problem);
    const auto& faces = templates.faces;
    // The null test comes first, so a missing descriptor is reported without being read.
    if (!faces || faces->m_FaceSprites.empty()) problems.push_back("templates: the face has no pictures");
}

}  // namespace app
