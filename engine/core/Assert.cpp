/*
 * Sends each failed engine check to a single process-wide handler, or logs it and aborts when none
 * is installed.
 */
#include "engine/core/Assert.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

ScopedAssertCapture::ScopedAssertCapture() {
    // The lambda keeps `this`, so the handler must be replaced before this object goes. Nested
    // captures must end in reverse order, or the wrong handler is restored.
    m_Previous = SetAssertHandler([this](const AssertFailure& f) { m_Messages.push_back(f.message); });
}

ScopedAssertCapture::~ScopedAssertCapture() { SetAssertHandler(std::move(m_Previous)); }

bool ScopedAssertCapture::Saw(std::string_view fragment) const {
    for (const auto& m : m_Messages)
        if (m.find(fragment) != std::string::npos) return true;
    return false;
}

namespace detail {
void AssertFailed(const char* file, int line, std::string message) {
    AssertFailure failure{file, line, std::move(message)};
    // An empty std::function tests false and falls through to the abort; after a handler returns,
    // ENGINE_ASSERT yields false.
    if (const AssertHandler& h = Handler()) {
        h(failure);
        return;
    }
    Log::Error(failure.message + " (" + failure.file + ":" + std::to_string(failure.line) + ")");
    std::abort();
}
}  // namespace detail

}  // namespace engine
