// The raster window on SDL: driver start-up without SDL's silent offscreen fallback, the window
// surface painted in runs of equal colour, the events served on the program's thread, and the
// loss of the X display caught before Xlib ends the process with its own message.
#include "platform/sdl_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/held_broken_pipe.h"
#include "platform/raster_palette.h"
#include "platform/raster_placement.h"

namespace kaldervine {

struct SdlWindowState {
    SDL_Window* window = nullptr;  // null once the user (or another client) has closed it
    bool repaint = true;           // exposed, resized or new since the last paint
    bool returnPressed = false;    // RETURN or Escape pressed in the window, not yet taken
};

namespace {

// The display drivers tried in order when the environment names none. SDL's own choice would
// end in its offscreen driver and report success without a display.
constexpr std::array<const char*, 2> kDisplayDrivers = {"x11", "wayland"};

void quietLog(void*, int, SDL_LogPriority, const char*) {}

// Standard error goes to /dev/null while the display drivers start: the libraries under SDL
// write their complaints there (libwayland's "XDG_RUNTIME_DIR is invalid or not set"), and it
// is the user's console. Returns the saved descriptor, -1 when nothing was changed.
int silenceStandardError() {
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        if (null >= 0) ::close(null);
        return -1;
    }
    ::close(null);
    return saved;
}

void restoreStandardError(int saved) {
    if (saved < 0) return;
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
}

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

bool startVideoDriverQuietly() {
    const int saved = silenceStandardError();
    const bool started = startVideoDriver();
    restoreStandardError(saved);
    return started;
}

// The raster whose display Xlib reports lost; null while the video driver is stopped.
RasterWindow* windowOnDisplay = nullptr;
// X protocol errors (BadWindow when another client has destroyed the window) since the window
// was last served: the window is then closed as if the user had closed it.
int protocolErrors = 0;
bool displayGone = false;  // Xlib reported the connection lost: SDL may not be called again

// Xlib calls this when the connection to the X server breaks (the server gone, an ssh tunnel
// dropped, the connection killed by xkill) and exits as soon as it returns; the display may
// not be called again. The window is forgotten without any SDL call, then the program's handler
// ends the program in its own way.
int onDisplayLost(void*) {
    RasterWindow* window = windowOnDisplay;
    windowOnDisplay = nullptr;
    displayGone = true;
    if (window == nullptr) return 0;
    delete window->sdl;
    window->sdl = nullptr;
    window->open = false;
    if (window->displayLost != nullptr) window->displayLost(window->displayLostContext);
    return 0;
}

// Xlib's default handler of a protocol error prints it and ends the process; counted here
// instead, and served by serveSdlWindow. The arguments (Display*, XErrorEvent*) are not read.
int onProtocolError(void*, void*) {
    ++protocolErrors;
    return 0;
}

// SDL loads Xlib at run time; the handlers go into that same loaded copy (RTLD_NOLOAD finds
// it without loading another). Set again whenever the driver starts, since SDL unloads Xlib
// on quitting.
void catchDisplayErrors() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr) return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    using ErrorHandler = int (*)(void*, void*);
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    void* symbol = ::dlsym(xlib, "XSetIOErrorHandler");
    if (symbol != nullptr) reinterpret_cast<SetIoErrorHandler>(symbol)(onDisplayLost);
    symbol = ::dlsym(xlib, "XSetErrorHandler");
    if (symbol != nullptr) reinterpret_cast<SetErrorHandler>(symbol)(onProtocolError);
    ::dlclose(xlib);
}

// The video driver, started once and kept for the run: one display connection, so that a
// server that resets when its last client leaves (Xvfb without -noreset) never resets
// between two figures. False, with everything stopped, when it cannot start.
bool videoDriverRunning() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
    if (!startVideoDriverQuietly()) {
        SDL_Quit();
        return false;
    }
    catchDisplayErrors();
    return true;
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

// RETURN (either key) or Escape pressed in the window: the console's RETURN.
bool isReturnKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2 || key == SDLK_ESCAPE;
}

