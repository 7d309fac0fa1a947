/*
 * Answers which walks are in progress by following the linked guards from the innermost outwards,
 * and words the current one for messages.
 */
#include "engine/core/WalkGuard.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const char* WalkName(WalkKind kind) {
    switch (kind) {
        case WalkKind::Objects: return "while the scene calls its components";
        case WalkKind::Creation: return "while a creation pass wakes its components";
        case WalkKind::Children: return "while an activation change tells the objects below";
        case WalkKind::Destroy: return "while an object tree is torn down";
        case WalkKind::Routines: return "while routines are resumed";
        case WalkKind::Invokes: return "while delayed calls run";
        case WalkKind::Tweens: return "while the tweens are stepped";
        case WalkKind::TweenClock: return "while a tween clock is advanced";
        case WalkKind::Listeners: return "while a callback list is raised";
    }
    return "during a walk";
}
}  // namespace

bool WalkGuard::Holds(WalkKind kind, const void* list) {
    // Outer guards count too, since a hook may have started a nested walk; a null list matches any
    // list of that kind.
    for (const WalkGuard* g = s_Innermost; g; g = g->m_Outer)
        if (g->m_Kind == kind && (!list || g->m_List == list)) return true;
    return false;
}

const WalkGuard* WalkGuard::InnermostHook() {
    for (const WalkGuard* g = s_Innermost; g; g = g->m_Outer)
        if (g->m_Hook) return g;
    return nullptr;
}

std::string WalkGuard::Describe() {
    const WalkGuard* g = s_Innermost;
    if (!g) return {};
    // The hook is named only if the innermost guard itself has one. A tween walk without a hook,
    // started inside an OnDisable, is described as the tween walk.
    if (const WalkGuard* h = InnermostHook(); h && h == g) {
        std::string s = std::string("during ") + h->m_Hook;
        if (h->m_Subject) s += " of '" + h->m_Subject->name() + "'";
        return s;
    }
    return WalkName(g->m_Kind);
}

}  // namespace engine
