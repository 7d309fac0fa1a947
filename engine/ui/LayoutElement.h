#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Overrides what a vertical layout reads from an object: a preferred and minimum height (design pixels,
/// negative = not set), or leaving the object out of the layout altogether.
class LayoutElement : public Component {
public:
    float preferredHeight() const { return m_PreferredHeight; }
    void SetPreferredHeight(float h);
    float minHeight() const { return m_MinHeight; }
    void SetMinHeight(float h);
    bool ignoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool v);

private:
    float m_PreferredHeight = -1.0f;
    float m_MinHeight = -1.0f;
    bool m_IgnoreLayout = false;
};

}  // namespace engine
