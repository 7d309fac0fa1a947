#include "engine/platform/SdlLibrary.h"

#define RINGSHOT_SDL_SLOTS_ONLY
#include "engine/platform/detail/SdlCalls.h"

#if RINGSHOT_SDL_AT_RUNTIME

#include <dlfcn.h>

#include <cstdio>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace sdlcalls {
namespace {

struct Library {
    Library(const char* f, const char* p) : file(f), package(p) {}
    const char* file;     // the soname: the ABI SDL2 keeps for its whole major version
    const char* package;  // the Debian package that installs it
    std::once_flag once;
    std::atomic<bool> open = false;
    std::string error;
};

Library g_Core{"libSDL2-2.0.so.0", "libsdl2-2.0-0"};
Library g_Image{"libSDL2_image-2.0.so.0", "libsdl2-image-2.0-0"};

constexpr const char* kNames[kSlotCount] = {
#define RINGSHOT_SDL_NAME(name) #name,
    RINGSHOT_SDL_CORE_CALLS(RINGSHOT_SDL_NAME) RINGSHOT_SDL_IMAGE_CALLS(RINGSHOT_SDL_NAME)
#undef RINGSHOT_SDL_NAME
};

void OpenLibrary(Library& lib, std::size_t first, std::size_t end) {
    // Lazy binding: of the thousands of functions SDL's own libraries export, the program calls few.
    void* handle = dlopen(lib.file, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        lib.error = std::string(why != nullptr ? why : lib.file) + " (install the Debian package " + lib.package + ")";
        return;
    }
    void* found[kSlotCount] = {};
    for (std::size_t i = first; i < end; ++i) {
        found[i] = dlsym(handle, kNames[i]);
        if (found[i] == nullptr) {
            lib.error = std::string(lib.file) + " has no " + kNames[i] + " (it is older than the program needs)";
            dlclose(handle);
            return;
        }
    }
    for (std::size_t i = first; i < end; ++i) g_Slots[i].store(found[i], std::memory_order_release);
    lib.open.store(true);  // the handle stays open for the rest of the process
}

bool OpenPart(SdlLibrary::Part part, std::string* error) {
    // SDL2_image sits on SDL2: the image library finds the same SDL2 already loaded.
    if (part == SdlLibrary::Part::Image && !OpenPart(SdlLibrary::Part::Core, error)) return false;
    Library& lib = part == SdlLibrary::Part::Core ? g_Core : g_Image;
    std::call_once(lib.once, [&] {
        if (part == SdlLibrary::Part::Core) OpenLibrary(lib, 0, k_IMG_Load);
        else OpenLibrary(lib, k_IMG_Load, kSlotCount);
    });
    if (!lib.open && error != nullptr) *error = lib.error;
    return lib.open;
}

// What a slot holds until its library is open: opens the library, then makes the call. A caller that did not
// open the library first (and so has no way to report its absence) ends the program with the reason.
template <std::size_t I, typename F>
struct Opener;

template <std::size_t I, typename R, typename... A>
struct Opener<I, R (*)(A...)> {
    static R SDLCALL Call(A... args) {
        std::string error;
        if (!OpenPart(I >= k_IMG_Load ? SdlLibrary::Part::Image : SdlLibrary::Part::Core, &error)) {
            std::fprintf(stderr, "ringshot: cannot call %s: %s\n", kNames[I], error.c_str());
            std::abort();
        }
        return At<R (*)(A...)>(static_cast<Slot>(I))(args...);
    }
};

}  // namespace

std::atomic<void*> g_Slots[kSlotCount] = {
#define RINGSHOT_SDL_OPENER(name) reinterpret_cast<void*>(&Opener<k_##name, decltype(&::name)>::Call),
    RINGSHOT_SDL_CORE_CALLS(RINGSHOT_SDL_OPENER) RINGSHOT_SDL_IMAGE_CALLS(RINGSHOT_SDL_OPENER)
#undef RINGSHOT_SDL_OPENER
};

}  // namespace sdlcalls

bool SdlLibrary::Open(Part part, std::string* error) { return sdlcalls::OpenPart(part, error); }

bool SdlLibrary::IsOpen(Part part) {
    sdlcalls::Library& lib = part == Part::Core ? sdlcalls::g_Core : sdlcalls::g_Image;
    return lib.open.load();
}

}  // namespace engine

#else

namespace engine {

bool SdlLibrary::Open(Part, std::string*) { return true; }
bool SdlLibrary::IsOpen(Part) { return true; }

}  // namespace engine

#endif
