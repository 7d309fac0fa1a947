// One content file (FUZZ_CONTENT_FILE, e.g. "waves.json") replaced by any bytes, in a copy of the shipped
// content, then every content check: each fault must be a problem line, never a crash, a hang or a stack
// overflow, whatever the other files expect of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ContentChecks.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

#ifndef FUZZ_CONTENT_FILE
#error "FUZZ_CONTENT_FILE names the content file this target replaces"
#endif

namespace {
std::filesystem::path g_Root;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/ringshot-fuzz-content-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_Root = std::filesystem::path(pattern) / "content";
    std::filesystem::copy(RINGSHOT_SOURCE_DIR "/content", g_Root, std::filesystem::copy_options::recursive);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Capture quiet;
    std::ofstream(g_Root / FUZZ_CONTENT_FILE, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::ContentLoader loader(g_Root);
    app::RunContentChecks(loader);
    return 0;
}
