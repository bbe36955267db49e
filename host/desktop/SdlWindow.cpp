#include "host/desktop/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace krvhost {

struct SdlWindow::Handles {
    SDL_Window* window = nullptr;
    int width = 0;
    int height = 0;
};

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    auto handles = std::make_unique<Handles>();
    handles->width = width;
    handles->height = height;
    handles->window = SDL_CreateWindow("krv", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                       SDL_WINDOW_SHOWN);
    if (!handles->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(handles)));
}

SdlWindow::SdlWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(handles_->window);
    // Quitting SDL whole also closes the D-Bus connection it opens for the video subsystem.
    SDL_Quit();
}

WindowInput SdlWindow::poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return {WindowInput::Kind::Quit};
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                return {WindowInput::Kind::TouchDown, float(event.button.x), float(event.button.y)};
            case SDL_MOUSEMOTION:
                if (!mouseDown_) break;
                return {WindowInput::Kind::TouchMove, float(event.motion.x), float(event.motion.y)};
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                return {WindowInput::Kind::TouchUp, float(event.button.x), float(event.button.y)};
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
                    return {WindowInput::Kind::Back};
                break;
            default:
                break;
        }
    }
    return {};
}

void SdlWindow::present(const g2d::FrameImage& frame) {
    SDL_Surface* target = SDL_GetWindowSurface(handles_->window);
    if (!target || frame.isEmpty()) return;
    // The frame holds R, G, B, A bytes in memory order, which is what SDL calls RGBA32.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(frame.getPixels().data()), frame.getWidth(), frame.getHeight(), 32,
        static_cast<int>(frame.rowBytes()), SDL_PIXELFORMAT_RGBA32);
    if (!source) return;
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(handles_->window);
}

g2d::FrameImage SdlWindow::capture() const {
    SDL_Surface* shown = SDL_GetWindowSurface(handles_->window);
    if (!shown) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return {};
    const int width = std::min(rgba->w, handles_->width);
    const int height = std::min(rgba->h, handles_->height);
    g2d::FrameImage image(width, height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.row(y), static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    image.rowBytes());
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace krvhost
