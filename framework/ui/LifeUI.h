#pragma once

#include "engine/core/Component.h"

namespace TarvelFramework {

/// The lives widget on the gameplay screen. The gameplay state finds it below its screen and reports every
/// change of the lives to it; the widget's look is built on top of this seam.
class LifeUI : public engine::Component {
public:
    virtual void OnLifeUpdate(int lives) { m_Lives = lives; }
    /// The lives last reported.
    int Lives() const { return m_Lives; }

private:
    int m_Lives = 0;
};

}  // namespace TarvelFramework
