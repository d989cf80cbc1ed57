/*
 * Loads fonts, renders glyphs through FreeType into coverage bitmaps, and measures and draws text
 * with them. Loading keeps the file bytes, opens a face over them and sets a first size;
 * set_size_and_style then decides what get_glyph renders, and both measuring and drawing take
 * their glyphs from its cache. Style and sizes are shared state and part of the cache key, so the
 * drawing effects switch the style for a pass and put it back. Positions are 16.16 or 26.6 fixed
 * point, and coverage runs from 0 to 126. Family names take a separate path that reads the name
 * table without opening a face.
 */
#include "ui/text/font.h"

#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/text/string.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

// [SECTION] The font engine
//
// FreeType renders the glyphs: the library is the engine's memory handler,
// the face over the file bytes is the font class with its input stream, and
// the face's size and transform are the scaler.

struct FONT_ENGINE {
    FT_Library library = nullptr;
    // Reads from the font's file_bytes for as long as it is open, so those bytes must not change
    // or go before the face is closed.
    FT_Face face = nullptr;
    // Algorithmic emboldening in 16.16 (1.25 or 1.5), 0 for none.
    int32_t embolden = 0;
};

GLYPH_CALLBACK::~GLYPH_CALLBACK() = default;

TEXT_OBSERVER::~TEXT_OBSERVER() = default;

// Shared by all fonts, with null for none. The setter stores the bare pointer, so the observer
// must be reset before it is destroyed.
static TEXT_OBSERVER* text_observer = nullptr;

void set_text_observer(TEXT_OBSERVER* observer)
{
    text_observer = observer;
}

FONT::FONT() = default;

FONT::~FONT()
{
    release_engine();
}

// Copes with a half-built engine, since each handle is tested, and with repeated calls, since the
// pointer ends up null. The face goes first: closing the library also frees its faces, and the
// face pointer would then be stale.
void FONT::release_engine()
{
    if (!engine)
        return;
    if (engine->face)
        FT_Done_Face(engine->face);
    if (engine->library)
        FT_Done_FreeType(engine->library);
    delete engine;
    engine = nullptr;
}

// Tried in this order; the first one that opens decides.
static const char* const FONT_EXTENSIONS[] = { ".2kt", ".ttf", ".t2k", ".dfont", "FFIL", ".otf" };

// The difference matters to the callers: MISSING lets them try the next extension, FAILED ends the
// search.
enum class FILE_READ { MISSING, FAILED, READ };

// Fills the buffer only on the way to READ; an empty file counts as FAILED, not as MISSING.
static FILE_READ read_whole_file(FOLDER& folder, const FILE_NAME& name, const char* extension, std::vector<uint8_t>& out)
{
    FILE_STREAM stream;
    if (!stream.open_raw(folder, name, SYMBOL(extension), /*native_order=*/true, FILE_MODE::READ))
        return FILE_READ::MISSING;
    // One read takes the whole file: a larger one is no font.
    const int64_t size = stream.get_size();
    if (size <= 0 || size > INT32_MAX)
        return FILE_READ::FAILED;
    out.resize(size_t(size));
    const bool read = stream.read(out.data(), int32_t(size));
    stream.close();
    return read ? FILE_READ::READ : FILE_READ::FAILED;
}

// The old font is dropped before the search, so a failed load leaves the object without a font
// rather than with the previous one.
bool FONT::load_font_file(FOLDER& folder, const FILE_NAME& name)
{
    release_engine();
    cache.clear();
    loaded = false;
    for (const char* extension : FONT_EXTENSIONS) {
        std::vector<uint8_t> bytes;
        const FILE_READ read = read_whole_file(folder, name, extension, bytes);
        if (read == FILE_READ::MISSING)
            continue;
        // A file that opens but cannot be read leaves the font unloaded.
        if (read == FILE_READ::FAILED)
            return false;
        // The complemented form keeps a font from being installed by
        // copying it out of the skin.
        if (std::string_view(extension) == ".2kt")
            for (uint8_t& byte : bytes)
                byte = uint8_t(255 - byte);
        return load_font_bytes(std::move(bytes));
    }
    return false;
}

bool FONT::load_font_bytes(std::vector<uint8_t> bytes)
{
    // Must come before the bytes are replaced, because the old face still reads from them.
    release_engine();
    // The cache key holds style and sizes but not the font, so glyphs of the old file would be
    // found for the new one.
    cache.clear();
    loaded = false;
    file_bytes = std::move(bytes);
    engine = new FONT_ENGINE;
    if (FT_Init_FreeType(&engine->library) != 0) {
        release_engine();
        return false;
    }
    // make_scaler reads the style to choose the emboldening, so the new font starts plain.
    style = 0;
    sizes_known = false;
    if (!make_scaler()) {
        release_engine();
        file_bytes.clear();
        return false;
    }
    // Set before the next call, which returns at once while the font is not loaded. That call
    // gives the new face its first size, 10 by 10; the metrics depend on it.
    loaded = true;
    set_size_and_style(0, 10, 10);
    return true;
}

