#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/WalkGuard.h"

namespace engine {

/// A list of callbacks raised together: a button's click, a slider's value change. Listeners run in the
/// order they were added. A listener may add or remove listeners while the list is raised: additions wait
/// for the next raise, removals take effect at once. A listener may even destroy the list's owner (a
/// button whose click destroys the button): the raise stops there.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Names one added listener for RemoveListener.
    using ListenerId = size_t;

    UiEvent() = default;
    // A copy is a list of its own, with its own liveness.
    UiEvent(const UiEvent& o) : m_Listeners(o.m_Listeners), m_LastId(o.m_LastId) {}
    UiEvent& operator=(const UiEvent& o) {
        m_Listeners = o.m_Listeners;
        m_LastId = o.m_LastId;
        return *this;
    }

    ListenerId AddListener(Listener listener) {
        ListenerId id = ++m_LastId;
        m_Listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : m_Listeners)
            if (l.id == id) l.fn = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : m_Listeners) l.fn = nullptr;
        Compact();
    }
    size_t GetListenerCount() const {
        size_t n = 0;
        for (const auto& l : m_Listeners)
            if (l.fn) ++n;
        return n;
    }

    void Invoke(Args... args) {
        std::weak_ptr<char> alive = m_Alive;
        {
            // The engine's walk rule: the list never moves while it is raised (engine/core/WalkGuard.h).
            WalkGuard guard(WalkKind::Listeners, this);
            const size_t n = m_Listeners.size();
            for (size_t i = 0; i < n; ++i) {
                // Copied: the listener may remove itself (and so clear the stored function) while it runs.
                if (Listener fn = m_Listeners[i].fn) {
                    fn(args...);
                    if (alive.expired()) return;
                }
            }
        }
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    void Compact() {
        if (WalkGuard::Holds(WalkKind::Listeners, this)) return;
        std::erase_if(m_Listeners, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> m_Listeners;
    ListenerId m_LastId = 0;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};

}  // namespace engine
