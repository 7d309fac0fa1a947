#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

/// Stacks the active children of its object from the top down: padding around, `spacing` between. With
/// `childControlWidth` each child spans the inner width (else it keeps its width and is aligned by
/// `childAlignment`); with `childControlHeight` each child gets its preferred height (a LayoutElement's,
/// a nested group's content height, a label's wrapped height, else its own height). With
/// `fitHeightToContent` the group's own height becomes its content height (a scroll view's content).
/// Children are anchored to the group's top edge. A group lays out again in LateUpdate after it was marked
/// (LayoutRebuilder::MarkLayoutForRebuild, done by labels whose text changes, and on enabling), or at once
/// with LayoutRebuilder::ForceRebuildLayoutImmediate. Lengths are design pixels.
class VerticalLayoutGroup : public Component {
public:
    enum class Alignment { Left, Center, Right };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    const Padding& padding() const { return m_Padding; }
    void SetPadding(const Padding& p) { m_Padding = p; MarkDirty(); }
    float spacing() const { return m_Spacing; }
    void SetSpacing(float s) { m_Spacing = s; MarkDirty(); }
    Alignment childAlignment() const { return m_Alignment; }
    void SetChildAlignment(Alignment a) { m_Alignment = a; MarkDirty(); }
    bool childControlWidth() const { return m_ControlWidth; }
    void SetChildControlWidth(bool v) { m_ControlWidth = v; MarkDirty(); }
    bool childControlHeight() const { return m_ControlHeight; }
    void SetChildControlHeight(bool v) { m_ControlHeight = v; MarkDirty(); }
    bool fitHeightToContent() const { return m_FitHeight; }
    void SetFitHeightToContent(bool v) { m_FitHeight = v; MarkDirty(); }

    /// Height of the stacked children plus padding, as of the last layout.
    float contentHeight() const { return m_ContentHeight; }
    bool isDirty() const { return m_Dirty; }
    void MarkDirty() { m_Dirty = true; }

    /// Records the result of a layout pass (called by LayoutRebuilder).
    void CompleteLayout(float contentHeight) {
        m_ContentHeight = contentHeight;
        m_Dirty = false;
    }

    void OnEnable() override { m_Dirty = true; }
    void LateUpdate() override;

private:
    Padding m_Padding;
    float m_Spacing = 0.0f;
    Alignment m_Alignment = Alignment::Center;
    bool m_ControlWidth = true;
    bool m_ControlHeight = true;
    bool m_FitHeight = false;
    bool m_Dirty = true;
    float m_ContentHeight = 0.0f;
};

}  // namespace engine