// Opens a new face over file_bytes in place of any old one. It needs an engine with a library and
// takes the weight from the current style. On failure the face stays null, and the callers release
// the engine.
bool FONT::make_scaler()
{
    if (engine->face) {
        FT_Done_Face(engine->face);
        engine->face = nullptr;
    }
    if (FT_New_Memory_Face(engine->library, file_bytes.data(), FT_Long(file_bytes.size()), 0, &engine->face) != 0) {
        engine->face = nullptr;
        return false;
    }
    // BOLD wins when both bits are set.
    engine->embolden = (style & FONT_STYLE::BOLD) ? 0x18000 : (style & FONT_STYLE::SEMI_BOLD) ? 0x14000 : 0;
    ++scaler_generation;
    // A new face has no size or shear yet, so the next sizing must not be skipped as unchanged.
    sizes_known = false;
    return true;
}

// Applies only what differs: a change of weight opens a new face, a change of slant or size only
// resets size and shear. Drawing switches styles back and forth for its effects, so most of this
// must be cheap when nothing relevant changed. Losing the face leaves the font unloaded.
void FONT::set_size_and_style(uint32_t new_style, uint8_t x, uint8_t y)
{
    if (!loaded)
        return;
    // The exclusive or leaves the bits that differ, masked to the two weights.
    const bool bold_changed = ((new_style ^ style) & (FONT_STYLE::SEMI_BOLD | FONT_STYLE::BOLD)) != 0;
    if (!engine->face || bold_changed) {
        // Stored before make_scaler, which reads the weight from it.
        style = new_style;
        if (!make_scaler()) {
            release_engine();
            loaded = false;
            return;
        }
    }
    const bool italic_changed = ((new_style ^ style) & (FONT_STYLE::SEMI_ITALIC | FONT_STYLE::ITALIC)) != 0;
    if (!sizes_known || italic_changed || x != horizontal_size || y != vertical_size) {
        // The shear is the sine of the angle, about 0.26 for SEMI_ITALIC and 0.5 for ITALIC;
        // SEMI_ITALIC wins when both are set. Sizes of 0 are raised to 1 for FreeType.
        const double skew = (new_style & FONT_STYLE::SEMI_ITALIC) ? std::sin(15.0 * M_PI / 180.0)
            : (new_style & FONT_STYLE::ITALIC)                      ? std::sin(30.0 * M_PI / 180.0)
                                                                         : 0.0;
        // The scaler's matrix is (x << 16, skew x x, 0, y << 16) at 96 dpi;
        // FreeType takes the sizes apart and a shear relative to the
        // vertical size.
        FT_Set_Char_Size(engine->face, FT_F26Dot6(std::max<int32_t>(x, 1)) << 6, FT_F26Dot6(std::max<int32_t>(y, 1)) << 6,
            96, 96);
        // The shear is scaled by the horizontal size and then divided by the vertical one. ITALIC
        // at 10 by 10 gives about 0x8000, half a pixel to the right per pixel of height; at 20 by
        // 10 it is twice that.
        const int32_t t01 = int32_t(skew * x * 65536.0);
        FT_Matrix matrix;
        matrix.xx = 0x10000;
        matrix.xy = y ? FT_Fixed(t01 / std::max<int32_t>(y, 1)) : 0;
        matrix.yx = 0;
        matrix.yy = 0x10000;
        FT_Set_Transform(engine->face, &matrix, nullptr);
        sizes_known = true;
    }
    // Stored last, because the comparisons above need the old values.
    style = new_style;
    horizontal_size = x;
    vertical_size = y;
}

// [SECTION] The glyph cache

static bool glyph_before(const std::unique_ptr<GLYPH>& glyph, uint32_t character, uint32_t key)
{
    // Sorted by character first and by key second. The cache must keep this order, since get_glyph
    // searches it by halving.
    if (glyph->character != character)
        return glyph->character < character;
    return glyph->key < key;
}

