#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

/// The scene's staged routines and delayed calls (frame steps 5 and 9). Entries are owned by components;
/// the scene ends an owner's entries when it is deactivated (routines) or destroyed (both).
///
/// Changes made while its lists are walked follow the engine's walk rule (engine/core/WalkGuard.h): a
/// routine started or a call added meanwhile joins its list when the walk ends (its first stretch still
/// runs at once), a stop or cancel marks the entry, and marked entries are swept when no walk is on.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait and keeps it when it waits. The owner must be able to run it.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineId id);
    void StopAll(Component& owner);
    size_t RunningCount() const;

    void AddInvoke(Component& owner, std::string_view name, float delay, float rate, std::function<void()> fn);
    void CancelInvokes(Component& owner, std::string_view name, bool all);
    bool HasInvoke(const Component& owner, std::string_view name) const;

    /// Frame step 5 (`endOfFrame` false) or 9: resumes every routine whose wait is over.
    void ResumeRoutines(bool endOfFrame);
    /// Frame step 5, after the routines: runs the delayed calls that are due.
    void RunInvokes();
    /// Drops stopped and cancelled entries and takes in those added during walks (no walk of them is on).
    void Compact();
    /// Ends everything at once (the scene is going away).
    void Clear();

private:
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;  // nullptr once stopped
        uint64_t id;
        bool running = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::string name;
        double deadline;
        float rate;
        int64_t frame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    static bool Due(const RoutineEntry& e, bool endOfFrame);
    /// Resumes the innermost awaited routine of `e` and the parents its end lets go on.
    void Resume(RoutineEntry& e);
    void Settle(RoutineEntry& e);
    bool Walking() const;

    // Entries are never moved while a walk of the scheduler is on: new ones wait in the `m_New` lists, and a
    // deque keeps the entry of a routine that is running its first stretch where it is.
    std::deque<RoutineEntry> m_Routines, m_NewRoutines;
    std::vector<InvokeEntry> m_Invokes, m_NewInvokes;
    uint64_t m_NextRoutineId = 1;
    bool m_Dirty = false;  // an entry ended or waits to join: the next Compact has work
};

}  // namespace engine
