#include "engine/audio/ClipRenderer.h"

namespace engine {

void ClipRenderer::Start(std::vector<AudioClipPtr> clips) {
    Stop();
#ifdef __EMSCRIPTEN__
    // The page has no threads: each clip is made when it is first played.
    (void)clips;
    return;
#endif
    m_Stop.store(false, std::memory_order_relaxed);
    m_Thread = std::thread([this, clips = std::move(clips)] {
        for (const AudioClipPtr& clip : clips) {
            if (m_Stop.load(std::memory_order_relaxed)) return;
            if (clip && !clip->IsRendered()) clip->Samples();
        }
    });
}

void ClipRenderer::Stop() {
    if (!m_Thread.joinable()) return;
    m_Stop.store(true, std::memory_order_relaxed);
    m_Thread.join();
}

}  // namespace engine