// Drops the CACHE_TRIM glyphs with the lowest score and then restores the lookup order. The cache
// must hold at least that many, or the new size would wrap. Pointers to the dropped glyphs become
// invalid.
void FONT::trim_cache()
{
    std::stable_sort(cache.begin(), cache.end(), [](const std::unique_ptr<GLYPH>& a, const std::unique_ptr<GLYPH>& b) {
        // Highest score first, where one use weighs as much as two stamps: 3 uses at stamp 100
        // score 106 and stay ahead of 1 use at stamp 103, which scores 105. The sum is taken in 64
        // bits so that it cannot wrap.
        return uint64_t(a->uses) * 2 + a->stamp > uint64_t(b->uses) * 2 + b->stamp;
    });
    cache.resize(cache.size() - size_t(CACHE_TRIM));
    std::sort(cache.begin(), cache.end(), [](const std::unique_ptr<GLYPH>& a, const std::unique_ptr<GLYPH>& b) {
        return glyph_before(a, b->character, b->key);
    });
}

// Returns the glyph for the current style and sizes, rendering it on a miss. The cache owns the
// result, which lasts until a later call trims it or another font is loaded; inserting others
// moves only the owning pointers, not the glyph. Null means that no font is loaded. A character
// that fails to render is cached as well, without a bitmap, and is not tried again while it stays
// there.
const GLYPH* FONT::get_glyph(uint32_t character)
{
    if (!loaded)
        return nullptr;
    // The low 16 style bits, then the vertical and the horizontal size, 8 bits apiece: style 0 at
    // 10 by 10 gives 0x0A0A.
    const uint32_t key = (style & 0xFFFF) << 16 | uint32_t(vertical_size) << 8 | horizontal_size;
    // The searched value 0 is a placeholder; the comparison uses the captured character and key.
    auto place = std::lower_bound(cache.begin(), cache.end(), 0, [&](const std::unique_ptr<GLYPH>& glyph, int) {
        return glyph_before(glyph, character, key);
    });
    // The search gives the first glyph not before the wanted one, which may be a different glyph,
    // so both parts are compared.
    if (place != cache.end() && (*place)->character == character && (*place)->key == key) {
        GLYPH& hit = **place;
        ++hit.uses;
        hit.stamp = access_counter++;
        return &hit;
    }
    // Trimming before the new record goes in keeps it from being chosen:
    // the lookup must never hand back a record it has just deleted.
    if (int32_t(cache.size()) >= CACHE_LIMIT) {
        trim_cache();
        // Trimming has sorted and shortened the vector, so the earlier position no longer holds.
        place = std::lower_bound(cache.begin(), cache.end(), 0, [&](const std::unique_ptr<GLYPH>& glyph, int) {
            return glyph_before(glyph, character, key);
        });
    }
    auto glyph = std::make_unique<GLYPH>();
    glyph->character = character;
    glyph->key = key;
    glyph->uses = 1;
    glyph->stamp = ++access_counter;
    render(*glyph);
    // Taken before the move, which leaves the owning pointer empty.
    GLYPH* made = glyph.get();
    cache.insert(place, std::move(glyph));
    return made;
}

