#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WalkGuard.h"

namespace engine {

/// A list of callbacks raised together that may outlive the components that subscribe to it (a manager's
/// "level raised", a prompt's "permission accepted"). Subscriptions die with their subscriber:
///  - `Add(subscriber, fn)` holds the subscriber by its liveness token; once it is destroyed `fn` is never
///    called again and the entry is dropped;
///  - `Add(fn)` hands out a token for `Remove`.
/// `push_back` / `emplace_back` keep code written against a plain vector of functions working; such a
/// callback lives as long as the list, so give it a subscriber where it reaches into a component.
///
/// Raising follows the engine's walk rule: a callback added meanwhile waits for the next raise, a removed
/// one is never called again (its entry is swept when the raise ends), and a callback may even destroy the
/// list's owner: the raise stops there.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    /// Names one subscription for Remove (0 is never handed out).
    using Token = uint64_t;

    CallbackList() = default;
    // A copy is a list of its own, with its own liveness.
    CallbackList(const CallbackList& o) : m_Entries(o.m_Entries), m_LastToken(o.m_LastToken) {}
    CallbackList& operator=(const CallbackList& o) {
        if (this != &o) {
            m_Entries = o.m_Entries;
            m_LastToken = o.m_LastToken;
        }
        return *this;
    }

    /// Calls `fn` on every raise for as long as `subscriber` exists.
    Token Add(const Object& subscriber, Callback fn) { return Push(std::move(fn), subscriber.Token()); }
    /// Calls `fn` on every raise until `Remove(token)`.
    Token Add(Callback fn) { return Push(std::move(fn), nullptr); }
    void Remove(Token token) {
        for (auto& e : m_Entries)
            if (e.token == token) e.fn = nullptr;
        Sweep();
    }
    /// Drops every subscription of `subscriber`.
    void RemoveAll(const Object& subscriber) {
        for (auto& e : m_Entries)
            if (e.owner && e.owner->target == &subscriber) e.fn = nullptr;
        Sweep();
    }

    // The shape of a plain vector of functions.
    void push_back(Callback fn) { Add(std::move(fn)); }
    template <class F>
    void emplace_back(F&& fn) {
        Add(Callback(std::forward<F>(fn)));
    }
    void clear() {
        for (auto& e : m_Entries) e.fn = nullptr;
        Sweep();
    }
    /// Live subscriptions.
    size_t size() const {
        size_t n = 0;
        for (const auto& e : m_Entries)
            if (Live(e)) ++n;
        return n;
    }
    bool empty() const { return size() == 0; }

    /// Calls every live subscription in the order they were added.
    void Invoke(Args... args) {
        std::weak_ptr<char> alive = m_Alive;
        {
            WalkGuard guard(WalkKind::Listeners, this);
            const size_t n = m_Entries.size();  // added meanwhile: beyond the walk, raised next time
            for (size_t i = 0; i < n; ++i) {
                if (!Live(m_Entries[i])) continue;
                // Copied: the callback may remove itself (and so clear the stored function) while it runs.
                Callback fn = m_Entries[i].fn;
                fn(args...);
                if (alive.expired()) return;
            }
        }
        Sweep();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Token token;
        Callback fn;
        std::shared_ptr<ObjectToken> owner;  // empty for a subscription by token
    };
    static bool Live(const Entry& e) { return e.fn && (!e.owner || e.owner->target); }
    Token Push(Callback fn, std::shared_ptr<ObjectToken> owner) {
        if (!fn) return 0;
        Sweep();
        Token t = ++m_LastToken;
        m_Entries.push_back({t, std::move(fn), std::move(owner)});
        return t;
    }
    void Sweep() {
        // The safe point of the list: not while it is raised.
        if (WalkGuard::Holds(WalkKind::Listeners, this)) return;
        std::erase_if(m_Entries, [](const Entry& e) { return !Live(e); });
    }

    std::vector<Entry> m_Entries;
    Token m_LastToken = 0;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);
};

}  // namespace engine
