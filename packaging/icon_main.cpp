// ringshot-icon CONTENT_DIR OUT_DIR: writes the game's icon into OUT_DIR/hicolor/<N>x<N>/apps/ringshot.png
// for every size an icon theme asks for (run by the build, installed under share/icons).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ringshot-icon CONTENT_DIR OUT_DIR\n");
        return 2;
    }
    std::string error;
    const auto pieces = app::AppIcon::PieceColors(argv[1], error);
    if (pieces.empty()) {
        std::fprintf(stderr, "ringshot-icon: %s\n", error.c_str());
        return 1;
    }
    for (int size : app::AppIcon::Sizes()) {
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / "hicolor" / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!app::AppIcon::Write(pieces, size, (dir / "ringshot.png").string(), error)) {
            std::fprintf(stderr, "ringshot-icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
