#pragma once

namespace engine {

class RectTransform;

/// Runs the vertical layouts (VerticalLayoutGroup) of a UI subtree.
class LayoutRebuilder {
public:
    /// Lays out every active group in the subtree of `root` now: widths from the top down, then heights
    /// from the bottom up, so nested groups and wrapped labels settle in one call (popups call this right
    /// after they fill in their texts).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// Marks the outermost group that `rect` belongs to for a layout in its next LateUpdate.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out the outermost group around `rect` now if it is marked (readers of sizes call this first).
    static void RebuildIfMarked(RectTransform& rect);
};

}  // namespace engine
