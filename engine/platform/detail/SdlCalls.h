#pragma once
// Included by the engine's SDL-facing .cpp files after the SDL headers, never by a header. When the program
// opens SDL itself at run time (RINGSHOT_SDL_AT_RUNTIME), every SDL call below goes through a slot that
// SdlLibrary fills when the library is opened; a call before that opens the library first. Otherwise the
// calls are SDL's own.

#include <SDL.h>
#include <SDL_image.h>

#if RINGSHOT_SDL_AT_RUNTIME

#include <atomic>
#include <cstddef>

// Every SDL function the engine calls. A new call needs its name here and a line at the end of this file (the
// link fails without it: the program no longer links SDL).
#define RINGSHOT_SDL_CORE_CALLS(X) \
    X(SDL_CloseAudioDevice) \
    X(SDL_ConvertSurfaceFormat) \
    X(SDL_CreateRGBSurfaceWithFormat) \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateRenderer) \
    X(SDL_CreateSoftwareRenderer) \
    X(SDL_CreateTexture) \
    X(SDL_CreateWindow) \
    X(SDL_DestroyRenderer) \
    X(SDL_DestroyTexture) \
    X(SDL_DestroyWindow) \
    X(SDL_FreeSurface) \
    X(SDL_GetCurrentAudioDriver) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetDisplayUsableBounds) \
    X(SDL_GetError) \
    X(SDL_GetRenderTarget) \
    X(SDL_GetRendererInfo) \
    X(SDL_GetRendererOutputSize) \
    X(SDL_GetWindowSize) \
    X(SDL_InitSubSystem) \
    X(SDL_LockAudioDevice) \
    X(SDL_LockSurface) \
    X(SDL_OpenAudioDevice) \
    X(SDL_PauseAudioDevice) \
    X(SDL_PollEvent) \
    X(SDL_QuitSubSystem) \
    X(SDL_RenderClear) \
    X(SDL_RenderCopy) \
    X(SDL_RenderFillRect) \
    X(SDL_RenderFlush) \
    X(SDL_RenderGeometry) \
    X(SDL_RenderPresent) \
    X(SDL_RenderReadPixels) \
    X(SDL_RenderSetClipRect) \
    X(SDL_SetRenderDrawBlendMode) \
    X(SDL_SetRenderDrawColor) \
    X(SDL_SetRenderTarget) \
    X(SDL_SetColorKey) \
    X(SDL_SetSurfaceBlendMode) \
    X(SDL_SetTextureAlphaMod) \
    X(SDL_SetTextureBlendMode) \
    X(SDL_SetTextureColorMod) \
    X(SDL_SetWindowMinimumSize) \
    X(SDL_TLSCleanup) \
    X(SDL_UnlockAudioDevice) \
    X(SDL_UnlockSurface) \
    X(SDL_UpdateTexture) \
    X(SDL_WasInit)

#define RINGSHOT_SDL_IMAGE_CALLS(X) \
    X(IMG_Load) \
    X(IMG_SavePNG)

namespace engine::sdlcalls {

enum Slot : std::size_t {
#define RINGSHOT_SDL_SLOT(name) k_##name,
    RINGSHOT_SDL_CORE_CALLS(RINGSHOT_SDL_SLOT) RINGSHOT_SDL_IMAGE_CALLS(RINGSHOT_SDL_SLOT) kSlotCount
#undef RINGSHOT_SDL_SLOT
};

/// The function each call reaches: SDL's own once its library is open, until then one that opens it.
extern std::atomic<void*> g_Slots[kSlotCount];

template <typename F>
inline F At(Slot slot) {
    return reinterpret_cast<F>(g_Slots[slot].load(std::memory_order_acquire));
}

}  // namespace engine::sdlcalls

// SdlLibrary itself names the functions as SDL declares them (RINGSHOT_SDL_SLOTS_ONLY).
#ifndef RINGSHOT_SDL_SLOTS_ONLY

#define RINGSHOT_SDL_CALL(name) (::engine::sdlcalls::At<decltype(&::name)>(::engine::sdlcalls::k_##name))

