/*
 * Records the object's path and draws it as a ribbon that changes with age. LateUpdate drops
 * expired points and appends the current position once it is far enough from the last. Render
 * drops expired points again, then fills the scratch arrays from head to tail.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"

namespace engine {

void TrailRenderer::Clear() { m_Points.clear(); }

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    if (m_Points.capacity() == 0) m_Points.reserve(64);
}

// Points are appended in time order, so the search stops at the first one still young enough.
void TrailRenderer::DropOld(double now) {
    size_t drop = 0;
    while (drop < m_Points.size() && now - m_Points[drop].time > m_Time) ++drop;
    if (drop > 0) m_Points.erase(m_Points.begin(), m_Points.begin() + static_cast<std::ptrdiff_t>(drop));
}

void TrailRenderer::LateUpdate() {
    double now = Time::GameTime();
    DropOld(now);
    if (!m_Emitting) return;
    Vector3 head = transform().position();
    if (m_Points.empty() || Vector3::Distance(head, m_Points.back().position) >= m_MinVertexDistance)
        m_Points.push_back({head, now});
}

void TrailRenderer::Render(Painter& painter) {
    double now = Time::GameTime();
    DropOld(now);
    m_DrawPoints.clear();
    m_DrawWidths.clear();
    m_DrawColors.clear();
    auto add = [&](Vector3 p, double t) {
        // With a lifetime of 0.3, a point 0.15 seconds old gets age 0.5, halfway between start and
        // end values. A zero lifetime skips the division.
        float age = m_Time > 0 ? static_cast<float>((now - t) / m_Time) : 1.0f;
        age = Mathf::Clamp01(age);
        m_DrawPoints.push_back(p);
        m_DrawWidths.push_back(Mathf::LerpUnclamped(m_StartWidth, m_EndWidth, age));
        m_DrawColors.push_back(Color::Lerp(m_StartColor, m_EndColor, age));
    };
    // Newest first: the live head, then the recorded points back to the oldest.
    if (m_Emitting) add(transform().position(), now);
    for (size_t i = m_Points.size(); i-- > 0;) add(m_Points[i].position, m_Points[i].time);
    // The points are already in world space, hence the identity matrix.
    painter.DrawRibbon(m_DrawPoints.data(), m_DrawWidths.data(), m_DrawColors.data(),
                       static_cast<int>(m_DrawPoints.size()), Affine2::Identity());
}

}  // namespace engine