void handleEvent(SdlWindowState& state, const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeTheWindow(state);
        return;
    }
    if (isReturnKey(event) && state.window != nullptr) {
        state.returnPressed = true;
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

using MappedPalette = std::array<Uint32, 16>;

// A shrunk image, window row by window row, each run of equal shown pixels one rectangle.
void paintShrunk(const RasterWindow& window, const RasterPlacement& p, SDL_Surface* surface,
                 const MappedPalette& mapped) {
    for (int y = p.top; y < p.top + p.height; ++y) {
        for (int x = p.left; x < p.left + p.width;) {
            const int colour = shownPixel(window, p, x, y);
            int end = x + 1;
            while (end < p.left + p.width && shownPixel(window, p, end, y) == colour) ++end;
            if (colour != window.background) {
                const SDL_Rect run{x, y, end - x, 1};
                SDL_FillRect(surface, &run, mapped[static_cast<std::size_t>(colour)]);
            }
            x = end;
        }
    }
}

// Fills the window surface: the margins and every run of background pixels with the
// background colour, every other run of equal pixels as one enlarged rectangle.
bool paintSurface(const RasterWindow& window, SDL_Surface* surface) {
    MappedPalette mapped{};
    for (int i = 0; i < 16; ++i) {
        const RgbColour c = paletteRgb(i);
        mapped[static_cast<std::size_t>(i)] = SDL_MapRGB(surface->format, c.red, c.green, c.blue);
    }
    if (SDL_FillRect(surface, nullptr, mapped[window.background]) != 0) return false;
    const RasterPlacement p = placeRaster(surface->w, surface->h);
    if (p.shrunk) {
        paintShrunk(window, p, surface, mapped);
        return true;
    }
    for (int y = 0; y < kRasterHeight; ++y) {
        const std::uint8_t* row = &window.pixels[pixelOffset(0, y)];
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
    const HeldBrokenPipe held;
    windowOnDisplay = &window;
    if (!videoDriverRunning()) {
        windowOnDisplay = nullptr;
        return kRasterNoDisplay;
    }
    const int scale = startupScale();
    protocolErrors = 0;
    SDL_Window* sdlWindow =
        SDL_CreateWindow("KALDERVINE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kRasterWidth * scale, kRasterHeight * scale, SDL_WINDOW_RESIZABLE);
    if (sdlWindow == nullptr) {
        stopSdlVideo();  // the next attempt connects afresh
        return kRasterWindowFailed;
    }
    window.sdl = new SdlWindowState{sdlWindow, true, false};
    return 0;
}

void closeSdlWindow(RasterWindow& window) {
    if (window.sdl == nullptr) return;
    const HeldBrokenPipe held;
    closeTheWindow(*window.sdl);
    delete window.sdl;
    window.sdl = nullptr;
    SDL_PumpEvents();  // the window's last events, before the next window's
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void stopSdlVideo() {
    const HeldBrokenPipe held;
    if (!displayGone && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_Quit();
    windowOnDisplay = nullptr;
}

bool serveSdlWindow(RasterWindow& window) {
    if (window.sdl == nullptr) return false;
    const HeldBrokenPipe held;
    SDL_Event event;
    // A lost display forgets the window inside SDL_PollEvent: window.sdl is read afresh.
    while (window.sdl != nullptr && SDL_PollEvent(&event) != 0) handleEvent(*window.sdl, event);
    if (window.sdl == nullptr) return false;
    SdlWindowState& state = *window.sdl;
    if (protocolErrors != 0) {
        // The window was destroyed under us (or refused a request): it is closed, as by the
        // close button, and the figure's wait goes on on the console.
        closeTheWindow(state);
        protocolErrors = 0;
    }
    if (state.window != nullptr && (window.dirty || state.repaint)) paint(window, state);
    const bool pressed = state.returnPressed;
    state.returnPressed = false;
    return pressed;
}

bool sdlWindowShown(const RasterWindow& window) {
    return window.sdl != nullptr && window.sdl->window != nullptr;
}

std::uint32_t sdlWindowId(const RasterWindow& window) {
    return sdlWindowShown(window) ? SDL_GetWindowID(window.sdl->window) : 0;
}

}  // namespace kaldervine