#define SDL_CloseAudioDevice RINGSHOT_SDL_CALL(SDL_CloseAudioDevice)
#define SDL_ConvertSurfaceFormat RINGSHOT_SDL_CALL(SDL_ConvertSurfaceFormat)
#define SDL_CreateRGBSurfaceWithFormat RINGSHOT_SDL_CALL(SDL_CreateRGBSurfaceWithFormat)
#define SDL_CreateRGBSurfaceWithFormatFrom RINGSHOT_SDL_CALL(SDL_CreateRGBSurfaceWithFormatFrom)
#define SDL_CreateRenderer RINGSHOT_SDL_CALL(SDL_CreateRenderer)
#define SDL_CreateSoftwareRenderer RINGSHOT_SDL_CALL(SDL_CreateSoftwareRenderer)
#define SDL_CreateTexture RINGSHOT_SDL_CALL(SDL_CreateTexture)
#define SDL_CreateWindow RINGSHOT_SDL_CALL(SDL_CreateWindow)
#define SDL_DestroyRenderer RINGSHOT_SDL_CALL(SDL_DestroyRenderer)
#define SDL_DestroyTexture RINGSHOT_SDL_CALL(SDL_DestroyTexture)
#define SDL_DestroyWindow RINGSHOT_SDL_CALL(SDL_DestroyWindow)
#define SDL_FreeSurface RINGSHOT_SDL_CALL(SDL_FreeSurface)
#define SDL_GetCurrentAudioDriver RINGSHOT_SDL_CALL(SDL_GetCurrentAudioDriver)
#define SDL_GetCurrentVideoDriver RINGSHOT_SDL_CALL(SDL_GetCurrentVideoDriver)
#define SDL_GetDisplayUsableBounds RINGSHOT_SDL_CALL(SDL_GetDisplayUsableBounds)
#define SDL_GetError RINGSHOT_SDL_CALL(SDL_GetError)
#define SDL_GetRenderTarget RINGSHOT_SDL_CALL(SDL_GetRenderTarget)
#define SDL_GetRendererInfo RINGSHOT_SDL_CALL(SDL_GetRendererInfo)
#define SDL_GetRendererOutputSize RINGSHOT_SDL_CALL(SDL_GetRendererOutputSize)
#define SDL_GetWindowSize RINGSHOT_SDL_CALL(SDL_GetWindowSize)
#define SDL_InitSubSystem RINGSHOT_SDL_CALL(SDL_InitSubSystem)
#define SDL_LockAudioDevice RINGSHOT_SDL_CALL(SDL_LockAudioDevice)
#define SDL_LockSurface RINGSHOT_SDL_CALL(SDL_LockSurface)
#define SDL_OpenAudioDevice RINGSHOT_SDL_CALL(SDL_OpenAudioDevice)
#define SDL_PauseAudioDevice RINGSHOT_SDL_CALL(SDL_PauseAudioDevice)
#define SDL_PollEvent RINGSHOT_SDL_CALL(SDL_PollEvent)
#define SDL_QuitSubSystem RINGSHOT_SDL_CALL(SDL_QuitSubSystem)
#define SDL_RenderClear RINGSHOT_SDL_CALL(SDL_RenderClear)
#define SDL_RenderCopy RINGSHOT_SDL_CALL(SDL_RenderCopy)
#define SDL_RenderFillRect RINGSHOT_SDL_CALL(SDL_RenderFillRect)
#define SDL_RenderFlush RINGSHOT_SDL_CALL(SDL_RenderFlush)
#define SDL_RenderGeometry RINGSHOT_SDL_CALL(SDL_RenderGeometry)
#define SDL_RenderPresent RINGSHOT_SDL_CALL(SDL_RenderPresent)
#define SDL_RenderReadPixels RINGSHOT_SDL_CALL(SDL_RenderReadPixels)
#define SDL_RenderSetClipRect RINGSHOT_SDL_CALL(SDL_RenderSetClipRect)
#define SDL_SetRenderDrawBlendMode RINGSHOT_SDL_CALL(SDL_SetRenderDrawBlendMode)
#define SDL_SetRenderDrawColor RINGSHOT_SDL_CALL(SDL_SetRenderDrawColor)
#define SDL_SetRenderTarget RINGSHOT_SDL_CALL(SDL_SetRenderTarget)
#define SDL_SetColorKey RINGSHOT_SDL_CALL(SDL_SetColorKey)
#define SDL_SetSurfaceBlendMode RINGSHOT_SDL_CALL(SDL_SetSurfaceBlendMode)
#define SDL_SetTextureAlphaMod RINGSHOT_SDL_CALL(SDL_SetTextureAlphaMod)
#define SDL_SetTextureBlendMode RINGSHOT_SDL_CALL(SDL_SetTextureBlendMode)
#define SDL_SetTextureColorMod RINGSHOT_SDL_CALL(SDL_SetTextureColorMod)
#define SDL_SetWindowMinimumSize RINGSHOT_SDL_CALL(SDL_SetWindowMinimumSize)
#define SDL_TLSCleanup RINGSHOT_SDL_CALL(SDL_TLSCleanup)
#define SDL_UnlockAudioDevice RINGSHOT_SDL_CALL(SDL_UnlockAudioDevice)
#define SDL_UnlockSurface RINGSHOT_SDL_CALL(SDL_UnlockSurface)
#define SDL_UpdateTexture RINGSHOT_SDL_CALL(SDL_UpdateTexture)
#define SDL_WasInit RINGSHOT_SDL_CALL(SDL_WasInit)
#define IMG_Load RINGSHOT_SDL_CALL(IMG_Load)
#define IMG_SavePNG RINGSHOT_SDL_CALL(IMG_SavePNG)

#endif  // RINGSHOT_SDL_SLOTS_ONLY

#endif  // RINGSHOT_SDL_AT_RUNTIME
