#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle centred on the offset, aligned with the object's axes.
class BoxCollider2D : public Collider2D {
public:
    /// Full width and height, local units.
    Vector2 size() const { return m_Size; }
    void SetSize(Vector2 size);

protected:
    void BuildLocalShape(LocalShape& shape) const override;

private:
    Vector2 m_Size{1, 1};
};

}  // namespace engine
