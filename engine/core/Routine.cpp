/*
 * Connects the awaitable waits to the promise fields the scheduler reads. Each wait records its
 * kind, deadline and frame on the suspended coroutine, while awaiting a Routine starts it as a
 * child and links it to its parent.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // No exception may cross the frame loop: log it and let the routine end.
    try {
        // The coroutine calls this from inside its catch handler, so an exception is current;
        // rethrowing it lets the handlers below sort it by type.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

bool Routine::await_suspend(Handle parent) {
    // Takes the handle from the temporary Routine, whose destructor would otherwise destroy the
    // child; the parent's promise now owns it.
    Handle child = Release();
    parent.promise().child = child;
    parent.promise().wait = RoutineWait::Child;
    child.resume();
    if (child.done()) {
        child.destroy();
        // Without clearing this link the parent's promise destructor would destroy the child a
        // second time.
        parent.promise().child = {};
        parent.promise().wait = RoutineWait::None;
        // Returning false lets the parent carry on at once, so a child that never waits costs no
        // frame.
        return false;
    }
    return true;
}

namespace detail {
void SuspendOn(Routine::Handle h, RoutineWait wait, double deadline) {
    auto& p = h.promise();
    p.wait = wait;
    p.deadline = deadline;
    // Timed and next-frame waits compare against this frame, so even a wait of 0 seconds lasts
    // until a later one.
    p.suspendFrame = Time::FrameCount();
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, RoutineWait::Seconds, Time::GameTime() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::SuspendOn(h, RoutineWait::SecondsRealtime, Time::RealtimeSinceStartup() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { detail::SuspendOn(h, RoutineWait::NextFrame, 0.0); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { detail::SuspendOn(h, RoutineWait::EndOfFrame, 0.0); }
void WaitUntil::await_suspend(Routine::Handle h) {
    detail::SuspendOn(h, RoutineWait::Until, 0.0);
    h.promise().until = std::move(condition);
}

}  // namespace engine
