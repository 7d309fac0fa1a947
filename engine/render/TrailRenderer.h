#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"

namespace engine {

/// A fading ribbon behind a moving object. While emitting it records its object's world position (after
/// all frame updates), keeps each point for `time` seconds of game time, and draws from the object (start
/// width and colour) back to the oldest point (end width and colour).
class TrailRenderer : public Renderer {
public:
    /// Seconds a point lives.
    float time() const { return m_Time; }
    void SetTime(float seconds) { m_Time = seconds; }
    /// World units at the head and at the tail.
    float startWidth() const { return m_StartWidth; }
    float endWidth() const { return m_EndWidth; }
    void SetStartWidth(float w) { m_StartWidth = w; }
    void SetEndWidth(float w) { m_EndWidth = w; }
    /// Sets both widths.
    void SetWidth(float w) { m_StartWidth = m_EndWidth = w; }
    Color startColor() const { return m_StartColor; }
    Color endColor() const { return m_EndColor; }
    void SetStartColor(Color c) { m_StartColor = c; }
    void SetEndColor(Color c) { m_EndColor = c; }
    /// World units the head must move before a new point is added.
    float minVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float d) { m_MinVertexDistance = d; }
    /// While false no points are added; the existing ones still age out.
    bool emitting() const { return m_Emitting; }
    void SetEmitting(bool v) { m_Emitting = v; }

    /// Removes every point (a pooled object that jumps back to its start must not draw a streak).
    void Clear();
    /// Recorded points, oldest first (the live head is drawn in addition).
    int positionCount() const { return static_cast<int>(m_Points.size()); }
    Vector3 GetPosition(int index) const { return m_Points.at(static_cast<size_t>(index)).position; }

    void OnEnable() override;
    void LateUpdate() override;
    void Render(Painter& painter) override;

private:
    struct Point {
        Vector3 position;
        double time;
    };
    void DropOld(double now);

    float m_Time = 0.3f;
    float m_StartWidth = 0.2f, m_EndWidth = 0.0f;
    Color m_StartColor = Color::White();
    Color m_EndColor = Color::White().WithAlpha(0.0f);
    float m_MinVertexDistance = RenderSettings::kTrailMinVertexDistance;
    bool m_Emitting = true;
    std::vector<Point> m_Points;
    // Drawing scratch, reused.
    std::vector<Vector2> m_DrawPoints;
    std::vector<float> m_DrawWidths;
    std::vector<Color> m_DrawColors;
};

}  // namespace engine
