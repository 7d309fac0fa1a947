#include "engine/render/detail/TtfHost.h"

#include "engine/platform/detail/SdlCalls.h"

#include <SDL_ttf.h>

#if RINGSHOT_SDL_AT_RUNTIME

// On a desktop build SDL_ttf is linked into the program, its calls into SDL renamed (cmake/SdlTtfHost.cmake)
// to the functions below. Measuring and laying out text (which a headless run does: labels are fitted to their
// boxes) then needs only FreeType and HarfBuzz: files, memory and errors are served here as SDL serves them,
// and only the surfaces of drawn text reach SDL itself, which a run that draws has open.

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

extern "C" int RingshotTtfHost_SDL_SetError(const char* fmt, ...);

namespace {

thread_local char t_Error[512] = "";

Sint64 SDLCALL FileSize(SDL_RWops* rw) {
    FILE* f = static_cast<FILE*>(rw->hidden.unknown.data1);
    const long at = std::ftell(f);
    if (at < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(f);
    std::fseek(f, at, SEEK_SET);
    return end;
}

Sint64 SDLCALL FileSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    FILE* f = static_cast<FILE*>(rw->hidden.unknown.data1);
    if (std::fseek(f, static_cast<long>(offset), whence) != 0) return -1;
    return std::ftell(f);
}

size_t SDLCALL FileRead(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    return std::fread(ptr, size, maxnum, static_cast<FILE*>(rw->hidden.unknown.data1));
}

size_t SDLCALL FileWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }  // fonts are only read

int SDLCALL FileClose(SDL_RWops* rw) {
    const int rc = std::fclose(static_cast<FILE*>(rw->hidden.unknown.data1));
    delete rw;
    return rc == 0 ? 0 : -1;
}

// A font file is opened once per size, and FreeType reads it a table at a time, each read a seek and a read
// (through stdio, a system call each: about 250 for one opening). Font files read are therefore mapped once
// for the whole process and served from memory; only the pages FreeType touches are ever read.
struct MappedFile {
    std::string path;
    const unsigned char* bytes;
    std::size_t size;
};

const MappedFile* Mapped(const char* path) {
    static std::mutex lock;
    static std::deque<MappedFile> mapped;  // never unmapped: a few font files, read until the process ends
    const std::lock_guard<std::mutex> hold(lock);
    for (const MappedFile& m : mapped)
        if (m.path == path) return &m;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* bytes = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (bytes == MAP_FAILED) return nullptr;
    mapped.push_back({path, static_cast<const unsigned char*>(bytes), static_cast<std::size_t>(st.st_size)});
    return &mapped.back();
}

// A stream over a mapped file: data1 the file, data2 the position.
const MappedFile& FileOf(SDL_RWops* rw) { return *static_cast<const MappedFile*>(rw->hidden.unknown.data1); }
std::size_t& PositionOf(SDL_RWops* rw) { return *static_cast<std::size_t*>(rw->hidden.unknown.data2); }

Sint64 SDLCALL MappedSize(SDL_RWops* rw) { return static_cast<Sint64>(FileOf(rw).size); }

Sint64 SDLCALL MappedSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // As SDL's memory streams: a position before the start or past the end is held at it.
    const Sint64 size = static_cast<Sint64>(FileOf(rw).size);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(PositionOf(rw));
    else if (whence == RW_SEEK_END) base = size;
    else if (whence != RW_SEEK_SET) return RingshotTtfHost_SDL_SetError("Unknown value for 'whence'");
    Sint64 at = base + offset;
    if (at < 0) at = 0;
    if (at > size) at = size;
    PositionOf(rw) = static_cast<std::size_t>(at);
    return at;
}

size_t SDLCALL MappedRead(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    if (size == 0) return 0;
    const MappedFile& file = FileOf(rw);
    std::size_t& at = PositionOf(rw);
    const std::size_t whole = std::min(maxnum, (file.size - at) / size);
    std::memcpy(ptr, file.bytes + at, whole * size);
    at += whole * size;
    return whole;
}

