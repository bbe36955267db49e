#include "host/desktop/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace krvhost {

// The frames go to the screen through a streaming texture of the frame's size, drawn 1:1 at the top
// left by SDL's software renderer (which needs no GPU, so it runs under Xvfb too).
struct SdlWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    // The texture takes the window's own layout where the frame can be turned into it here, so
    // SDL's blit to the window is a plain copy rather than a conversion per pixel.
    Uint32 textureFormat = SDL_PIXELFORMAT_RGBA32;

    ~Handles() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }

    // A texture the frame's size, made anew only when the size changes.
    bool fitTexture(int frameWidth, int frameHeight) {
        if (texture && textureWidth == frameWidth && textureHeight == frameHeight) return true;
        if (texture) SDL_DestroyTexture(texture);
        texture =
            SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STREAMING, frameWidth, frameHeight);
        textureWidth = texture ? frameWidth : 0;
        textureHeight = texture ? frameHeight : 0;
        return texture != nullptr;
    }
};

namespace {

// The frame holds R, G, B, A bytes in memory order, which is what SDL calls RGBA32.
Uint32 textureFormatFor(Uint32 windowFormat) {
    if (windowFormat == SDL_PIXELFORMAT_ARGB8888 || windowFormat == SDL_PIXELFORMAT_RGB888)
        return SDL_PIXELFORMAT_ARGB8888;
    return SDL_PIXELFORMAT_RGBA32;
}

// Frame rows into a locked texture of the given format.
void copyRows(const g2d::FrameImage& frame, Uint32 format, uint8_t* pixels, int pitch) {
    for (int y = 0; y < frame.getHeight(); ++y) {
        const uint8_t* from = frame.row(y);
        uint8_t* to = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        if (format != SDL_PIXELFORMAT_ARGB8888) {
            std::memcpy(to, from, frame.rowBytes());
            continue;
        }
        for (int x = 0; x < frame.getWidth(); ++x, from += 4, to += 4) {
            const Uint32 argb =
                Uint32(from[3]) << 24 | Uint32(from[0]) << 16 | Uint32(from[1]) << 8 | from[2];
            std::memcpy(to, &argb, 4);
        }
    }
}

}  // namespace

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
    if (handles->window) {
        handles->renderer = SDL_CreateRenderer(handles->window, -1, SDL_RENDERER_SOFTWARE);
        handles->textureFormat = textureFormatFor(SDL_GetWindowPixelFormat(handles->window));
    }
    if (!handles->window || !handles->renderer) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        handles.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(handles)));
}

SdlWindow::SdlWindow(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

SdlWindow::~SdlWindow() {
    handles_.reset();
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
    if (frame.isEmpty() || !handles_->fitTexture(frame.getWidth(), frame.getHeight())) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(handles_->texture, nullptr, &pixels, &pitch) != 0) return;
    copyRows(frame, handles_->textureFormat, static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(handles_->texture);
    const SDL_Rect place{0, 0, frame.getWidth(), frame.getHeight()};
    SDL_RenderClear(handles_->renderer);
    SDL_RenderCopy(handles_->renderer, handles_->texture, nullptr, &place);
    SDL_RenderPresent(handles_->renderer);
}

g2d::FrameImage SdlWindow::capture() const {
    int shownWidth = 0, shownHeight = 0;
    if (SDL_GetRendererOutputSize(handles_->renderer, &shownWidth, &shownHeight) != 0) return {};
    const int width = std::min(shownWidth, handles_->width);
    const int height = std::min(shownHeight, handles_->height);
    if (width <= 0 || height <= 0) return {};
    g2d::FrameImage image(width, height);
    const SDL_Rect area{0, 0, width, height};
    std::vector<uint8_t> pixels(image.rowBytes() * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(handles_->renderer, &area, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             static_cast<int>(image.rowBytes())) != 0)
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(image.row(y), pixels.data() + static_cast<size_t>(y) * image.rowBytes(),
                    image.rowBytes());
    return image;
}

}  // namespace krvhost
