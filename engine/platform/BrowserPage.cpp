#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/platform/Input.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

void BrowserPage::DataWritten() {
    // web/storage.js owns the store; a page without it (a test harness) has nothing to copy to.
    EM_ASM({
        if (Module.ringshotStorage) Module.ringshotStorage.written();
    });
}

bool BrowserPage::OpenInNewTab(const std::string& url) {
    // noopener: the opened page gets no handle back to the game's. With it the browser answers null even
    // when the tab opened, so only a thrown error counts as refused.
    return EM_ASM_INT(
               {
                   try {
                       window.open(UTF8ToString($0), "_blank", "noopener");
                       return 1;
                   } catch (e) {
                       return 0;
                   }
               },
               url.c_str()) != 0;
}

#else

void BrowserPage::DataWritten() {}
bool BrowserPage::OpenInNewTab(const std::string&) { return false; }

#endif

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" {
/// The page's back gesture (its history went one step back): the game hears the back key, a press and a
/// release in the next frame.
EMSCRIPTEN_KEEPALIVE void ringshot_back() {
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);
    engine::Input::QueueKeyUp(engine::KeyCode::Escape);
}
}
#endif
