#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips its children to its object's rectangle, for drawing and for the pointer alike (a scroll view's
/// viewport): a child outside the rectangle is neither drawn nor hit there. The clip is the rectangle's
/// axis-aligned bounds in design space.
class RectMask : public Component {};

}  // namespace engine
