// The Window backend without a real display: SDL's offscreen driver when the environment asks
// for it, and a non-zero result code when no display driver starts at all.
#include "platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/console.h"
#include "platform/raster.h"
#include "support/environment_guard.h"

namespace kaldervine {
namespace {

class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        environment.unset("DISPLAY");
        environment.unset("WAYLAND_DISPLAY");
        environment.unset("SDL_VIDEODRIVER");
        window.backend = RasterBackend::Window;
    }
    void TearDown() override { closeRaster(window); }

    EnvironmentGuard environment;
    RasterWindow window;
};

// Wayland's client library falls back to the socket "wayland-0" in XDG_RUNTIME_DIR: an empty
// folder of the test's own keeps a developer's desktop out of reach.
TEST_F(SdlWindow, NoDisplayGivesANonZeroResultCode) {
    const std::filesystem::path runtime = std::filesystem::temp_directory_path() /
                                          ("kaldervine-no-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    environment.set("XDG_RUNTIME_DIR", runtime.string());
    EXPECT_EQ(initRaster(window), kRasterNoDisplay);
    EXPECT_FALSE(window.open);
    EXPECT_FALSE(rasterWindowShown(window));
    EXPECT_EQ(window.sdl, nullptr);
    closeRaster(window);
    EXPECT_EQ(initRaster(window), kRasterNoDisplay) << "a second attempt fails the same way";
    std::filesystem::remove_all(runtime);
}

TEST_F(SdlWindow, NamedDriverWinsAndOpensAfreshManyTimes) {
    environment.set("SDL_VIDEODRIVER", "offscreen");
    for (int figure = 0; figure < 5; ++figure) {
        ASSERT_EQ(initRaster(window), 0) << figure;
        EXPECT_TRUE(window.open);
        EXPECT_TRUE(rasterWindowShown(window));
        drawCircle(window, 320, 240, 72);
        serveRasterEvents(&window);
        EXPECT_FALSE(window.dirty) << "served events paint the framebuffer";
        closeRaster(window);
        EXPECT_FALSE(rasterWindowShown(window));
        closeRaster(window);
    }
}

// The window manager's close button arrives as a window event, or as SDL's quit event when
// the last window goes.
TEST_F(SdlWindow, CloseButtonClosesTheWindowAtOnceAndKeepsTheFramebuffer) {
    environment.set("SDL_VIDEODRIVER", "offscreen");
    for (const bool asQuit : {false, true}) {
        ASSERT_EQ(initRaster(window), 0);
        putPixel(window, 10, 10, kYellow);
        SDL_Event event{};
        if (asQuit) {
            event.type = SDL_QUIT;
        } else {
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            event.window.windowID = sdlWindowId(window);
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        serveRasterEvents(&window);
        EXPECT_FALSE(rasterWindowShown(window)) << asQuit;
        EXPECT_EQ(getPixel(window, 10, 10), kYellow);
        putPixel(window, 11, 10, kYellow);
        serveRasterEvents(&window);
        closeRaster(window);
        closeRaster(window);
    }
}

SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// RETURN, keypad Enter and Escape are the console's RETURN, once per press; other keys and
// the repeats of a held key are not.
TEST_F(SdlWindow, ReturnAndEscapeInTheWindowAreTakenOncePerPress) {
    environment.set("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(initRaster(window), 0);
    const struct {
        SDL_Event event;
        bool taken;
    } cases[] = {
        {keyDown(SDLK_RETURN), true}, {keyDown(SDLK_KP_ENTER), true},
        {keyDown(SDLK_ESCAPE), true}, {keyDown(SDLK_a), false},
        {keyDown(SDLK_SPACE), false}, {keyDown(SDLK_RETURN, 1), false},
    };
    for (const auto& c : cases) {
        SDL_Event event = c.event;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_EQ(serveRasterEvents(&window), c.taken) << SDL_GetKeyName(c.event.key.keysym.sym);
        EXPECT_FALSE(serveRasterEvents(&window)) << "taken once";
    }
}

// The console's wait for a line with the window served: RETURN in the window ends it with an
// empty line, as RETURN typed on the console would, though nothing was typed there.
TEST_F(SdlWindow, ReturnInTheWindowEndsTheConsolesWaitForALine) {
    environment.set("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(initRaster(window), 0);
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    Console console;
    console.inputFd = input[0];
    console.outputFd = -1;
    console.terminate = [](Console&, int) { FAIL() << "the wait did not end"; };
    console.idle = serveRasterEvents;
    console.idleContext = &window;
    for (SDL_Keycode key : {SDLK_RETURN, SDLK_ESCAPE}) {
        SDL_Event event = keyDown(key);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_EQ(readLine(console), "") << SDL_GetKeyName(key);
    }
    // A line typed on the console is read as before.
    ASSERT_EQ(::write(input[1], "4\n", 2), 2);
    EXPECT_EQ(readLine(console), "4");
    ::close(input[0]);
    ::close(input[1]);
}

}  // namespace
}  // namespace kaldervine
