#pragma once

#include <memory>

#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenState.h"

// The template parts of TweenManager that need the tween states: only the tween module's own files
// include this.

namespace engine {

template <class S>
S& TweenManager::Create(const TweenTarget& target, float duration) {
    S& s = static_cast<S&>(Acquire(S::POOL, [] { return std::unique_ptr<detail::TweenState>(new S()); }));
    s.Bind(target);
    s.m_Duration = duration > 0.0f ? duration : 0.0;
    return s;
}

template <class H>
H TweenManager::HandleOf(detail::TweenState& state) const {
    H h;
    h.m_Link = m_Link;
    h.m_State = &state;
    h.m_Generation = state.m_Generation;
    return h;
}

}  // namespace engine