// Fills in the metrics and the bitmap for the current style. Each early return leaves the glyph
// without a bitmap, which draw_glyphs tests before it blends.
void FONT::render(GLYPH& glyph)
{
    FT_Face face = engine->face;
    // Windows-1252 puts the euro sign at 128; the text keeps 128.
    const FT_ULong code = glyph.character == 128 ? 8364 : glyph.character;
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
    // The emboldening in 26.6 pixels. At 1.5 and 12 pixels per em it is 0x8000 * 12 * 64 / 6 >> 16
    // = 64, one pixel; at 1.25 it is 32, half a pixel. It stays 0 for fonts that supply bitmaps,
    // which have no outline to widen.
    FT_Pos extra = 0;
    if (engine->embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // A stroke widened by a twelfth of the em at 1.5, half that at 1.25.
        extra = FT_Pos((int64_t(engine->embolden - 0x10000) * face->size->metrics.y_ppem * 64 / 6) >> 16);
        FT_Outline_Embolden(&slot->outline, extra);
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return;
    // The metrics come before the test for an empty picture, so that a space still moves the pen.
    // Left and top are whole pixels turned into 26.6.
    glyph.left = slot->bitmap_left * 64;
    glyph.top = slot->bitmap_top * 64;
    // FreeType gives the linear advance in 16.16, so the 26.6 widening is shifted by 10 to match:
    // 64 becomes 0x10000, one pixel.
    glyph.advance = int32_t(slot->linearHoriAdvance) + int32_t(extra << 10);
    const FT_Bitmap& bitmap = slot->bitmap;
    const int32_t width = int32_t(bitmap.width);
    const int32_t height = int32_t(bitmap.rows);
    if (width <= 0 || height <= 0 || !bitmap.buffer)
        return;
    // Coverage on the 0..126 scale of the blends.
    std::unique_ptr<uint8_t[]> sharp(new uint8_t[size_t(width) * size_t(height)]);
    for (int32_t row = 0; row < height; ++row) {
        // Rows are stepped by the pitch, in bytes, which can differ from the width.
        const uint8_t* source = bitmap.buffer + int64_t(row) * bitmap.pitch;
        for (int32_t column = 0; column < width; ++column) {
            uint32_t value = source[column];
            // One-bit pictures pack eight pixels to a byte, leftmost in the highest bit: column 10
            // is bit 5 of byte 1.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                value = (source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0;
            // Maps 0..255 to 0..126 with rounding: 255 gives 126, the full coverage of mix_pixel,
            // and 128 gives 63.
            sharp[size_t(row) * size_t(width) + size_t(column)] = uint8_t((value * 126 + 127) / 255);
        }
    }
    if (!(style & FONT_STYLE::BLURRED)) {
        glyph.width = width;
        glyph.height = height;
        glyph.row_length = width;
        glyph.bitmap = std::move(sharp);
        return;
    }
    // Each output pixel is the mean of the 5 x 5 source block around the
    // source pixel two left and two up: the picture grows by 4 each way.
    const int32_t out_width = width + 4;
    const int32_t out_height = height + 4;
    std::unique_ptr<uint8_t[]> blurred(new uint8_t[size_t(out_width) * size_t(out_height)]);
    for (int32_t j = 0; j < out_height; ++j) {
        for (int32_t i = 0; i < out_width; ++i) {
            uint32_t sum = 0;
            for (int32_t dy = -2; dy <= 2; ++dy) {
                const int32_t sy = j - 2 + dy;
                // Rows and columns outside the source add nothing, yet the sum is still divided by
                // 25, so the edges fade out. A lone pixel of 126 becomes a 5 by 5 patch of 5.
                if (sy < 0 || sy >= height)
                    continue;
                for (int32_t dx = -2; dx <= 2; ++dx) {
                    const int32_t sx = i - 2 + dx;
                    if (sx >= 0 && sx < width)
                        sum += sharp[size_t(sy) * size_t(width) + size_t(sx)];
                }
            }
            blurred[size_t(j) * size_t(out_width) + size_t(i)] = uint8_t(sum / 25);
        }
    }
    // Left and top keep the values of the sharp glyph although the picture has grown by 4, so its
    // centre lies two pixels to the right and two down.
    glyph.width = out_width;
    glyph.height = out_height;
    glyph.row_length = out_width;
    glyph.bitmap = std::move(blurred);
}

// [SECTION] Measuring

static int32_t ascender_16_16(const FONT_ENGINE* engine)
{
    // From 26.6 to 16.16: 13 pixels are 832, and 832 << 10 is 13 << 16.
    return int32_t(engine->face->size->metrics.ascender) << 10;
}

static int32_t descender_16_16(const FONT_ENGINE* engine)
{
    return int32_t(engine->face->size->metrics.descender) << 10;
}

int32_t FONT::get_ascent() const
{
    if (!loaded)
        return 0;
    // Adding 0x8000, one half, rounds to the nearest pixel.
    return (ascender_16_16(engine) + 0x8000) >> 16;
}

int32_t FONT::get_line_height() const
{
    if (!loaded)
        return 0;
    // FreeType counts the descender negative below the baseline, so subtracting it adds the depth:
    // 13 - (-3) = 16. No extra gap between lines is included.
    return (ascender_16_16(engine) - descender_16_16(engine) + 0x8000) >> 16;
}

// Gives the width in pixels at the current style and sizes, and may render glyphs to learn it.
// With all_advances false, the last character counts up to the right edge of its picture instead
// of by its advance.
int32_t FONT::measure_text(const STRING& text, bool all_advances)
{
    if (!loaded)
        return 0;
    // 64 bits, since a 16.16 sum in 32 bits would overflow at 32768 pixels.
    int64_t sum = 0;
    const int32_t length = text.get_length();
    for (int32_t i = 0; i < length; ++i) {
        const char16_t character = text.char_at(i);
        // A zero character ends the text and other control characters take no room; draw_glyphs
        // follows the same rules, so the two agree.
        if (character == 0)
            break;
        if (character < 32)
            continue;
        const GLYPH* glyph = get_glyph(character);
        if (!glyph)
            continue;
        // Left and width are brought to 26.6 and then to 16.16: a left of 64 and a width of 10
        // make 704 << 10, which is 11 pixels.
        if (i == length - 1 && !all_advances)
            sum += int64_t(glyph->left + glyph->width * 64) << 10;
        else
            sum += glyph->advance;
    }
    return int32_t((sum + 0x8000) >> 16);
}

// [SECTION] Drawing

static uint8_t lightened_channel(uint32_t value)
{
    // 1.4 times as bright, held at 255 so that it still fits a byte: 100 gives 140, and 200 would
    // give 280.
    return uint8_t(std::min<uint32_t>(value * 14 / 10, 255));
}

static uint32_t mix_pixel(uint32_t pixel, uint32_t towards, uint32_t coverage)
{
    // Full coverage replaces the colour and keeps the pixel's own alpha. It also keeps 126 -
    // coverage below from wrapping round in unsigned arithmetic.
    if (coverage >= 126)
        return (pixel & 0xFF000000) | (towards & 0x00FFFFFF);
    uint32_t result = pixel & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t p = (pixel >> shift) & 0xFF;
        const uint32_t c = (towards >> shift) & 0xFF;
        // A weighted mean per channel: black towards 255 at coverage 63 gives 255 * 63 / 126 =
        // 127.
        result |= ((p * (126 - coverage) + c * coverage) / 126) << shift;
    }
    return result;
}

