// The pitch: rendering a 1024 x 768 pitch (six random draws and one
// interpolation of the wear per pixel) against filling the same image with
// one colour, and drawing it again from its rendered image against a
// memcpy of as many bytes.

#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/system/image_base.h"
#include "ui/pitch/pitch.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;
// The pitch's image: the widget less its margins, plus its border.
constexpr int16_t IMAGE_WIDTH = WIDTH - 60 + 20;
constexpr int16_t IMAGE_HEIGHT = HEIGHT - 60 + 20;
constexpr size_t IMAGE_BYTES = size_t(IMAGE_WIDTH) * IMAGE_HEIGHT * 4;

void BM_fill_pitch_image(benchmark::State& state)
{
    IMAGE image;
    image.allocate(IMAGE_WIDTH, IMAGE_HEIGHT);
    uint16_t stride = 0;
    uint32_t* pixels = image.region_address(RECTANGLE(IMAGE_WIDTH, IMAGE_HEIGHT), stride);
    uint32_t colour = 0xFF2F7D3A;
    for (auto _ : state) {
        std::fill_n(pixels, size_t(stride) * IMAGE_HEIGHT, colour++);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_fill_pitch_image);

void BM_render_pitch(benchmark::State& state)
{
    PITCH pitch;
    pitch.set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
    pitch.set_property(four_char_code("dtar"), TYPED_VALUE(true));
    for (auto _ : state) {
        pitch.render_pitch(/*force=*/true);
        benchmark::DoNotOptimize(pitch.get_pitch_image().get_pixels());
    }
}
BENCHMARK(BM_render_pitch)->Unit(benchmark::kMillisecond);

void BM_memcpy_pitch_image(benchmark::State& state) { copy_bytes_as_peer(state, IMAGE_BYTES); }
BENCHMARK(BM_memcpy_pitch_image);

// A drawing of a rendered pitch: its image copied to the screen, blended
// by its alpha (the nets are not drawn: no skin is loaded).
void BM_draw_rendered_pitch(benchmark::State& state)
{
    PITCH pitch;
    pitch.set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
    pitch.set_property(four_char_code("drwg"), TYPED_VALUE(false));
    pitch.render_pitch(/*force=*/true);
    IMAGE screen;
    screen.resize_and_fill(WIDTH, HEIGHT, COLOUR(0xFF000000));
    for (auto _ : state) {
        pitch.draw_content(screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_draw_rendered_pitch);

const BENCH_FIGURE figures[] = {
    { "render a 1024 x 768 pitch", "BM_render_pitch", "filling its image", "BM_fill_pitch_image" },
    { "draw a rendered pitch", "BM_draw_rendered_pitch", "memcpy of as many bytes", "BM_memcpy_pitch_image" },
};

} // namespace

TQ_BENCH_MAIN(figures)
