// The bare SDL2 window a still screen is measured against: a 540x960 window showing 60
// rectangles, drawn and presented every frame with vsync asked for (software renderer when
// there is no accelerated one), as a plain SDL program does. Runs for the given seconds and
// prints its frames per second and CPU seconds per second over the last `measure` seconds.
//
//   bench_bare_window_still [seconds] [measure]
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 12;
    const double measure = argc > 2 ? std::atof(argv[2]) : 10;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!window || !renderer) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double measureFrom = -1, cpuFrom = 0;
    long frames = 0;
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            running &= event.type != SDL_QUIT;
        const double now = (SDL_GetPerformanceCounter() - start) / frequency;
        if (measureFrom < 0 && now >= seconds - measure) {
            measureFrom = now;
            cpuFrom = CpuSeconds();
            frames = 0;
        }
        if (now >= seconds)
            break;
        SDL_SetRenderDrawColor(renderer, 19, 24, 58, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < 60; ++i) {
            SDL_SetRenderDrawColor(renderer, 200, 120 + i, 80, 255);
            const SDL_Rect rect{20 + (i % 5) * 100, 200 + (i / 5) * 60, 90, 50};
            SDL_RenderFillRect(renderer, &rect);
        }
        SDL_RenderPresent(renderer);
        ++frames;
    }
    const double wall = (SDL_GetPerformanceCounter() - start) / frequency - measureFrom;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("bare window (%s): %.1f frames/s, %.3f CPU s per s\n", info.name, frames / wall,
                (CpuSeconds() - cpuFrom) / wall);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