static uint32_t brightened(uint32_t pixel)
{
    return (pixel & 0xFF000000) | uint32_t(lightened_channel((pixel >> 16) & 0xFF)) << 16
        | uint32_t(lightened_channel((pixel >> 8) & 0xFF)) << 8 | lightened_channel(pixel & 0xFF);
}

static uint32_t darkened(uint32_t pixel)
{
    // Takes the colour channels to 0.6 of their value, 200 to 120, and keeps the alpha; no limit
    // is needed, as they can only fall.
    return (pixel & 0xFF000000) | (((pixel >> 16) & 0xFF) * 6 / 10) << 16 | (((pixel >> 8) & 0xFF) * 6 / 10) << 8
        | ((pixel & 0xFF) * 6 / 10);
}

// Blends one glyph with its top left corner at (x, y). The glyph must have a bitmap, which the
// caller checks. With chiseled set the colour plays no part: the pixels already there are
// lightened and shaded.
static void blend_glyph(IMAGE_BASE& target, const GLYPH& glyph, int32_t x, int32_t y, COLOUR colour, bool chiseled)
{
    RECTANGLE area(int16_t(x), int16_t(y), int16_t(glyph.width), int16_t(glyph.height));
    int16_t skip_x = 0;
    int16_t skip_y = 0;
    uint16_t visible_width = 0;
    uint16_t visible_height = 0;
    // Clipping gives the visible size and how many columns and rows were cut off at the left and
    // top; the coverage is read from that offset on.
    if (!target.clip_blit(area, skip_x, skip_y, visible_width, visible_height))
        return;
    uint16_t stride = 0;
    uint32_t* row = target.region_address(area, stride);
    if (!row)
        return;
    const uint32_t opacity = colour.get_alpha();
    const uint32_t colour_word = colour.get_word();
    for (int32_t j = 0; j < visible_height; ++j, row += stride) {
        const uint8_t* coverage_row = glyph.bitmap.get() + size_t(j + skip_y) * size_t(glyph.row_length) + size_t(skip_x);
        for (int32_t i = 0; i < visible_width; ++i) {
            uint32_t coverage = coverage_row[i];
            if (coverage == 0)
                continue;
            if (chiseled) {
                row[i] = mix_pixel(row[i], brightened(row[i]), coverage);
                // The carved edge: the pixel up and left is shaded, but not
                // outside the glyph's own first row and column.
                if (i + skip_x > 0 && j + skip_y > 0 && i > 0 && j > 0) {
                    // The pixel one row up and one to the left. The tests on i and j keep it
                    // inside the visible area; the signed cast lets the index go negative.
                    uint32_t& shaded = row[i - 1 - int32_t(stride)];
                    shaded = mix_pixel(shaded, darkened(shaded), coverage);
                }
                continue;
            }
            // Scales the coverage by the colour's alpha: 126 at alpha 128 becomes 63. Full alpha
            // is left out because dividing by 256 would lower it slightly.
            if (opacity < 255)
                coverage = coverage * opacity / 256;
            if (coverage == 0)
                continue;
            row[i] = mix_pixel(row[i], colour_word, coverage);
        }
    }
    target.end_write();
}

