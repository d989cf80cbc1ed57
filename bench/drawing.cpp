// Full-screen drawing against memcpy of the same bytes: a 1024 x 768
// picture copied (draw_image COPY), blended with per-pixel alpha (draw_image
// BLEND) and tiled from a 64 x 64 pattern. Targets: a plain blit within 2x
// of memcpy, a blended blit within 4x.

#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/system/image_base.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;

void fill_pattern(IMAGE& image, int16_t width, int16_t height)
{
    image.allocate(width, height);
    uint16_t stride = 0;
    uint32_t* row = image.region_address(RECTANGLE(width, height), stride);
    uint32_t seed = 12345;
    for (int16_t y = 0; y < height; ++y, row += stride)
        for (int16_t x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = seed; // every alpha from 0 to 255
        }
}

constexpr size_t PICTURE_BYTES = size_t(WIDTH) * HEIGHT * 4;

template <typename DRAW>
void run_drawing(benchmark::State& state, DRAW draw)
{
    for (auto _ : state) {
        draw();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PICTURE_BYTES));
}

void BM_memcpy(benchmark::State& state) { copy_bytes_as_peer(state, PICTURE_BYTES); }
BENCHMARK(BM_memcpy);

// A full-screen picture of random pixels drawn over a black one.
void blit(benchmark::State& state, uint32_t mode, uint8_t alpha)
{
    IMAGE source;
    fill_pattern(source, WIDTH, HEIGHT);
    IMAGE target;
    target.resize_and_fill(WIDTH, HEIGHT, COLOUR(0xFF000000));
    run_drawing(state, [&] { target.draw_image(0, 0, &source, mode, alpha); });
}

// A 64 x 64 pattern of random pixels tiled over a black full-screen
// picture.
void tile(benchmark::State& state, uint32_t mode)
{
    IMAGE pattern;
    fill_pattern(pattern, 64, 64);
    IMAGE target;
    target.resize_and_fill(WIDTH, HEIGHT, COLOUR(0xFF000000));
    run_drawing(state, [&] { target.tile(RECTANGLE(WIDTH, HEIGHT), pattern, mode); });
}

void BM_blit_copy(benchmark::State& state)
{
    blit(state, IMAGE_BASE::COPY, 255);
}
BENCHMARK(BM_blit_copy);

void BM_blit_blend(benchmark::State& state)
{
    blit(state, IMAGE_BASE::BLEND, 255);
}
BENCHMARK(BM_blit_blend);

void BM_blit_blend_scaled(benchmark::State& state)
{
    blit(state, IMAGE_BASE::BLEND, 128);
}
BENCHMARK(BM_blit_blend_scaled);

void BM_tile_copy(benchmark::State& state)
{
    tile(state, IMAGE_BASE::COPY);
}
BENCHMARK(BM_tile_copy);

void BM_tile_blend(benchmark::State& state)
{
    tile(state, IMAGE_BASE::BLEND);
}
BENCHMARK(BM_tile_blend);

void BM_fill_blend(benchmark::State& state)
{
    IMAGE target;
    target.resize_and_fill(WIDTH, HEIGHT, COLOUR(0xFF000000));
    run_drawing(
        state, [&] { target.fill_rectangle_alpha(RECTANGLE(WIDTH, HEIGHT), COLOUR(0xFF336699), 100); });
}
BENCHMARK(BM_fill_blend);

const BENCH_FIGURE figures[] = {
    { "draw a 1024 x 768 picture", "BM_blit_copy", "memcpy of as many bytes", "BM_memcpy" },
    { "blend a 1024 x 768 picture", "BM_blit_blend", "memcpy of as many bytes", "BM_memcpy" },
    { "blend a 1024 x 768 picture at half strength", "BM_blit_blend_scaled", "memcpy of as many bytes", "BM_memcpy" },
    { "tile a 64 x 64 pattern over 1024 x 768", "BM_tile_copy", "memcpy of as many bytes", "BM_memcpy" },
    { "tile and blend a 64 x 64 pattern over 1024 x 768", "BM_tile_blend", "memcpy of as many bytes", "BM_memcpy" },
    { "blend a colour over 1024 x 768", "BM_fill_blend", "memcpy of as many bytes", "BM_memcpy" },
};

} // namespace

TQ_BENCH_MAIN(figures)
