/*
 * Keeps one shared instance: Awake registers it, Instance falls back to a scene search, and
 * OnDestroy withdraws it.
 */
#include "game/play/FXController.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace {
engine::Ref<FXController> s_Instance;
}

FXController* FXController::Instance() {
    if (!s_Instance)
        if (engine::Scene* scene = engine::Scene::Current()) s_Instance = scene->FindObjectOfType<FXController>(true);
    return s_Instance.Get();
}

void FXController::Awake() { s_Instance = this; }

void FXController::OnDestroy() {
    // An older controller destroyed after a newer one registered leaves the newer in place.
    if (s_Instance.Get() == this) s_Instance.Reset();
}
