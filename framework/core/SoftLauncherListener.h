#pragma once

#include "engine/core/Component.h"

namespace TarvelFramework {

/// Marks an interface part that a soft-launch build does not show: on its first frame it hides its object
/// when the game manager's m_SoftLaunchBuild is set, and shows it otherwise.
class SoftLauncherListener : public engine::Component {
public:
    void Start() override;
};

}  // namespace TarvelFramework
