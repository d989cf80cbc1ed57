#pragma once
#include "tqos/properties/symbol.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"
#include "ui/skin/forward.h"

#include <cstdint>
#include <memory>

// The skin in use: the folder the pictures, descriptions and fonts come
// from, and the skin-wide values widgets read directly (timings, the text
// groups' fonts, styles and sizes, three shared box appearances, the
// default date format). A skin names its parent in 'prnt'; the skin named
// first overrides its parents, and every skin overrides "settings/settings".
class SKIN {
public:
    static constexpr const char* DEFAULT_SKIN = "metallic2006";
    static constexpr uint32_t LARGE_SIZE_FLAG = 0x100;
    static constexpr uint32_t SMALL_SIZE_FLAG = 0x200;

    SKIN();
    ~SKIN();
    SKIN(const SKIN&) = delete;
    SKIN& operator=(const SKIN&) = delete;

    // Every field whose code the list holds; then the three appearances are
    // built again.
    void set_properties(const PROPERTY_VALUE_LIST& list);

    uint8_t get_text_size(uint32_t flags) const { return pick_size(text_sizes, flags); }
    uint8_t get_control_size(uint32_t flags) const { return pick_size(control_sizes, flags); }
    uint8_t get_menu_size(uint32_t flags) const { return pick_size(menu_sizes, flags); }
    uint8_t get_title_size(uint32_t flags) const { return pick_size(title_sizes, flags); }
    // Size classes 1 to 7; any other class is class 3.
    uint8_t get_size_for_class(int32_t size_class) const;
    uint8_t get_html_size() const { return get_size_for_class(3); }

    APPEARANCE* get_default_appearance() const { return default_appearance.get(); }
    APPEARANCE* get_dialog_appearance() const { return dialog_appearance.get(); }
    APPEARANCE* get_hint_appearance() const { return hint_appearance.get(); }

    const STRING& get_name() const { return name; }
    void set_name(const STRING& new_name) { name = new_name; }
    // Whether the last load found the skin it was asked for (its
    // description file). A load that did not kept nothing but the name
    // asked for: no cache, no setting, no settings given to the skin.
    bool is_loaded() const { return loaded; }
    void set_loaded(bool new_loaded) { loaded = new_loaded; }
    void set_date_format(const STRING& format) { date_format = format; }

    STRING name;
    uint16_t default_control_height = 0;
    uint16_t default_control_width = 0;
    uint32_t double_click_time = 0;
    uint32_t hover_time = 0;
    uint32_t screen_repeat_delay = 0;
    uint32_t screen_repeat_interval = 0;
    uint32_t caret_period = 0;
    uint32_t button_repeat_delay = 0;
    uint32_t button_repeat_interval = 0;
    uint32_t menu_timer_period = 0;
    double background_opacity = 0;
    bool use_picture = false;
    SYMBOL text_font;
    uint32_t text_style = 0;
    uint8_t text_sizes[3] = {}; // small, normal, large
    SYMBOL control_font;
    uint32_t control_style = 0;
    uint8_t control_sizes[3] = {};
    SYMBOL menu_font;
    uint32_t menu_style = 0;
    uint8_t menu_sizes[3] = {};
    double menu_opacity = 0;
    SYMBOL title_font;
    uint32_t title_style = 0;
    uint8_t title_sizes[3] = {};
    uint32_t disabled_style = 0;
    SYMBOL hint_font;
    uint32_t hint_style = 0;
    uint8_t hint_size = 0;
    SYMBOL html_font;
    uint32_t html_style = 0;
    uint8_t html_sizes[7] = {};
    STRING date_format;

private:
    bool loaded = false;
    static uint8_t pick_size(const uint8_t sizes[3], uint32_t flags);

    std::unique_ptr<APPEARANCE> default_appearance;
    std::unique_ptr<APPEARANCE> dialog_appearance;
    std::unique_ptr<APPEARANCE> hint_appearance;
};

SKIN& get_skin();
// Destroys the skin (and its appearances) at the end of the run.
void destroy_skin();

// The skin the setting "skin" names, else the default skin.
void load_skin_from_settings(bool reload);
void load_skin(const STRING& name, bool reload);
// The folders of "skins" in the data folder.
int32_t count_skins();
bool list_skins(int32_t index, STRING& folder_name, STRING& display_name, STRING& author, STRING& description,
    STRING& version);

// Why a skin did not load, for the error that ends the start: the skin's
// name and the folders it was looked for in.
STRING describe_skin_load_failure(const STRING& name);
// The data folder check of the standard folders (set_data_folder_check):
// the data folder holds the default skin, which every choice of skin falls
// back to; else false and what is missing.
bool data_folder_holds_default_skin(const FOLDER& data, STRING& missing);

// The compiled skin cache: one file per skin and language in the skin cache
// folder, holding what the last walk over the skin's folders made and what
// it was made from (INDEX_SOURCES). A file of another program version, one
// made from other files (changed, added or gone), a truncated file or a
// foreign one is never used: it is removed, with a line in the log, and the
// load makes it again. A file named "clear" in the cache folder empties it.
bool read_skin_cache(const STRING& name, const STRING& language, PROPERTY_VALUE_LIST& settings);
// Written from the sources the last walk over the skin's folders noted.
bool write_skin_cache(const STRING& name, const STRING& language, const PROPERTY_VALUE_LIST& settings);
// The language folder name of the cache: the current language's entry name
// in lower case, "none" without one.
STRING skin_language_folder_name();
