#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

namespace TarvelFramework {

/// The first-run consent prompt for analytics. On its first frame, while the player has never answered,
/// it opens the popup "PERMISSION"; the popup's confirm and cancel answers call PermissionAccepted and
/// PermissionDenied. Either answer is saved at once.
class PermissionRequest : public engine::Component {
public:
    void Start() override;

    /// Analytics allowed: the OnPermissionAccepted callbacks start the analytics service.
    void PermissionAccepted();
    /// Analytics refused: the analytics service's data-privacy page is opened in the browser.
    void PermissionDenied();

    /// Called after the player allows analytics (the scene binds the game's analytics start-up here).
    /// Subscribe a component with `OnPermissionAccepted.Add(*this, fn)`, so it is never called once gone.
    engine::CallbackList<> OnPermissionAccepted;
};

}  // namespace TarvelFramework
