// Start-up baseline: the least a program must do for the game's first frame with SDL and
// SDL_ttf (open the default fonts, make a 1080x1920 software renderer, draw two labels,
// present once, exit). `bench_bare_first_frame 540x960` makes the screen that size: the
// bare scene whose peak RSS bench/autoplay.sh compares with the game's.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

namespace {

void DrawLabel(SDL_Renderer* renderer, TTF_Font* font, const char* text, int y) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!surface)
        return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Rect dst{40, y, surface->w, surface->h};
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1080, height = 1920;
    if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width < 64 ||
                     height < 64 || width > 8192 || height > 8192)) {
        std::fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    if (TTF_Init() != 0)
        return 1;
    TTF_Font* title = TTF_OpenFont(TITLE_FONT, 96);
    TTF_Font* body = TTF_OpenFont(BODY_FONT, 40);
    if (!title || !body) {
        std::fprintf(stderr, "cannot open fonts: %s\n", TTF_GetError());
        return 1;
    }
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
    SDL_RenderClear(renderer);
    DrawLabel(renderer, title, "Number", 200);
    DrawLabel(renderer, body, "Tap to merge", 400);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    TTF_CloseFont(title);
    TTF_CloseFont(body);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
