/*
 * Keeps a component's routines and delayed calls and resumes or calls those that have come due.
 * Anything added during a walk goes to a second list, and anything ended is only marked, so the
 * lists being walked keep their size and positions. Compact then drops the dead entries and merges
 * the new ones once no walk is active. m_Dirty records that such work is waiting.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/WalkGuard.h"

namespace engine {

namespace {
// Scaled and real waits compare accumulated float steps against a deadline; allow for rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Covers both kinds of walk, because a routine may schedule a call and a delayed call may start a
// routine.
bool RoutineScheduler::Walking() const {
    return WalkGuard::Holds(WalkKind::Routines, this) || WalkGuard::Holds(WalkKind::Invokes, this);
}

// Destroying a root handle also destroys the children it awaits, through the promise destructor.
void RoutineScheduler::Clear() {
    for (auto* list : {&m_Routines, &m_NewRoutines})
        for (auto& r : *list)
            if (r.handle) r.handle.destroy();
    m_Routines.clear();
    m_NewRoutines.clear();
    m_Invokes.clear();
    m_NewInvokes.clear();
}

// --- routines ---

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    // An empty routine gets id 0, which tests as false.
    if (!routine) return {};
    uint64_t id = m_NextRoutineId++;
    auto& list = Walking() ? m_NewRoutines : m_Routines;
    list.push_back({routine.Release(), &owner, id, true});
    m_Dirty = true;
    RoutineEntry& e = list.back();  // a deque: stays put while the first stretch starts others
    {
        // Counts the first stretch as a walk: routines started inside it go to m_NewRoutines, and
        // Compact can't move entries while e is in use. The scope must close before the Compact
        // below, or that call would do nothing.
        WalkGuard guard(WalkKind::Routines, this, "a routine", &owner.gameObject());
        e.handle.resume();
    }
    e.running = false;
    Settle(e);
    // May move or erase the entry, so e must not be used after this; the id was kept in a local
    // for the return.
    Compact();
    return {id};
}

// Ends a routine that has finished or lost its owner, but leaves its entry in place with an empty
// handle for Compact to remove.
void RoutineScheduler::Settle(RoutineEntry& e) {
    if (e.handle && (e.handle.done() || !e.owner)) {
        e.handle.destroy();
        e.handle = {};
        m_Dirty = true;
    }
}

void RoutineScheduler::Stop(Component& owner, RoutineId id) {
    for (auto* list : {&m_Routines, &m_NewRoutines})
        for (auto& e : *list)
            if (e.id == id.value && e.owner == &owner && e.handle) {
                e.owner = nullptr;  // a running one is ended once its current stretch returns
                // A coroutine can't be destroyed while it is executing, for instance when it stops
                // itself. Start or Resume settles it after control comes back.
                if (!e.running) Settle(e);
            }
}

void RoutineScheduler::StopAll(Component& owner) {
    for (auto* list : {&m_Routines, &m_NewRoutines})
        for (auto& e : *list)
            if (e.owner == &owner && e.handle) {
                e.owner = nullptr;
                if (!e.running) Settle(e);
            }
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto* list : {&m_Routines, &m_NewRoutines})
        for (auto& e : *list)
            if (e.handle && e.owner) ++n;
    return n;
}

// Tells whether an entry may go on in this pass; each frame phase has its own waits, chosen by
// endOfFrame.
bool RoutineScheduler::Due(const RoutineEntry& entry, bool endOfFrame) {
    // The innermost awaited child's wait decides.
    Routine::Handle h = entry.handle;
    while (h.promise().wait == RoutineWait::Child && h.promise().child) h = h.promise().child;
    auto& p = h.promise();
    int64_t frame = Time::FrameCount();
    switch (p.wait) {
        case RoutineWait::EndOfFrame: return endOfFrame;
        case RoutineWait::NextFrame: return !endOfFrame && frame > p.suspendFrame;
        // The frame test stops a short wait from ending in the frame it began. With a deadline of
        // 12.5, a clock reading 12.4999995 already counts, thanks to the slack.
        case RoutineWait::Seconds: return !endOfFrame && frame > p.suspendFrame && Time::GameTime() + kTimeSlack >= p.deadline;
        case RoutineWait::SecondsRealtime:
            return !endOfFrame && frame > p.suspendFrame && Time::RealtimeSinceStartup() + kTimeSlack >= p.deadline;
        // There is no frame test here, and the condition is not called in the end-of-frame pass.
        // It runs again on each check until it holds.
        case RoutineWait::Until: return !endOfFrame && (!p.until || p.until());
        case RoutineWait::None: return !endOfFrame;
        // Reached only when the child link is empty, since the loop above otherwise moves on to
        // the child.
        case RoutineWait::Child: return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    Routine::Handle root = e.handle;
    e.running = true;
    // Resume the innermost routine; when a child finishes, its parent goes on at once.
    Routine::Handle h = root;
    while (h.promise().wait == RoutineWait::Child && h.promise().child) h = h.promise().child;
    // Cleared before resuming, so the next await starts from a clean wait and an old one can't be
    // read again.
    h.promise().wait = RoutineWait::None;
    h.resume();
    // Finishing a child wakes its parent in the same pass. If A awaits B and B awaits C, the end
    // of C resumes B, and if B then ends too, A goes on at once. A stop during any stretch clears
    // the owner and ends the loop, leaving Settle to destroy the whole chain.
    while (h.done() && h != root && e.owner) {
        // Promises link only downwards, so the parent is found by walking from the root.
        Routine::Handle parent = root;
        while (parent.promise().child != h) parent = parent.promise().child;
        h.destroy();
        // Must be cleared before the parent resumes, as it still points at the destroyed child.
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        h = parent;
        h.resume();
    }
    e.running = false;
    Settle(e);
}

void RoutineScheduler::ResumeRoutines(bool endOfFrame) {
    if (m_Routines.empty()) return Compact();
    {
        WalkGuard guard(WalkKind::Routines, this);
        const size_t n = m_Routines.size();  // only the walk's end may change it
        for (size_t i = 0; i < n; ++i) {
            RoutineEntry& e = m_Routines[i];
            // Also skips entries that an earlier routine in this same walk has stopped.
            if (!e.handle || !e.owner || !Due(e, endOfFrame)) continue;
            guard.Calling("a routine", &e.owner->gameObject());
            Resume(e);
        }
    }
    Compact();
}

// --- delayed calls ---

void RoutineScheduler::AddInvoke(Component& owner, std::string_view name, float delay, float rate, std::function<void()> fn) {
    (Walking() ? m_NewInvokes : m_Invokes)
        .push_back({&owner, std::string(name), Time::GameTime() + delay, rate, Time::FrameCount(), std::move(fn)});
    // Makes the next Compact pick up an entry placed in m_NewInvokes. The frame stored with the
    // entry keeps even a zero delay from firing before a later frame.
    m_Dirty = true;
}

// Only marks entries, since the call being run may be the one that cancels; with all set, the name
// is ignored.
void RoutineScheduler::CancelInvokes(Component& owner, std::string_view name, bool all) {
    for (auto* list : {&m_Invokes, &m_NewInvokes})
        for (auto& e : *list)
            if (e.owner == &owner && (all || e.name == name)) e.cancelled = m_Dirty = true;
}

// A one-shot call is marked cancelled before it runs, so from inside its own function it no longer
// counts as pending.
bool RoutineScheduler::HasInvoke(const Component& owner, std::string_view name) const {
    for (auto* list : {&m_Invokes, &m_NewInvokes})
        for (auto& e : *list)
            if (!e.cancelled && e.owner == &owner && e.name == name) return true;
    return false;
}

void RoutineScheduler::RunInvokes() {
    if (m_Invokes.empty()) return Compact();
    {
        WalkGuard guard(WalkKind::Invokes, this);
        const size_t n = m_Invokes.size();
        const int64_t frame = Time::FrameCount();
        for (size_t i = 0; i < n; ++i) {
            InvokeEntry& e = m_Invokes[i];
            if (e.cancelled || frame <= e.frame || Time::GameTime() + kTimeSlack < e.deadline) continue;
            std::function<void()> fn;
            if (e.rate > 0.0f) {
                // Advances from the old deadline, not from the current time, so a late frame
                // causes no drift: at rate 0.5, a call due at 2.0 but run at 2.1 is next due at
                // 2.5. After a long frame it catches up by one call per frame.
                e.deadline += e.rate;
                e.frame = frame;
                // Copied because the entry needs it again, whereas a one-shot gives its function
                // away.
                fn = e.fn;
            } else {
                e.cancelled = m_Dirty = true;
                fn = std::move(e.fn);
            }
            guard.Calling("a delayed call", &e.owner->gameObject());
            if (fn) fn();
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // When a walk is active m_Dirty stays set, so the work is done by a later call.
    if (!m_Dirty || Walking()) return;
    m_Dirty = false;
    std::erase_if(m_Routines, [](const RoutineEntry& e) { return !e.handle; });
    // Copying the handle is enough, because entries don't destroy it when the list is cleared. New
    // entries go to the end, which keeps the starting order.
    for (auto& e : m_NewRoutines)
        if (e.handle) m_Routines.push_back(e);
    m_NewRoutines.clear();
    std::erase_if(m_Invokes, [](const InvokeEntry& e) { return e.cancelled; });
    for (auto& e : m_NewInvokes)
        if (!e.cancelled) m_Invokes.push_back(std::move(e));
    m_NewInvokes.clear();
}

}  // namespace engine
