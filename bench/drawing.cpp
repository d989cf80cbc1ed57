// Full-screen drawing against memcpy of the same bytes: a 1024 x 768
// picture copied (draw_image COPY), blended with per-pixel alpha (draw_image
// BLEND) and tiled from a 64 x 64 pattern, each reported with its time as a
// multiple of memcpy's, measured in the same run ("x_memcpy"). Targets: a
// plain blit within 2x of memcpy, a blended blit within 4x.

#include "bench/memcpy_reference.h"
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
void run_against_memcpy(benchmark::State& state, DRAW draw)
{
    time_against_memcpy(state, PICTURE_BYTES, draw);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PICTURE_BYTES));
}

void BM_memcpy(benchmark::State& state)
{
    std::vector<uint8_t> from(PICTURE_BYTES, 1);
    std::vector<uint8_t> to(PICTURE_BYTES, 2);
    run_against_memcpy(state, [&] {
        memcpy(to.data(), from.data(), PICTURE_BYTES);
        benchmark::DoNotOptimize(to.data());
    });
}
BENCHMARK(BM_memcpy);

// A full-screen picture of random pixels drawn over a black one.
void blit(benchmark::State& state, uint32_t mode, uint8_t alpha)
{
    IMAGE source;
    fill_pattern(source, WIDTH, HEIGHT);
    IMAGE target;
    target.resize_and_fill(WIDTH, HEIGHT, COLOUR(0xFF000000));
    run_against_memcpy(state, [&] { target.draw_image(0, 0, &source, mode, alpha); });
}

// A 64 x 64 pattern of random pixels tiled over a black full-screen
// picture.
void tile(benchmark::State& state, uint32_t mode)
{
    IMAGE pattern;
    fill_pattern(pattern, 64, 64);
    IMAGE target;
    target.resize_and_fill(WIDTH, HEIGHT, COLOUR(0xFF000000));
    run_against_memcpy(state, [&] { target.tile(RECTANGLE(WIDTH, HEIGHT), pattern, mode); });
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
    run_against_memcpy(
        state, [&] { target.fill_rectangle_alpha(RECTANGLE(WIDTH, HEIGHT), COLOUR(0xFF336699), 100); });
}
BENCHMARK(BM_fill_blend);

} // namespace
