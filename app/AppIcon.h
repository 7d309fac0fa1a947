#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

/// The game's icon, drawn with its own painter from its own palette: the ring of eight coloured pieces
/// around the face, on the night-sky tile of the play field. Desktops show it at many sizes; each size is
/// drawn afresh rather than scaled, so the small ones stay crisp.
class AppIcon {
public:
    /// The sizes a desktop's icon theme asks for (hicolor), in pixels.
    static const std::vector<int>& Sizes();
    /// The piece colours, read from `contentRoot`/palette.json (in ring order, repeating when the palette has
    /// fewer than eight). Empty, with `error` set, when the palette cannot be read.
    static std::vector<engine::Color> PieceColors(const std::filesystem::path& contentRoot, std::string& error);
    /// Draws the icon `size` pixels square and writes it to `pngPath` as PNG. False, with `error`, on failure.
    static bool Write(const std::vector<engine::Color>& pieces, int size, const std::string& pngPath, std::string& error);
};

}  // namespace app