// Draws one pass of the text in the current style. It uses the engine without checking, so the
// font must be loaded. The callback hears of each glyph cell before it is drawn and suppresses the
// glyph by returning true.
void FONT::draw_glyphs(IMAGE_BASE& target, int16_t x, int16_t y, COLOUR colour, const STRING& text,
    GLYPH_CALLBACK* callback)
{
    const int32_t ascender = ascender_16_16(engine);
    const int32_t descender = descender_16_16(engine);
    int64_t pen = int64_t(x) << 16;
    // With y 100, ascender 13 and descender -3 the baseline is row 110, and the cell below runs
    // from 97 to 113: 13 rows above the baseline and 3 beneath it.
    const int32_t baseline = y + ((ascender + descender + 0x8000) >> 16);
    const int32_t cell_top = y + (descender >> 16);
    const int32_t cell_bottom = y + ((ascender + 0xFFFF) >> 16);
    const RECTANGLE& clip = target.get_clip_rectangle();
    const int64_t clip_right = int64_t(clip.wide_right()) << 16;
    const bool chiseled = (style & FONT_STYLE::CHISELED) != 0;
    const GLYPH* glyph = nullptr;
    char16_t previous = 0;
    const int32_t length = text.get_length();
    for (int32_t i = 0; i < length; ++i) {
        const char16_t character = text.char_at(i);
        if (character == 0)
            break;
        if (character < 32)
            continue;
        // A repeated character reuses the glyph at hand and skips the search.
        if (!glyph || character != previous)
            glyph = get_glyph(character);
        previous = character;
        if (!glyph)
            continue;
        bool drawn = true;
        if (callback) {
            const int32_t left = int32_t(pen >> 16);
            const int32_t right = int32_t((pen + glyph->advance) >> 16);
            const RECTANGLE cell(int16_t(left), int16_t(cell_top), int16_t(std::max(right - left, 0)),
                int16_t(std::max(cell_bottom - cell_top, 0)));
            drawn = !callback->on_glyph(cell);
        }
        if (drawn && glyph->bitmap) {
            // Adding 32 before the shift rounds 26.6 to the nearest pixel. The top is measured
            // upwards from the baseline, so it is subtracted: a top of 640 puts the first row ten
            // above the baseline.
            const int32_t column = int32_t(pen >> 16) + ((glyph->left + 32) >> 6);
            const int32_t row = baseline + ((32 - glyph->top) >> 6);
            blend_glyph(target, *glyph, column, row, colour, chiseled);
        }
        pen += glyph->advance;
        // Past the right edge of the clip nothing more would show. With a callback the loop goes
        // on, because the callback is to hear of the glyphs outside the clip too.
        if (!callback && pen > clip_right)
            break;
    }
    // A last cell, one pixel wide, marks where the text ends. It comes for an empty text as well,
    // and its result is ignored.
    if (callback)
        callback->on_glyph(RECTANGLE(int16_t(pen >> 16), int16_t(cell_top), 1,
            int16_t(std::max(cell_bottom - cell_top, 0))));
}

void FONT::draw_text(IMAGE_BASE& target, int16_t x, int16_t y, COLOUR colour, COLOUR outline_colour,
    const STRING& text, GLYPH_CALLBACK* callback)
{
    if (!loaded)
        return;
    // Reported here and not in draw_glyphs, so that the observer hears of a text once however many
    // passes its effects take.
    if (text_observer && !text.is_empty()) {
        // The glyphs stand between y and y + the ascender (the baseline is
        // the descender's depth above that).
        const int32_t height = (ascender_16_16(engine) + 0xFFFF) >> 16;
        const RECTANGLE cell(
            x, y, RECTANGLE::narrow(measure_text(text, /*all_advances=*/false)),
            RECTANGLE::narrow(std::max(height, 1)));
        text_observer->on_text(target, cell, colour, text);
    }
    draw_effects_then_glyphs(target, x, y, colour, outline_colour, text, callback);
}