int SDLCALL MappedClose(SDL_RWops* rw) {
    delete &PositionOf(rw);
    delete rw;
    return 0;
}

// A read-only stream driven by these functions over `data1` and `data2`; null without memory.
SDL_RWops* Stream(Sint64(SDLCALL* size)(SDL_RWops*), Sint64(SDLCALL* seek)(SDL_RWops*, Sint64, int),
                  size_t(SDLCALL* read)(SDL_RWops*, void*, size_t, size_t), int(SDLCALL* close)(SDL_RWops*),
                  void* data1, void* data2) {
    SDL_RWops* rw = new (std::nothrow) SDL_RWops{};
    if (rw == nullptr) return nullptr;
    rw->size = size;
    rw->seek = seek;
    rw->read = read;
    rw->write = FileWrite;
    rw->close = close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = data1;
    rw->hidden.unknown.data2 = data2;
    return rw;
}

}  // namespace

namespace engine::ttfhost {
const char* LastError() { return t_Error; }
}  // namespace engine::ttfhost

extern "C" {

int RingshotTtfHost_SDL_SetError(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(t_Error, sizeof t_Error, fmt, args);
    va_end(args);
    return -1;
}

int RingshotTtfHost_SDL_Error(SDL_errorcode code) {
    switch (code) {
    case SDL_ENOMEM: return RingshotTtfHost_SDL_SetError("Out of memory");
    case SDL_EFREAD: return RingshotTtfHost_SDL_SetError("Error reading from datastream");
    case SDL_EFWRITE: return RingshotTtfHost_SDL_SetError("Error writing to datastream");
    case SDL_EFSEEK: return RingshotTtfHost_SDL_SetError("Error seeking in datastream");
    case SDL_UNSUPPORTED: return RingshotTtfHost_SDL_SetError("That operation is not supported");
    default: return RingshotTtfHost_SDL_SetError("Unknown SDL error");
    }
}

// SDL's own allocator is the C library's (SDL_malloc is malloc unless a program replaces it, which this one
// does not): text surfaces whose pixels SDL_ttf allocated here are freed by SDL.
void* RingshotTtfHost_SDL_malloc(size_t size) { return std::malloc(size); }
void* RingshotTtfHost_SDL_realloc(void* p, size_t size) { return std::realloc(p, size); }
void RingshotTtfHost_SDL_free(void* p) { std::free(p); }
void* RingshotTtfHost_SDL_memcpy(void* dst, const void* src, size_t n) { return std::memcpy(dst, src, n); }
void* RingshotTtfHost_SDL_memset(void* dst, int c, size_t n) { return std::memset(dst, c, n); }
size_t RingshotTtfHost_SDL_strlen(const char* s) { return std::strlen(s); }

size_t RingshotTtfHost_SDL_utf8strlen(const char* s) {
    size_t n = 0;
    for (; *s != '\0'; ++s)
        if ((static_cast<unsigned char>(*s) & 0xC0) != 0x80) ++n;
    return n;
}

// SDL_ttf picks its blending loops by this; the answer is SDL's, so drawn text is the same pixel for pixel.
SDL_bool RingshotTtfHost_SDL_HasSSE2(void) {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("sse2") ? SDL_TRUE : SDL_FALSE;
#else
    return SDL_FALSE;
#endif
}

SDL_RWops* RingshotTtfHost_SDL_RWFromFile(const char* file, const char* mode) {
    if (std::strcmp(mode, "rb") == 0 || std::strcmp(mode, "r") == 0)
        if (const MappedFile* mapped = Mapped(file)) {
            std::size_t* position = new (std::nothrow) std::size_t(0);
            SDL_RWops* rw = position ? Stream(MappedSize, MappedSeek, MappedRead, MappedClose,
                                              const_cast<MappedFile*>(mapped), position)
                                     : nullptr;
            if (rw == nullptr) {
                delete position;
                RingshotTtfHost_SDL_Error(SDL_ENOMEM);
            }
            return rw;
        }
    FILE* f = std::fopen(file, mode);
    if (f == nullptr) {
        RingshotTtfHost_SDL_SetError("Couldn't open %s", file);
        return nullptr;
    }
    SDL_RWops* rw = Stream(FileSize, FileSeek, FileRead, FileClose, f, nullptr);
    if (rw == nullptr) {
        std::fclose(f);
        RingshotTtfHost_SDL_Error(SDL_ENOMEM);
    }
    return rw;
}

// As SDL's own: every stream, whoever made it, is driven through its functions.
Sint64 RingshotTtfHost_SDL_RWsize(SDL_RWops* rw) { return rw->size(rw); }
Sint64 RingshotTtfHost_SDL_RWseek(SDL_RWops* rw, Sint64 offset, int whence) { return rw->seek(rw, offset, whence); }
Sint64 RingshotTtfHost_SDL_RWtell(SDL_RWops* rw) { return rw->seek(rw, 0, RW_SEEK_CUR); }
size_t RingshotTtfHost_SDL_RWread(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    return rw->read(rw, ptr, size, maxnum);
}
int RingshotTtfHost_SDL_RWclose(SDL_RWops* rw) { return rw->close(rw); }

// Drawn text: SDL's own surfaces.
SDL_Surface* RingshotTtfHost_SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth,
                                                                int pitch, Uint32 format) {
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, depth, pitch, format);
}
void RingshotTtfHost_SDL_FreeSurface(SDL_Surface* surface) { SDL_FreeSurface(surface); }
int RingshotTtfHost_SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
    return SDL_SetColorKey(surface, flag, key);
}
int RingshotTtfHost_SDL_SetSurfaceBlendMode(SDL_Surface* surface, SDL_BlendMode mode) {
    return SDL_SetSurfaceBlendMode(surface, mode);
}

