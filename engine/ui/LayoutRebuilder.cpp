/*
 * Stacks the children of vertical layout groups in two passes over a subtree. Widths are set from
 * the top down first, because the height of a wrapped label depends on its width; heights are then
 * gathered from the bottom up while children are placed. Marking dirties the outermost group of a
 * chain, and RebuildIfMarked lays out the whole chain when a group in it is dirty.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

VerticalLayoutGroup* GroupOn(const GameObject& go) {
    auto* g = go.GetComponent<VerticalLayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

const LayoutElement* ElementOn(const GameObject& go) {
    auto* e = go.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

bool TakesPart(const GameObject& child) {
    // An inactive or ignored child takes no space and keeps its rectangle as it is.
    if (!child.activeSelf() || !child.rectTransform()) return false;
    const LayoutElement* e = ElementOn(child);
    return !(e && e->ignoreLayout());
}

/// The outermost group of the chain of groups that `rt` sits in (itself or a parent laid out by a group).
VerticalLayoutGroup* OutermostGroup(RectTransform& rt) {
    VerticalLayoutGroup* found = GroupOn(rt.gameObject());
    Transform* t = &rt;
    while (Transform* p = t->parent()) {
        VerticalLayoutGroup* g = GroupOn(p->gameObject());
        // An object without an enabled group ends the chain, even if a group sits further up.
        if (!g) break;
        found = g;
        t = p;
    }
    return found;
}

// Pass 1: inner widths go down to the children of width-controlling groups.
void SetWidths(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (VerticalLayoutGroup* g = GroupOn(go); g && g->childControlWidth()) {
        const auto& pad = g->padding();
        for (Transform* child : go.transform().children()) {
            if (!TakesPart(child->gameObject())) continue;
            auto* rt = static_cast<RectTransform*>(child);
            Vector2 mn = rt->anchorMin(), mx = rt->anchorMax(), pivot = rt->pivot();
            rt->SetAnchors({0, mn.y}, {1, mx.y});
            Vector2 sd = rt->sizeDelta();
            // With anchors at 0 and 1 the size delta is relative to the parent's width. For a
            // parent 200 wide with padding 10 left and 30 right, -40 gives a width of 160; with
            // pivot 0.5 the anchored x is 10 - 0.5 * 40 = -10, which puts the left edge at 10.
            rt->SetSizeDelta({-(pad.left + pad.right), sd.y});
            Vector2 ap = rt->anchoredPosition();
            rt->SetAnchoredPosition({pad.left - pivot.x * (pad.left + pad.right), ap.y});
        }
    }
    // Recurses after this object's children have their widths, since nested groups derive theirs
    // from them.
    for (Transform* child : go.transform().children()) SetWidths(child->gameObject());
}

// Picks the height by priority: an explicit preferred height, then a nested group's content, then
// the first enabled component that can compute one, else the current height. A minimum only raises
// the result, so preferred 20 with minimum 30 gives 30. If the group does not control heights, the
// current height is used and the minimum is ignored.
float PreferredHeight(GameObject& child, bool controlled) {
    RectTransform* rt = child.rectTransform();
    float h = rt->rect().height;
    if (controlled) {
        const LayoutElement* e = ElementOn(child);
        if (e && e->preferredHeight() >= 0) {
            h = e->preferredHeight();
        } else if (VerticalLayoutGroup* g = GroupOn(child)) {
            h = g->contentHeight();
        } else {
            for (const auto& c : child.components())
                if (auto* le = c->As<ILayoutElement>(); le && c->enabled()) {
                    h = le->PreferredHeightFor(rt->rect().width);
                    break;
                }
        }
        if (e && e->minHeight() >= 0) h = std::max(h, e->minHeight());
    }
    return h;
}

// Pass 2: children first, so that nested groups know their content height before their parent stacks them.
void LayoutHeights(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (Transform* child : go.transform().children()) LayoutHeights(child->gameObject());
    VerticalLayoutGroup* g = GroupOn(go);
    if (!g) return;
    RectTransform& self = *go.rectTransform();
    const auto& pad = g->padding();
    const float width = self.rect().width;
    const float align = g->childAlignment() == VerticalLayoutGroup::Alignment::Left ? 0.0f
                        : g->childAlignment() == VerticalLayoutGroup::Alignment::Right ? 1.0f
                                                                                         : 0.5f;
    float cursor = pad.top;
    int placed = 0;
    for (Transform* child : go.transform().children()) {
        GameObject& c = child->gameObject();
        if (!TakesPart(c)) continue;
        auto* rt = static_cast<RectTransform*>(child);
        float h = PreferredHeight(c, g->childControlHeight());
        // Spacing goes between placed children only, so a skipped child leaves no gap.
        if (placed++ > 0) cursor += g->spacing();
        Vector2 mn = rt->anchorMin(), mx = rt->anchorMax(), pivot = rt->pivot();
        Vector2 ap = rt->anchoredPosition();
        if (!g->childControlWidth()) {
            // Keep the child's width; place it inside the padding by the alignment.
            float w = rt->rect().width;
            float inner = width - pad.left - pad.right;
            // In a group 200 wide with padding 10 and 30, a centred child of 100 has 160 to sit in
            // and starts at 10 + 0.5 * 60 = 40. With pivot 0.5 its anchored x is 40 + 50 - 100 =
            // -10 from the middle anchor.
            float left = pad.left + align * (inner - w);
            mn.x = mx.x = align;
            rt->SetAnchors({mn.x, 1}, {mx.x, 1});
            rt->SetSizeDelta({w, h});
            ap.x = left + pivot.x * w - align * width;
        } else {
            // Both vertical anchors at the top make the size delta's y the actual height; the x
            // values from the first pass stay.
            rt->SetAnchors({mn.x, 1}, {mx.x, 1});
            rt->SetSizeDelta({rt->sizeDelta().x, h});
        }
        // Measured down from the top edge to the pivot: cursor 10, height 40 and pivot 0.5 give
        // -30, so the child spans 10 to 50 below the top.
        ap.y = -cursor - (1.0f - pivot.y) * h;
        rt->SetAnchoredPosition(ap);
        cursor += h;
    }
    // Two children of 40 with spacing 5 and padding 10 above and below give 105; with no children
    // just the padding remains.
    const float content = cursor + pad.bottom;
    if (g->fitHeightToContent()) self.SetSizeWithCurrentAnchors(1, content);
    g->CompleteLayout(content);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    SetWidths(root.gameObject());
    LayoutHeights(root.gameObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    // A label directly under a group marks that group; the group may itself be stacked by another.
    VerticalLayoutGroup* g = OutermostGroup(rect);
    // The cast relies on the IsRect check before it.
    if (!g && rect.parent() && rect.parent()->IsRect()) g = OutermostGroup(*static_cast<RectTransform*>(rect.parent()));
    if (g) g->MarkDirty();
}

void LayoutRebuilder::RebuildIfMarked(RectTransform& rect) {
    // Walk the chain of groups from `rect` outwards; a mark anywhere in it means the whole chain moves.
    Transform* t = &rect;
    // A rectangle without a group of its own starts at its parent, matching how marking finds the
    // group.
    if (!GroupOn(rect.gameObject()) && rect.parent() && rect.parent()->IsRect()) t = rect.parent();
    VerticalLayoutGroup* outer = nullptr;
    bool marked = false;
    for (; t && t->IsRect(); t = t->parent()) {
        VerticalLayoutGroup* g = GroupOn(t->gameObject());
        if (!g) break;
        outer = g;
        marked = marked || g->isDirty();
    }
    // Rebuilt from the outermost group, as a changed inner height can shift siblings at the levels
    // above.
    if (outer && marked) ForceRebuildLayoutImmediate(*outer->gameObject().rectTransform());
}

}  // namespace engine