void FONT::draw_effects_then_glyphs(IMAGE_BASE& target, int16_t x, int16_t y, COLOUR colour,
    COLOUR outline_colour, const STRING& text, GLYPH_CALLBACK* callback)
{
    constexpr uint32_t SHADOWED = FONT_STYLE::SHADOWED;
    constexpr uint32_t BLURRED = FONT_STYLE::BLURRED;
    constexpr uint32_t EMBOSSED = FONT_STYLE::EMBOSSED;
    constexpr uint32_t CHISELED = FONT_STYLE::CHISELED;
    constexpr uint32_t OUTLINED = FONT_STYLE::OUTLINED;
    // Kept because the passes below overwrite the style; the sizes are copied since
    // set_size_and_style needs them again.
    const uint32_t saved = style;
    const uint8_t width = horizontal_size;
    const uint8_t height = vertical_size;
    // The effects exclude one another, tested in the order shadow, emboss, outline. Their passes
    // get no callback, so it hears of each glyph once, from the pass that draws the text itself.
    if (saved & SHADOWED) {
        set_size_and_style((saved & ~SHADOWED) | BLURRED, width, height);
        // Drawn at the same position as the text; the offset comes from the blurred picture, which
        // sits two pixels right and down.
        draw_glyphs(target, x, y, SHADOW_COLOUR, text, nullptr);
        set_size_and_style(saved, width, height);
    } else if (saved & EMBOSSED) {
        set_size_and_style(saved & ~(EMBOSSED | SHADOWED | CHISELED), width, height);
        COLOUR_VALUES hsl;
        colour.to_hsl(hsl);
        // A colour whose third HSL value is at most 0.5 gets a highlight one pixel down and right;
        // the others get a shadow one pixel up and left.
        if (hsl.third <= 0.5)
            draw_glyphs(target, int16_t(x + 1), int16_t(y + 1), HIGHLIGHT_COLOUR, text, nullptr);
        else
            draw_glyphs(target, int16_t(x - 1), int16_t(y - 1), SHADOW_COLOUR, text, nullptr);
        // Back to the full style, so that the text itself is drawn with it at the end.
        set_size_and_style(saved, width, height);
    } else if ((saved & OUTLINED) && outline_colour.get_word() != 0 && outline_colour != colour) {
        // Offsets of the eight surrounding pixels. An outline colour whose word is 0, or one equal
        // to the text colour, draws no outline.
        static const int8_t NEIGHBOURS[8][2] = { { -1, -1 }, { 0, -1 }, { 1, -1 }, { -1, 0 }, { 1, 0 }, { -1, 1 },
            { 0, 1 }, { 1, 1 } };
        const uint32_t low = saved & 0x3F;
        set_size_and_style(low, width, height);
        for (int n = 0; n < 7; ++n)
            draw_glyphs(target, int16_t(x + NEIGHBOURS[n][0]), int16_t(y + NEIGHBOURS[n][1]), outline_colour, text,
                nullptr);
        // The last neighbour carries the shadow when the text had one.
        if (saved & SHADOWED) {
            set_size_and_style(low | SHADOWED, width, height);
            draw_effects_then_glyphs(target, int16_t(x + 1), int16_t(y + 1), outline_colour, COLOUR(), text, nullptr);
            set_size_and_style(low, width, height);
        } else {
            draw_glyphs(target, int16_t(x + 1), int16_t(y + 1), outline_colour, text, nullptr);
        }
        // The centre is filled with the outline colour too, so that the soft edges of the text
        // blend with it and not with the background.
        draw_glyphs(target, x, y, outline_colour, text, nullptr);
        draw_glyphs(target, x, y, colour, text, callback);
        set_size_and_style(saved, width, height);
        // The text has been drawn already; going on would draw it and call the callback a second
        // time.
        return;
    }
    draw_glyphs(target, x, y, colour, text, callback);
}

// [SECTION] Family names

