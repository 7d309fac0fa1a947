#pragma once

namespace engine::ttfhost {

/// The reason the last SDL_ttf call on this thread failed (SDL_ttf's TTF_GetError, which on a desktop build
/// reads the text SDL_ttf left with the program rather than with SDL).
const char* LastError();

}  // namespace engine::ttfhost
