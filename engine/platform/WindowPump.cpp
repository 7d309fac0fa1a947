/*
 * Turns SDL events into the engine's own queues: keys, pointers and scrolling go to Input, while
 * quit, focus and pause go to Application. OnPlatformEvents() empties SDL's queue through
 * HandleEvent(), which converts pointer positions from window pixels to design coordinates with
 * m_Letterbox, so Attach() and later size changes must keep that letterbox in step with the
 * window. Pointer 0 is the mouse, and fingers get ids from 1 up by their slot in m_Fingers.
 */
#include "engine/platform/WindowPump.h"

#include <SDL.h>

#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

// Keys without an entry give nullopt, and the caller then queues nothing. Android's back button
// arrives as SDLK_AC_BACK and acts as Escape.
std::optional<KeyCode> MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        default: return std::nullopt;
    }
}

}  // namespace

void WindowPump::Attach(Window* window) {
    m_Window = window;
    // An open window's size is taken at once, so pointer positions map correctly without waiting
    // for a size event.
    if (window && window->isOpen()) SetWindowSize(window->width(), window->height());
}

void WindowPump::SetWindowSize(int width, int height) {
    // A zero or negative size keeps the previous letterbox.
    if (width <= 0 || height <= 0) return;
    m_Letterbox = Letterbox::Fit(width, height);
}

void WindowPump::OnPlatformEvents() {
    if (!m_Window || !m_Window->isOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Finds the finger's slot and returns its index plus one, keeping 0 for the mouse. With `create`,
// a new finger takes the first slot holding -1, or a new one at the end; without it an unknown
// finger gives -1. Starting from no slots, fingers 7 and 9 get ids 1 and 2; once 7 lifts, a new
// finger 12 gets id 1 while 9 keeps 2.
int WindowPump::PointerIdForFinger(int64_t fingerId, bool create) {
    for (size_t i = 0; i < m_Fingers.size(); ++i)
        if (m_Fingers[i] == fingerId) return static_cast<int>(i) + 1;
    if (!create) return -1;
    for (size_t i = 0; i < m_Fingers.size(); ++i)
        if (m_Fingers[i] == -1) {
            m_Fingers[i] = fingerId;
            return static_cast<int>(i) + 1;
        }
    m_Fingers.push_back(fingerId);
    return static_cast<int>(m_Fingers.size());
}

// The slot is marked free rather than erased, because erasing would shift the ids of fingers still
// down.
void WindowPump::ReleaseFinger(int64_t fingerId) {
    for (auto& f : m_Fingers)
        if (f == fingerId) f = -1;
}

void WindowPump::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: Application::Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND: Application::QueuePause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Application::QueuePause(false); break;

        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::QueueFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::QueueFocus(false); break;
                // A hidden window (a browser tab in the background) is a game the player has left, as a
                // minimised one is; some desktops send both, and the game hears one pause.
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!m_Minimised) Application::QueuePause(true);
                    m_Minimised = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Restoring from maximised also sends RESTORED; only a way back from the taskbar unpauses.
                    if (m_Minimised) Application::QueuePause(false);
                    m_Minimised = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The letterbox and the window's stored size change together, so pointer
                    // events handled after this one already map to the new size.
                    SetWindowSize(e.window.data1, e.window.data2);
                    if (m_Window) m_Window->OnResized(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                default: break;
            }
            break;

        case SDL_KEYDOWN:
            // A held key makes SDL send repeated key-downs; these are dropped so that one press is
            // queued once.
            if (e.key.repeat) break;
            if (auto k = MapKey(e.key.keysym.sym)) Input::QueueKeyDown(*k);
            break;
        case SDL_KEYUP:
            if (auto k = MapKey(e.key.keysym.sym)) Input::QueueKeyUp(*k);
            break;

        // SDL also reports every touch as a mouse event; those copies are dropped so a tap is one press.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_MouseHeld = true;
            Input::QueuePointer(PointerPhase::Down, m_Letterbox.WindowToDesign(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            m_MouseHeld = false;
            Input::QueuePointer(PointerPhase::Up, m_Letterbox.WindowToDesign(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering queues no Move.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_MouseHeld) break;
            Input::QueuePointer(PointerPhase::Move, m_Letterbox.WindowToDesign(e.motion.x, e.motion.y), 0);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports flipped scrolling with its sign reversed; multiplying by -1 turns it
            // back, so a wheel y of 1 becomes -1.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::QueueScroll({e.wheel.x * flip, e.wheel.y * flip});
            break;
        }

        // Finger positions come normalised to the window.
        case SDL_FINGERDOWN: {
            // A touch-down may claim a slot; motion and lift look up without creating one, so
            // those of an unknown finger are ignored. An x of 0.5 in a window 540 pixels wide
            // becomes 270 before the letterbox maps it.
            int id = PointerIdForFinger(e.tfinger.fingerId, true);
            Input::QueuePointer(PointerPhase::Down,
                                m_Letterbox.WindowToDesign(e.tfinger.x * m_Letterbox.windowWidth,
                                                           e.tfinger.y * m_Letterbox.windowHeight),
                                id);
            break;
        }
        case SDL_FINGERMOTION: {
            int id = PointerIdForFinger(e.tfinger.fingerId, false);
            if (id < 0) break;
            Input::QueuePointer(PointerPhase::Move,
                                m_Letterbox.WindowToDesign(e.tfinger.x * m_Letterbox.windowWidth,
                                                           e.tfinger.y * m_Letterbox.windowHeight),
                                id);
            break;
        }
        case SDL_FINGERUP: {
            int id = PointerIdForFinger(e.tfinger.fingerId, false);
            if (id < 0) break;
            Input::QueuePointer(PointerPhase::Up,
                                m_Letterbox.WindowToDesign(e.tfinger.x * m_Letterbox.windowWidth,
                                                           e.tfinger.y * m_Letterbox.windowHeight),
                                id);
            // Must come after the lookup above, which needs the slot still taken. From here the id
            // can go to the next finger that touches down.
            ReleaseFinger(e.tfinger.fingerId);
            break;
        }
        default: break;
    }
}

}  // namespace engine
