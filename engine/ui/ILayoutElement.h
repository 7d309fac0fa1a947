#pragma once

namespace engine {

/// A component that knows the height it wants at a given width (a wrapped label). The vertical layout
/// asks it when no LayoutElement on the object says otherwise.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Preferred height in design pixels when laid out `width` design pixels wide.
    virtual float PreferredHeightFor(float width) = 0;
};

}  // namespace engine
