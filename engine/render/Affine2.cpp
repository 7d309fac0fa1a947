#include "engine/render/Affine2.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

float Affine2::LinearScale() const { return std::sqrt(std::fabs(Determinant())); }

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return Identity();
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::Rotation(float degrees) {
    float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Affine2 Affine2::TRS(Vector2 position, float degrees, Vector2 scale) {
    float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2 Affine2::FromLocal(const Transform& t) {
    // The rotated local axes, projected onto the view plane: exact for turns about z and a faithful
    // orthographic picture of any other rotation (a flip about y mirrors x).
    Quaternion q = t.localRotation();
    Vector3 s = t.localScale();
    Vector3 ax = q * Vector3{s.x, 0, 0};
    Vector3 ay = q * Vector3{0, s.y, 0};
    Vector3 p = t.localPosition();
    return {ax.x, ax.y, ay.x, ay.y, p.x, p.y};
}

Affine2 Affine2::FromTransform(const Transform& transform) {
    Affine2 m = FromLocal(transform);
    for (const Transform* p = transform.parent(); p; p = p->parent()) m = FromLocal(*p) * m;
    return m;
}

}  // namespace engine