// SDL_ttf makes a HarfBuzz font for every size it opens, and HarfBuzz's own call gives each a face of its own:
// the font file's layout tables copied out again and the shaping plan made again (the plan is most of what a
// first text at a new size costs). A font opened from a mapped file here gets instead the one face of that
// file, read in place from the mapping; its glyphs, advances and hinting still come from the FreeType face of
// its size, so every text is shaped as before.
hb_font_t* RingshotTtfHost_hb_ft_font_create(FT_Face face, hb_destroy_func_t destroy) {
    hb_font_t* font = hb_ft_font_create(face, destroy);
    if (face == nullptr || face->stream == nullptr) return font;
    auto* rw = static_cast<SDL_RWops*>(face->stream->descriptor.pointer);
    // Only a stream over a whole mapped file (SDL_ttf reads from where the stream stood when it opened it).
    if (rw == nullptr || rw->read != MappedRead) return font;
    const MappedFile& file = FileOf(rw);
    if (face->stream->size != file.size) return font;
    struct SharedFace {
        const MappedFile* file;
        FT_Long index;
        hb_face_t* face;
    };
    static std::mutex lock;
    // Kept, like the mappings they read, until the process ends: never destroyed, so that what they hold
    // stays reachable to the very end (a leak check at exit runs after static destructors).
    static auto* faces = new std::vector<SharedFace>();
    const std::lock_guard<std::mutex> hold(lock);
    hb_face_t* shared = nullptr;
    for (const SharedFace& f : *faces)
        if (f.file == &file && f.index == face->face_index) shared = f.face;
    if (shared == nullptr) {
        hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(file.bytes), static_cast<unsigned>(file.size),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        shared = hb_face_create(blob, static_cast<unsigned>(face->face_index));
        hb_blob_destroy(blob);
        // As HarfBuzz's FreeType face says it: the units FreeType scales by.
        hb_face_set_upem(shared, static_cast<unsigned>(face->units_per_EM));
        hb_face_make_immutable(shared);
        faces->push_back({&file, face->face_index, shared});
    }
    hb_font_set_face(font, shared);
    return font;
}

}  // extern "C"

#else

namespace engine::ttfhost {
const char* LastError() { return TTF_GetError(); }
}  // namespace engine::ttfhost

#endif
