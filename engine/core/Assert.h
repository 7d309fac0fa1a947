#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A broken engine rule found at run time: what was asked, where, and what to do instead.
struct AssertFailure {
    const char* file = "";
    int line = 0;
    std::string message;
};

/// Called when an ENGINE_ASSERT fails. The default handler logs the message and aborts; a handler that
/// returns lets the engine refuse the request and carry on (tests record the messages this way).
using AssertHandler = std::function<void(const AssertFailure&)>;

/// Installs `handler` (an empty one restores the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

/// While it lives, failed engine checks are recorded instead of aborting; the previous handler comes back
/// when it goes.
class ScopedAssertCapture {
public:
    ScopedAssertCapture();
    ~ScopedAssertCapture();
    ScopedAssertCapture(const ScopedAssertCapture&) = delete;
    ScopedAssertCapture& operator=(const ScopedAssertCapture&) = delete;

    const std::vector<std::string>& messages() const { return m_Messages; }
    /// Whether a recorded message contains `fragment`.
    bool Saw(std::string_view fragment) const;
    void Clear() { m_Messages.clear(); }

private:
    std::vector<std::string> m_Messages;
    AssertHandler m_Previous;
};

namespace detail {
[[gnu::cold]] void AssertFailed(const char* file, int line, std::string message);
}  // namespace detail

}  // namespace engine

/// Checks an engine rule in every build type (unlike assert(), which NDEBUG turns off). Evaluates to the
/// condition, so a refused request reads `if (!ENGINE_ASSERT(ok, "... use X instead")) return;`. The
/// message is only built when the check fails.
#define ENGINE_ASSERT(condition, message) \
    (static_cast<bool>(condition) ? true : (::engine::detail::AssertFailed(__FILE__, __LINE__, (message)), false))
