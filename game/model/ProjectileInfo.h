#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

/// The look of one kind of bubble, authored on the bubble template.
struct ProjectileInfo {
    /// The body shape of the kind; the bubble keeps its own body, so nothing reads it.
    engine::Sprite m_MainSprite;
    /// The icon drawn on the bubble while it is of this kind.
    engine::Sprite m_IconSprite;
    /// Local scale of the icon renderer for this kind.
    engine::Vector3 m_IconScale{1, 1, 1};
    /// A child object of the bubble that shows the kind's effect; activated only while the bubble is of this
    /// kind. May be empty.
    engine::Ref<engine::GameObject> m_EffectObject;
};
