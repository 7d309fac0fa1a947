#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GameObject;

/// The lists the engine walks while it calls out to game code.
enum class WalkKind : uint8_t {
    Objects,      // the scene's components: Start, Update, LateUpdate, application events
    Creation,     // Awake/OnEnable of a creation pass
    Children,     // an activation change telling an object's components and children (OnEnable/OnDisable)
    Destroy,      // the teardown of an object tree (OnDisable/OnDestroy)
    Routines,     // staged routines being resumed (or run up to their first wait)
    Invokes,      // delayed calls
    Tweens,       // the tween manager's step
    TweenClock,   // a manual tween clock being advanced
    Listeners,    // a callback list being raised (the gameplay bus, subscriptions)
};

/// The one rule for changes made while the engine walks a list: every walk holds a WalkGuard for as long
/// as it calls out. While it is held a structural change to the walked list (create, destroy, re-parent,
/// activate, start or stop a routine, add or remove a tween or listener) never moves the walk: it is
/// appended beyond the walk's end, marked and swept at a named safe point, deferred to such a point, or
/// refused with an ENGINE_ASSERT that names what to call instead. No walk repairs itself.
///
/// The safe points: the end of the walk (lists are compacted, routines started meanwhile join the
/// scheduler); the end of the activation change (re-parenting and activation asked for from OnEnable or
/// OnDisable); the end of the teardown (objects made under a dying tree go with it); the end of the frame
/// (`Scene::Destroy`); the next raise (listeners added while a list is raised).
///
/// Guards nest (a hook may start a walk of its own) and form one engine-wide stack; the innermost also
/// says which hook is running and for which object, so a request made "on the object's own behalf"
/// (DestroyImmediate of the object whose OnDisable is running) can be told apart.
class WalkGuard {
public:
    WalkGuard(WalkKind kind, const void* list, const char* hook = nullptr, const GameObject* subject = nullptr)
        : m_Kind(kind), m_List(list), m_Hook(hook), m_Subject(subject), m_Outer(s_Innermost) {
        s_Innermost = this;
    }
    ~WalkGuard() { s_Innermost = m_Outer; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

    /// Names the hook the walk calls now and the object it calls it for.
    void Calling(const char* hook, const GameObject* subject) {
        m_Hook = hook;
        m_Subject = subject;
    }
    /// The same hook as before, for another object.
    void Calling(const GameObject* subject) { m_Subject = subject; }

    WalkKind kind() const { return m_Kind; }
    const void* list() const { return m_List; }
    const char* hook() const { return m_Hook; }
    const GameObject* subject() const { return m_Subject; }
    const WalkGuard* outer() const { return m_Outer; }

    /// Any walk is on.
    static bool Held() { return s_Innermost != nullptr; }
    /// A walk of this kind is on (of `list`, when given).
    static bool Holds(WalkKind kind, const void* list = nullptr);
    /// The innermost walk, nullptr when none.
    static const WalkGuard* Innermost() { return s_Innermost; }
    /// The innermost walk that is calling a named hook (for messages and "own behalf" checks).
    static const WalkGuard* InnermostHook();
    /// "during OnDisable of 'piece'", "while the tweens are stepped", or "" outside any walk.
    static std::string Describe();

private:
    WalkKind m_Kind;
    const void* m_List;
    const char* m_Hook;
    const GameObject* m_Subject;
    WalkGuard* m_Outer;
    static inline WalkGuard* s_Innermost = nullptr;
};

}  // namespace engine
