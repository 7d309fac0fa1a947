#pragma once

// Tunables of the platform layer: the window, the browser hand-over and the network probe.

namespace engine::PlatformSettings {

/// Title of the game window.
inline constexpr const char* WINDOW_TITLE = "Ringshot";

/// Smallest window the player can shrink the window to, in window pixels. Below this the letterboxed
/// design area gets too small to hit a button.
inline constexpr int MIN_WINDOW_WIDTH = 180;
inline constexpr int MIN_WINDOW_HEIGHT = 320;

/// Window pixels a window keeps free on the screen for the desktop's title bar, and around its frame, when
/// it is opened smaller to fit the screen.
inline constexpr int WINDOW_TITLE_SPARE = 40;
inline constexpr int WINDOW_FRAME_SPARE = 16;

/// Program that opens an address in the desktop's browser. Looked up on PATH and started without a shell.
inline constexpr const char* URL_OPENER = "xdg-open";

/// Longest address handed to the browser, in bytes. Longer ones are refused.
inline constexpr int MAX_URL_LENGTH = 2048;

/// Longest part of a refused address that is written to the log, in bytes.
inline constexpr int MAX_LOGGED_URL_LENGTH = 160;

/// How long one look at the machine's network interfaces is trusted, in real seconds. Popups ask every
/// frame; the interfaces are read at most this often.
inline constexpr double REACHABILITY_CACHE_SECONDS = 1.0;

}  // namespace engine::PlatformSettings