static uint32_t read_u32(const uint8_t* p)
{
    // Font files store numbers with the high byte first. The cast before the shift keeps a high
    // byte of 128 or more out of signed overflow.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

static uint16_t read_u16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

// Walks the font's table directory to the 'name' table and takes the first usable record with name
// ID 4, the full font name in that table's standard. Offsets come from the file, so each is
// checked against the size before it is read. The name is left alone unless a record is found.
bool FONT::read_family_name(const uint8_t* bytes, size_t size, STRING& name)
{
    if (!bytes || size < 12)
        return false;
    const uint16_t table_count = read_u16(bytes + 4);
    for (uint32_t t = 0; t < table_count; ++t) {
        // The directory follows a 12-byte header with 16 bytes per table. 64 bits keep sums of
        // offsets from the file from wrapping.
        const uint64_t entry = 12 + 16 * uint64_t(t);
        if (entry + 16 > size)
            return false;
        if (read_u32(bytes + entry) != 0x6E616D65) // 'name'
            continue;
        const uint64_t table = read_u32(bytes + entry + 8);
        const uint64_t table_length = read_u32(bytes + entry + 12);
        if (table + 6 > size)
            return false;
        // A table length that runs past the file is cut to what is there.
        const uint64_t table_end = std::min<uint64_t>(size, table + table_length);
        const uint16_t record_count = read_u16(bytes + table + 2);
        const uint64_t strings = table + read_u16(bytes + table + 4);
        for (uint32_t r = 0; r < record_count; ++r) {
            // Records of 12 bytes follow a 6-byte table header, so the third one starts at table +
            // 30.
            const uint64_t record = table + 6 + 12 * uint64_t(r);
            if (record + 12 > table_end)
                return false;
            if (read_u16(bytes + record + 6) != 4)
                continue;
            const uint64_t length = std::min<uint64_t>(read_u16(bytes + record + 8), 255);
            const uint64_t start = strings + read_u16(bytes + record + 10);
            // A bad record is passed over instead of ending the search, since a later one may do.
            if (length == 0 || start + length > size)
                continue;
            // Each byte is taken as one character below. Text in two-byte units starts with a zero
            // byte for Latin letters, and such a record is skipped.
            if (bytes[start] == 0)
                continue;
            name = STRING();
            for (uint64_t i = 0; i < length; ++i)
                name += char16_t(bytes[start + i]);
            return true;
        }
    }
    return false;
}

// The font's table directory, then its 'name' table alone, laid out as a
// font of that one table (the directory's first entry, at byte 28): a skin's
// fonts are looked at each time its folders are scanned, and reading each
// whole for a few hundred bytes of it read megabytes at every start. A font
// without the table comes out as a font of no tables.
static FILE_READ read_name_table(FOLDER& folder, const FILE_NAME& name, const char* extension, std::vector<uint8_t>& out)
{
    FILE_STREAM stream;
    if (!stream.open_raw(folder, name, SYMBOL(extension), /*native_order=*/true, FILE_MODE::READ))
        return FILE_READ::MISSING;
    const int64_t size = stream.get_size();
    uint8_t header[12];
    // Sizes are tested before the read: less than a header cannot be a font, and the upper limit
    // keeps later lengths within the 32 bits that read takes.
    if (size < 12 || size > INT32_MAX || !stream.read(header, 12))
        return FILE_READ::FAILED;
    const uint16_t table_count = read_u16(header + 4);
    std::vector<uint8_t> directory(16 * size_t(table_count));
    // The table count comes from the file, so the directory it implies must fit before it is read.
    if (12 + int64_t(directory.size()) > size
        || (!directory.empty() && !stream.read(directory.data(), int32_t(directory.size()))))
        return FILE_READ::FAILED;
    out.assign(header, header + 12);
    // The copied header starts with a count of no tables; it becomes 1 once the 'name' table is
    // found.
    out[4] = 0;
    out[5] = 0;
    for (uint32_t t = 0; t < table_count; ++t) {
        const uint8_t* entry = directory.data() + 16 * size_t(t);
        if (read_u32(entry) != 0x6E616D65) // 'name'
            continue;
        const int64_t table = read_u32(entry + 8);
        if (table >= size)
            return FILE_READ::FAILED;
        // Cut to the rest of the file, so that a wrong length can neither ask for too much memory
        // nor read past the end.
        const int64_t length = std::min<int64_t>(read_u32(entry + 12), size - table);
        out[5] = 1;
        // The first 8 bytes of the entry are kept; the offset and length that follow are written
        // anew, high byte first. The offset is 28, the 12-byte header plus this one 16-byte entry.
        out.insert(out.end(), entry, entry + 8);
        for (const uint32_t value : { uint32_t(28), uint32_t(length) })
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(uint8_t(value >> shift));
        out.resize(28 + size_t(length));
        // The table can be moved unchanged, because the string offsets inside it count from its
        // own start.
        if (!stream.seek(table) || (length > 0 && !stream.read(out.data() + 28, int32_t(length))))
            return FILE_READ::FAILED;
        break;
    }
    stream.close();
    return FILE_READ::READ;
}

// Reads the name from the first plain font file that opens; one that cannot be read ends the
// search without a name. The name is set only when the result is true.
bool FONT::get_family_name(const RESOURCE_PROXY& proxy, STRING& name)
{
    FOLDER folder;
    FILE_NAME file_name;
    if (!proxy.locate_file(folder, file_name))
        return false;
    for (const char* extension : { ".ttf", ".t2k", ".dfont", "FFIL", ".otf" }) {
        std::vector<uint8_t> bytes;
        const FILE_READ read = read_name_table(folder, file_name, extension, bytes);
        if (read == FILE_READ::READ)
            return read_family_name(bytes.data(), bytes.size(), name);
        if (read == FILE_READ::FAILED)
            return false;
    }
    // The .2kt form is not opened here: its file name serves as the family name, and only when no
    // plain file was there.
    if (succeeded(folder.find_file(file_name, SYMBOL(".2kt")))) {
        name = file_name;
        return true;
    }
    return false;
}

// [SECTION] Font resources

FONT* font_of(const FONT_RESOURCE& resource)
{
    // The resource keeps the font; the caller gets a bare pointer, null for an empty resource.
    return resource.is_empty() ? nullptr : resource->get_font();
}
