#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/core/BackBehaviour.h"
#include "framework/core/StatesType.h"
#include "framework/core/IScreen.h"

namespace TarvelFramework {

/// A state of the game: an authored asset that the scene assembly fills in and hands to the game manager,
/// one per StatesType. It owns the screen shown while it is current: the screen is found or copied on the
/// first entry, bound once, shown on every entry and hidden on every exit, and never destroyed.
class BaseState {
public:
    BaseState() = default;
    BaseState(StatesType type, engine::Prefab screenTemplate)
        : m_StateType(type), m_Template(std::move(screenTemplate)) {}
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    /// Finds or creates the screen (binding it the first time), then shows it.
    virtual void OnEnter();
    /// Every frame while current: the back key.
    virtual void OnUpdate();
    /// Hides the screen.
    virtual void OnExit();
    /// Remembers the screen and lets it register itself. Runs once per screen object.
    virtual void Bind(engine::Ref<IScreen> screen);
    /// Obtains the screen object: the UI manager's screen of the template's class when it holds one,
    /// otherwise a copy of the template under the UI manager. `enable` has no effect.
    virtual void CreateInstance(bool enable);

    // Authored.
    StatesType m_StateType = StatesType::HOME_STATE;
    /// The template of the state's screen; its main component is the screen.
    engine::Prefab m_Template;
    BackBehaviour m_BackBehaviour;

    // Run time.
    /// The screen component in use; empty until the first entry, then kept for the run.
    engine::Ref<engine::Component> m_TemplateInstance;
    /// The screen interface of that component, set by Bind; empty when it does not implement IScreen.
    engine::Ref<IScreen> m_Screen;
};

}  // namespace TarvelFramework
