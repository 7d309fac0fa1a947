#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle around the offset. Under a non-uniform scale the radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    /// Local units.
    float radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    void BuildLocalShape(LocalShape& shape) const override;

private:
    float m_Radius = 0.5f;
};

}  // namespace engine
