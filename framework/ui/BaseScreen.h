#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/core/IScreen.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace TarvelFramework {

/// The framework's screen: shown by activating its object, hidden by deactivating it.
class BaseScreen : public engine::Component, public IScreen {
public:
    /// The screen's canvas (authored).
    engine::Ref<engine::Canvas> m_Canvas;

    void Show() override;
    void Hide() override;
    /// Called when a state binds the screen; nothing here. A screen shared by two states is bound by both,
    /// so overrides that subscribe to anything must do it once.
    void Register() override;
    void SetCanvasCamera(engine::Camera* camera) final;

    /// A screen root for a template: fills its parent, carries a canvas and a screen marker reporting
    /// `markerId`. Add the screen component, set m_Canvas (SetCanvas) and build the controls on it.
    static engine::GameObject& BuildRoot(engine::Scene& scene, const std::string& name, const std::string& markerId);
    /// m_Canvas := the canvas on the screen's own object.
    void SetCanvasFromObject();
};

}  // namespace TarvelFramework
