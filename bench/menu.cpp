// Opening a pop-up menu of 1,000 items (made, measured, placed and drawn
// with the default skin) and typing ahead in it, against a memcpy of the
// 1280 x 960 back buffer. The run has a private home of its own.
#include "bench/bench_main.h"
#include "bench/bench_support.h"
#include "tqos/platform/clock.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/text/string.h"
#include "ui/controls/modal_menu.h"
#include "ui/screens/screen.h"
#include "ui/skin/skin.h"
#include "ui/toolkit_classes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <vector>

namespace {

constexpr int ITEM_COUNT = 1000;
constexpr int16_t WIDTH = 1280;
constexpr int16_t HEIGHT = 960;

// Once per run: a private home, the source tree's data and its skin, the
// toolkit's classes.
void prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    prepare_bench_skin("bench_menu", "Menu Benchmark", SOURCE_ROOT "/");
    register_toolkit_classes();
    register_widget_properties();
}

// A screen with a root and a modal layer, and the contents of the menu.
struct MENU_RIG {
    MENU_RIG()
    {
        prepare();
        set_current_screen(&screen);
        root.set_rectangle(RECTANGLE(0, 0, WIDTH, HEIGHT));
        layer = new CONTAINER;
        layer->set_id(four_char_code("modl"));
        layer->set_rectangle(root.rectangle());
        root.add_child(layer, /*initialise=*/false, -1);
        owner = new CONTAINER;
        owner->set_rectangle(RECTANGLE(10, 10, 120, 24));
        root.add_child(owner, /*initialise=*/false, 0);
        set_root_container(&root);
        root.send_init();
        for (int i = 0; i < ITEM_COUNT; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "Item %04d", i);
            contents->add_item(STRING(text), uint32_t(i + 1));
        }
        image.allocate(WIDTH, HEIGHT);
    }
    ~MENU_RIG()
    {
        layer->remove_all_children(/*kill=*/true);
        screen.delete_pending_widgets();
        set_current_screen(nullptr);
        set_root_container(nullptr);
    }
    MODAL_MENU* open()
    {
        PROPERTY_VALUE_LIST properties;
        properties.set(four_char_code("itms"), contents->as_value());
        properties.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(owner))));
        properties.set(four_char_code("tbnd"), TYPED_VALUE(owner->rectangle()));
        properties.set(four_char_code("mode"), TYPED_VALUE(uint32_t(2)));
        return MODAL_MENU::open_popup(properties);
    }
    void close(MODAL_MENU* menu)
    {
        EVENT cancel(four_char_code("mcan"), 0);
        menu->handle_event(cancel);
        screen.delete_pending_widgets();
    }

    SCREEN screen;
    CONTAINER root;
    CONTAINER* layer = nullptr;
    CONTAINER* owner = nullptr;
    MENU_ITEM_SOURCE_REF contents { new MENU_ITEM_SOURCE };
    IMAGE image;
};

void BM_menu_open_and_draw(benchmark::State& state)
{
    MENU_RIG rig;
    for (auto _ : state) {
        MODAL_MENU* menu = rig.open();
        rig.root.draw(rig.image);
        benchmark::DoNotOptimize(menu->rectangle());
        rig.close(menu);
    }
    state.counters["items"] = ITEM_COUNT;
}
BENCHMARK(BM_menu_open_and_draw)->Unit(benchmark::kMicrosecond);

// "item 0999" typed into an open menu: each letter searches from the current
// item on, through all 1,000 items for the last ones.
void BM_menu_type_ahead(benchmark::State& state)
{
    MENU_RIG rig;
    MANUAL_CLOCK clock;
    set_clock(&clock);
    MODAL_MENU* menu = rig.open();
    const char16_t typed[] = u"item 0999";
    for (auto _ : state) {
        for (const char16_t* c = typed; *c; ++c) {
            clock.advance(1);
            EVENT key(four_char_code("keyp"), four_char_code("key "), TYPED_VALUE(*c), 0);
            menu->handle_event(key);
        }
        MENU_ITEM* found = menu->get_current_item();
        if (!found || !(found->get_text() == STRING("Item 0999"))) {
            state.SkipWithError("type-ahead did not find Item 0999");
            break;
        }
        // Back to the first item, and past the one-second window so that the
        // next search starts afresh.
        EVENT home(four_char_code("keyp"), four_char_code("code"), TYPED_VALUE(int32_t(8)), 0);
        menu->handle_event(home);
        clock.advance(2000);
    }
    rig.close(menu);
    set_clock(nullptr);
    state.counters["letters"] = double(sizeof typed / sizeof typed[0] - 1);
}
BENCHMARK(BM_menu_type_ahead)->Unit(benchmark::kMicrosecond);

// The yardstick: copying the whole back buffer once.
void BM_memcpy_back_buffer(benchmark::State& state) { copy_bytes_as_peer(state, size_t(WIDTH) * HEIGHT * 4); }
BENCHMARK(BM_memcpy_back_buffer)->Unit(benchmark::kMicrosecond);

const BENCH_FIGURE figures[] = {
    { "pop-up menu of 1,000 items: open and draw", "BM_menu_open_and_draw", "memcpy of the back buffer",
        "BM_memcpy_back_buffer" },
    { "pop-up menu of 1,000 items: type 9 letters ahead", "BM_menu_type_ahead", "memcpy of the back buffer",
        "BM_memcpy_back_buffer" },
};

} // namespace

TQ_BENCH_MAIN(figures)
