// notifications.json as an earlier run (or anyone) left it: read back when the service starts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileWriter.h"
#include "engine/services/NotificationService.h"

namespace {
std::string g_Dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // mkdtemp fills in the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/ringshot-fuzz-reminders-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    g_Dir = pattern;
    engine::DataDirectory::Set(g_Dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::Capture quiet;
    // The temporary stream closes when this statement ends, so the input is in the file before
    // Initialize runs; trunc drops the tail of a longer previous input.
    std::ofstream(g_Dir + "/" + engine::NotificationService::FILE_NAME, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::NotificationService service;
    engine::NotificationChannel channel;
    channel.id = "reminders";
    service.Initialize({channel});
    // Drains the shared writer before returning, so no write queued in this run overlaps the next
    // input.
    engine::FileWriter::Main().Drain();
    return 0;
}
