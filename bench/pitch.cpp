// The pitch: rendering a 1024 x 768 pitch (six random draws and one
// interpolation of the wear per pixel) against filling the same image with
// one colour, and drawing it again from its rendered image against a
// memcpy of as many bytes. Each is reported as a multiple of its peer,
// timed in the same run ("x_fill", "x_memcpy").

#include "bench/memcpy_reference.h"
#include "tqos/system/image_base.h"
#include "ui/pitch/pitch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int16_t WIDTH = 1024;
constexpr int16_t HEIGHT = 768;
// The pitch's image: the widget less its margins, plus its border.
constexpr int16_t IMAGE_WIDTH = WIDTH - 60 + 20;
constexpr int16_t IMAGE_HEIGHT = HEIGHT - 60 + 20;
constexpr size_t IMAGE_BYTES = size_t(IMAGE_WIDTH) * IMAGE_HEIGHT * 4;

// Seconds for one plain fill of the pitch's image, the fastest of a few
// warm batches.
double fill_seconds()
{
    static double seconds = 0;
    if (seconds > 0)
        return seconds;
    IMAGE image;
    image.allocate(IMAGE_WIDTH, IMAGE_HEIGHT);
    uint16_t stride = 0;
    uint32_t* pixels = image.region_address(RECTANGLE(IMAGE_WIDTH, IMAGE_HEIGHT), stride);
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) {
            std::fill_n(pixels, size_t(stride) * IMAGE_HEIGHT, 0xFF2F7D3Au + uint32_t(i));
            benchmark::DoNotOptimize(pixels);
            benchmark::ClobberMemory();
        }
        const double batch_seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20;
        if (seconds == 0 || batch_seconds < seconds)
            seconds = batch_seconds;
    }
    return seconds;
}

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
    const double reference = fill_seconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pitch.render_pitch(true);
        benchmark::DoNotOptimize(pitch.get_pitch_image().get_pixels());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_fill"] = seconds / double(state.iterations()) / reference;
}
BENCHMARK(BM_render_pitch)->Unit(benchmark::kMillisecond);

void BM_memcpy_pitch_image(benchmark::State& state)
{
    std::vector<uint8_t> from(IMAGE_BYTES, 1);
    std::vector<uint8_t> to(IMAGE_BYTES, 2);
    time_against_memcpy(state, IMAGE_BYTES, [&] {
        memcpy(to.data(), from.data(), IMAGE_BYTES);
        benchmark::DoNotOptimize(to.data());
    });
}
BENCHMARK(BM_memcpy_pitch_image);

// A drawing of a rendered pitch: its image copied to the screen, blended
// by its alpha (the nets are not drawn: no skin is loaded).
void BM_draw_rendered_pitch(benchmark::State& state)
{
    PITCH pitch;
    pitch.set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
    pitch.set_property(four_char_code("drwg"), TYPED_VALUE(false));
    pitch.render_pitch(true);
    IMAGE screen;
    screen.resize_and_fill(WIDTH, HEIGHT, COLOUR(0xFF000000));
    time_against_memcpy(state, IMAGE_BYTES, [&] { pitch.draw_content(screen); });
}
BENCHMARK(BM_draw_rendered_pitch);

} // namespace
