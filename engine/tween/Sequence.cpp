/*
 * Fills a sequence's timeline by resolving the handle to its state and placing tweens, gaps and
 * callbacks at times in seconds. Append, Join and Insert differ only in the time they pass to Add,
 * which vets the tween before the sequence takes it. On a dead or started sequence the calls add
 * nothing, yet still return the handle so that chains go on.
 */
#include "engine/tween/Sequence.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/tween/detail/SequenceState.h"

namespace engine {

namespace {
// Gives the state only while it may still be filled. The downcast holds because the callers pass
// the state of a Sequence handle.
detail::SequenceState* Open(detail::TweenState* s) {
    assert((!s || !s->m_Started) && "Sequence: fill a sequence in the call that makes it, before it starts");
    if (!s) return nullptr;
    if (s->m_Started) {
        Log::Error("Sequence: the sequence has started; what was added to it is left out");
        return nullptr;
    }
    return static_cast<detail::SequenceState*>(s);
}

// Walks up from inner through its parents, counting inner itself, so it catches both a sequence
// added to itself and one added to its own descendant. Either would close the parent chain into a
// loop.
bool Contains(const detail::TweenState& outer, const detail::TweenState& inner) {
    for (const detail::TweenState* p = &inner; p; p = p->m_Parent)
        if (p == &outer) return true;
    return false;
}
}  // namespace

Sequence& Sequence::Add(double at, const Tween& tween) {
    detail::SequenceState* seq = Open(State());
    detail::TweenState* child = tween.State();
    if (!seq || !child) return *this;
    const bool usable = !child->m_Parent && !child->m_Started && child->m_Manager == seq->m_Manager &&
                        !Contains(*child, *seq);
    assert(usable && "Sequence: add only fresh tweens that belong to no sequence (and never a sequence to itself)");
    // The refused tween keeps its place in the manager's list and runs unnested.
    if (!usable) {
        Log::Error("Sequence: a tween that has started or is nested already cannot be added; it plays on its own");
        return *this;
    }
    seq->AddTween(at, *child);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    const detail::SequenceState* seq = static_cast<const detail::SequenceState*>(State());
    // A dead handle yields time 0 here, which has no effect because Add then returns early.
    return Add(seq ? seq->m_Length : 0.0, tween);
}

Sequence& Sequence::Join(const Tween& tween) {
    const detail::SequenceState* seq = static_cast<const detail::SequenceState*>(State());
    return Add(seq ? seq->m_LastStart : 0.0, tween);
}

// Negative times, and NaN, which fails the comparison, land at 0.
Sequence& Sequence::Insert(float at, const Tween& tween) { return Add(at > 0.0f ? at : 0.0, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::SequenceState* seq = Open(State())) seq->AddInterval(seconds > 0.0f ? seconds : 0.0);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (detail::SequenceState* seq = Open(State())) seq->AddCallback(seq->m_Length, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (detail::SequenceState* seq = Open(State())) seq->AddCallback(at > 0.0f ? at : 0.0, std::move(callback));
    return *this;
}

}  // namespace engine
