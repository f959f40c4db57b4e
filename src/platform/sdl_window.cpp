// The raster window on SDL: driver start-up without SDL's silent offscreen fallback, the window
// surface painted in runs of equal colour, and the events served on the program's thread.
#include "platform/sdl_window.h"

#include <SDL.h>

#include <array>
#include <cstdlib>

#include "platform/raster_palette.h"
#include "platform/raster_placement.h"

namespace kaldervine {

struct SdlWindowState {
    SDL_Window* window = nullptr;  // null once the user has closed it
    bool repaint = true;           // exposed, resized or new since the last paint
};

namespace {

// The display drivers tried in order when the environment names none. SDL's own choice would
// end in its offscreen driver and report success without a display.
constexpr std::array<const char*, 2> kDisplayDrivers = {"x11", "wayland"};

void quietLog(void*, int, SDL_LogPriority, const char*) {}

bool startVideoDriver() {
    SDL_LogSetOutputFunction(quietLog, nullptr);
    // The console owns the signals; the user's screensaver stays allowed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A plain surface painted by the CPU: the figure needs no GPU, and the X11 drivers would
    // otherwise set up OpenGL for the window just to show it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named != nullptr && *named != '\0') return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (const char* driver : kDisplayDrivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

int startupScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return placeRaster(usable.w, usable.h).scale;
}

void closeTheWindow(SdlWindowState& state) {
    if (state.window == nullptr) return;
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
}

void handleEvent(SdlWindowState& state, const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeTheWindow(state);
        return;
    }
    if (event.type != SDL_WINDOWEVENT || state.window == nullptr) return;
    if (event.window.windowID != SDL_GetWindowID(state.window)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeTheWindow(state);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            state.repaint = true;
            break;
        default:
            break;
    }
}

// Fills the window surface: the margins and every run of background pixels with the
// background colour, every other run of equal pixels as one enlarged rectangle.
bool paintSurface(const RasterWindow& window, SDL_Surface* surface) {
    std::array<Uint32, 16> mapped{};
    for (int i = 0; i < 16; ++i) {
        const RgbColour c = paletteRgb(i);
        mapped[static_cast<std::size_t>(i)] = SDL_MapRGB(surface->format, c.red, c.green, c.blue);
    }
    if (SDL_FillRect(surface, nullptr, mapped[window.background]) != 0) return false;
    const RasterPlacement p = placeRaster(surface->w, surface->h);
    for (int y = 0; y < kRasterHeight; ++y) {
        const std::uint8_t* row = &window.pixels[static_cast<std::size_t>(y * kRasterWidth)];
        for (int x = 0; x < kRasterWidth;) {
            int end = x + 1;
            while (end < kRasterWidth && row[end] == row[x]) ++end;
            if (row[x] != window.background) {
                const SDL_Rect run{p.left + x * p.scale, p.top + y * p.scale, (end - x) * p.scale,
                                   p.scale};
                SDL_FillRect(surface, &run, mapped[row[x]]);
            }
            x = end;
        }
    }
    return true;
}

void paint(RasterWindow& window, SdlWindowState& state) {
    SDL_Surface* surface = SDL_GetWindowSurface(state.window);
    if (surface == nullptr || !paintSurface(window, surface)) return;
    if (SDL_UpdateWindowSurface(state.window) != 0) return;
    window.dirty = false;
    state.repaint = false;
}

}  // namespace

int openSdlWindow(RasterWindow& window) {
    if (!startVideoDriver()) {
        SDL_Quit();
        return kRasterNoDisplay;
    }
    const int scale = startupScale();
    SDL_Window* sdlWindow =
        SDL_CreateWindow("KALDERVINE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kRasterWidth * scale, kRasterHeight * scale, SDL_WINDOW_RESIZABLE);
    if (sdlWindow == nullptr) {
        SDL_Quit();
        return kRasterWindowFailed;
    }
    window.sdl = new SdlWindowState{sdlWindow, true};
    return 0;
}

void closeSdlWindow(RasterWindow& window) {
    if (window.sdl == nullptr) return;
    closeTheWindow(*window.sdl);
    delete window.sdl;
    window.sdl = nullptr;
    SDL_Quit();
}

void serveSdlWindow(RasterWindow& window) {
    if (window.sdl == nullptr) return;
    SdlWindowState& state = *window.sdl;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handleEvent(state, event);
    if (state.window != nullptr && (window.dirty || state.repaint)) paint(window, state);
}

bool sdlWindowShown(const RasterWindow& window) {
    return window.sdl != nullptr && window.sdl->window != nullptr;
}

std::uint32_t sdlWindowId(const RasterWindow& window) {
    return sdlWindowShown(window) ? SDL_GetWindowID(window.sdl->window) : 0;
}

}  // namespace kaldervine
