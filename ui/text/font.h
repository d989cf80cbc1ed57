#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/geometry.h"
#include "tqos/system/forward.h"
#include "tqos/text/forward.h"
#include "ui/drawing/resource.h"

#include <cstdint>
#include <memory>
#include <vector>

class FOLDER;
class FILE_NAME;
struct FONT_ENGINE;

// One rendered character in one style and size.
class GLYPH {
public:
    int32_t left = 0; // bitmap's left edge from the pen, 26.6
    int32_t top = 0; // bitmap's top above the baseline, 26.6
    int32_t width = 0;
    int32_t row_length = 0;
    int32_t height = 0;
    std::unique_ptr<uint8_t[]> bitmap; // coverage 0 .. 126, or null
    int32_t advance = 0; // 16.16
    uint32_t character = 0;
    uint32_t key = 0; // style << 16 | vertical size << 8 | horizontal size
    uint32_t uses = 0;
    uint32_t stamp = 0;
};

// Told of each glyph cell before the glyph is drawn (caret placement, hit
// tests); answering true keeps the glyph from being drawn.
class GLYPH_CALLBACK {
public:
    virtual ~GLYPH_CALLBACK();
    virtual bool on_glyph(const RECTANGLE& cell) = 0;
};

// Told of every text just before it is drawn: the cell its glyphs cover
// (the ascender's height over the text's advance) and its colour. The
// tests' legibility check measures each text against the pixels it is
// about to cover.
class TEXT_OBSERVER {
public:
    virtual ~TEXT_OBSERVER();
    virtual void on_text(IMAGE_BASE& target, const RECTANGLE& cell, COLOUR colour, const STRING& text) = 0;
};
// One observer at a time; null for none.
void set_text_observer(TEXT_OBSERVER* observer);

// A TrueType font held whole in memory, with a cache of rendered glyphs.
// FreeType renders at 96 dpi; its 0..255 coverage is brought to 0..126.
class FONT {
public:
    static constexpr int32_t CACHE_LIMIT = 600;
    static constexpr int32_t CACHE_TRIM = 200;
    static constexpr COLOUR SHADOW_COLOUR = COLOUR(0x64000000);
    static constexpr COLOUR HIGHLIGHT_COLOUR = COLOUR(0x80FFFFFF);

    FONT();
    ~FONT();
    FONT(const FONT&) = delete;
    FONT& operator=(const FONT&) = delete;

    // Tries ".2kt" (every byte complemented), ".ttf", ".t2k", ".dfont",
    // "FFIL", ".otf". Plain style at 10 x 10 afterwards.
    bool load_font_file(FOLDER& folder, const FILE_NAME& name);
    // The same from bytes already read (taken as they are).
    bool load_font_bytes(std::vector<uint8_t> bytes);
    bool is_loaded() const { return loaded; }

    void set_size_and_style(uint32_t style, uint8_t horizontal_size, uint8_t vertical_size);
    uint32_t get_style() const { return style; }
    const GLYPH* get_glyph(uint32_t character);
    int32_t measure_text(const STRING& text, bool all_advances);
    int32_t get_ascent() const;
    int32_t get_line_height() const;
    void draw_text(IMAGE_BASE& target, int16_t x, int16_t y, COLOUR colour, COLOUR outline_colour,
        const STRING& text, GLYPH_CALLBACK* callback);

    // The family name of the font file the proxy names, for the index's
    // "fonts/named/" mappings.
    static bool get_family_name(const RESOURCE_PROXY& proxy, STRING& name);
    // The full name (name id 4) from a TrueType file's "name" table; every
    // offset and length is checked against the bytes.
    static bool read_family_name(const uint8_t* bytes, size_t size, STRING& name);

    // For tests: glyph records held, and how many times the engine's font
    // (and its scaler) was made.
    int32_t get_cached_glyph_count() const { return int32_t(cache.size()); }
    uint32_t get_scaler_generation() const { return scaler_generation; }

private:
    void release_engine();
    bool make_scaler();
    void render(GLYPH& glyph);
    void trim_cache();
    void draw_glyphs(IMAGE_BASE& target, int16_t x, int16_t y, COLOUR colour, const STRING& text,
        GLYPH_CALLBACK* callback);
    void draw_effects_then_glyphs(IMAGE_BASE& target, int16_t x, int16_t y, COLOUR colour, COLOUR outline_colour,
        const STRING& text, GLYPH_CALLBACK* callback);

    bool loaded = false;
    std::vector<uint8_t> file_bytes;
    FONT_ENGINE* engine = nullptr;
    uint32_t style = 0;
    uint8_t horizontal_size = 0;
    uint8_t vertical_size = 0;
    bool sizes_known = false;
    uint32_t scaler_generation = 0;
    std::vector<std::unique_ptr<GLYPH>> cache; // sorted by (character, key)
    uint32_t access_counter = 0;
};

// The font a font resource holds; null for an empty handle.
FONT* font_of(const FONT_RESOURCE& resource);
