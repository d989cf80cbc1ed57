/*
 * Splits lines of text into A4 pages and draws them with cairo, in a fixed-width font sized to the
 * requested characters per line. lay_out_print_pages comes first and fills the layout;
 * draw_print_page then draws one page from it and needs the same lines and line length.
 * make_pdf_document runs both into a PDF in memory, and write_pdf_pages saves those bytes to a
 * file, committing it once all of them are written.
 */
#include "ui/printing/page_printing.h"

#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include <string>
#include FT_FREETYPE_H

STRING print_font_path()
{
    STRING path = FOLDER().get_path();
    path += "/data/skins/metallic2006/fonts/DejaVuSansMono.ttf";
    return path;
}

// The printer font, loaded once for the run: the default skin's copy of
// DejaVu Sans Mono, else the system's own (Debian's fonts-dejavu-core, where
// the skin's copy comes from).
static cairo_font_face_t* print_font()
{
    // The result is kept even when it is nullptr, so after a failure later calls fail too without
    // looking for the font again.
    static cairo_font_face_t* face = [] () -> cairo_font_face_t* {
        // Static and not released, since the face made from it is used for the rest of the run.
        static FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return nullptr;
        // The program's folder as the system names it, bytes that are not
        // UTF-8 and all.
        const STRING own_path = print_font_path();
        std::string own_copy;
        // A path that cannot be converted is emptied, and the loop below skips it and goes on to
        // the system's font.
        if (!path_to_native(own_path.view(), own_copy))
            own_copy.clear();
        const std::string paths[] = { own_copy, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf" };
        for (const std::string& path : paths) {
            if (path.empty())
                continue;
            FT_Face ft_face = nullptr;
            // The FreeType face is deliberately not freed: cairo's font face goes on using it. The
            // first file that opens wins.
            if (FT_New_Face(library, path.c_str(), 0, &ft_face) == 0)
                return cairo_ft_font_face_create_for_ft_face(ft_face, 0);
        }
        return nullptr;
    }();
    return face;
}

// The same glyph positions on a PDF page and on an image.
static void set_unhinted_metrics(cairo_t* context)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options);
    // Cairo copies the options into the context, so this copy can go at once.
    cairo_font_options_destroy(options);
}

bool lay_out_print_pages(const BASE_DEL_ARRAY<STRING*, int32_t>& lines, int32_t characters_per_line, bool landscape,
    PRINT_PAGE_LAYOUT& layout)
{
    cairo_font_face_t* face = print_font();
    // A line length below 1 would divide by zero or give a negative font size further down. The
    // layout is untouched when this fails.
    if (!face || characters_per_line < 1)
        return false;
    layout.page_width = landscape ? A4_LONG_SIDE : A4_SHORT_SIDE;
    layout.page_height = landscape ? A4_SHORT_SIDE : A4_LONG_SIDE;
    layout.margin = 28.35; // 1 cm
    // The font is sized so that the line's characters fill the width
    // between the margins.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* context = cairo_create(scratch);
    cairo_set_font_face(context, face);
    // Measured large and with unhinted metrics: an image surface rounds a
    // hinted advance to whole pixels, which at small sizes would size the
    // font far too small.
    set_unhinted_metrics(context);
    constexpr double MEASURED_SIZE = 100.0;
    cairo_set_font_size(context, MEASURED_SIZE);
    cairo_text_extents_t extents;
    // One letter is enough because every character of the font has the same advance.
    cairo_text_extents(context, "M", &extents);
    const double width = (layout.page_width - 2 * layout.margin) / characters_per_line;
    // Advances grow in proportion to the size. If "M" advances 60 at size 100 and a character may
    // take 6 points, the size is 6 * 100 / 60 = 10.
    layout.font_size = width * MEASURED_SIZE / extents.x_advance;
    cairo_set_font_size(context, layout.font_size);
    cairo_font_extents_t font_extents;
    cairo_font_extents(context, &font_extents);
    layout.line_height = font_extents.height;
    cairo_destroy(context);
    cairo_surface_destroy(scratch);

    layout.page_starts.clear();
    const double bottom = layout.page_height - layout.margin;
    double y = layout.margin;
    for (int32_t i = 0; i < lines.get_count(); ++i) {
        const STRING* line = lines.element(i);
        const bool empty = !line || line->is_empty();
        // Blank lines do not open a page, except as the very first line; they run off the bottom
        // instead. With a margin of 10, a bottom of 90 and a line height of 25, three lines fit; a
        // blank fourth stays on that page and the fifth starts the next.
        if (i == 0 || (!empty && y + layout.line_height > bottom)) {
            layout.page_starts.push_back(i);
            y = layout.margin;
        }
        y += layout.line_height;
    }
    // A text without lines still gives one page, which comes out blank.
    if (layout.page_starts.empty())
        layout.page_starts.push_back(0);
    return true;
}

bool draw_print_page(cairo_t* context, const BASE_DEL_ARRAY<STRING*, int32_t>& lines, int32_t characters_per_line,
    const PRINT_PAGE_LAYOUT& layout, int32_t page)
{
    cairo_font_face_t* face = print_font();
    if (!face || page < 0 || size_t(page) >= layout.page_starts.size())
        return false;
    const int32_t first = layout.page_starts[size_t(page)];
    // A page ends where the next one starts, and the last one at the end of the lines.
    const int32_t end = size_t(page) + 1 < layout.page_starts.size() ? layout.page_starts[size_t(page) + 1]
                                                                      : lines.get_count();
    // Colour, font and options are put back at the end, so the caller's context keeps its own.
    cairo_save(context);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_set_font_face(context, face);
    set_unhinted_metrics(context);
    cairo_set_font_size(context, layout.font_size);
    cairo_font_extents_t font_extents;
    cairo_font_extents(context, &font_extents);
    double y = layout.margin;
    for (int32_t i = first; i < end; ++i) {
        const STRING* line = lines.element(i);
        if (line && !line->is_empty()) {
            std::u16string_view text = line->view();
            // Lines are not wrapped; what exceeds the length is cut off. With a length of 4,
            // "abcdef" prints as "abcd".
            if (text.size() > size_t(characters_per_line))
                text = text.substr(0, size_t(characters_per_line));
            // Cairo places text by its baseline, so the ascent is added to bring the top of the
            // line to y.
            cairo_move_to(context, layout.margin, y + font_extents.ascent);
            cairo_show_text(context, utf16_to_utf8(text).c_str());
        }
        // Blank lines take up their height too, matching the count made in the layout.
        y += layout.line_height;
    }
    cairo_restore(context);
    return true;
}

// Cairo calls this repeatedly as it produces the PDF; each piece goes to the end of the string
// passed as closure.
static cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

bool make_pdf_document(const BASE_DEL_ARRAY<STRING*, int32_t>& lines, int32_t characters_per_line, bool landscape,
    std::string& bytes)
{
    PRINT_PAGE_LAYOUT layout;
    if (!lay_out_print_pages(lines, characters_per_line, landscape, layout))
        return false;
    // Emptied after the layout has succeeded, so a failed layout leaves the caller's bytes as they
    // were.
    bytes.clear();
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append_bytes, &bytes, layout.page_width, layout.page_height);
    cairo_t* context = cairo_create(surface);
    bool drawn = true;
    for (size_t page = 0; page < layout.page_starts.size() && drawn; ++page) {
        drawn = draw_print_page(context, lines, characters_per_line, layout, int32_t(page));
        cairo_show_page(context);
    }
    cairo_destroy(context);
    // Finishing writes out the rest of the PDF, so the bytes are complete and errors are known
    // after this call. The status is read before the surface is destroyed.
    cairo_surface_finish(surface);
    const bool ok = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool write_pdf_pages(BASE_FOLDER& folder, const FILE_NAME& name, const BASE_DEL_ARRAY<STRING*, int32_t>& lines,
    int32_t characters_per_line, bool landscape, std::string* reason, bool* folder_failed)
{
    // Set at the start so that a failure to draw the pages is not reported as one of the folder.
    if (folder_failed)
        *folder_failed = false;
    std::string bytes;
    if (!make_pdf_document(lines, characters_per_line, landscape, bytes)) {
        if (reason)
            *reason = "the pages could not be drawn";
        return false;
    }
    REPLACING_FILE_OUTPUT_STREAM stream;
    bool written_whole = stream.open_raw(folder, name, SYMBOL(".pdf"), /*native_order=*/true, FILE_MODE::WRITE);
    int32_t written = 0;
    // Each step runs if the one before succeeded, so a short write stops before commit.
    written_whole = written_whole && stream.write_bytes(bytes.data(), int32_t(bytes.size()), &written)
        && written == int32_t(bytes.size()) && stream.commit();
    if (!written_whole && reason)
        *reason = stream.get_failure_reason();
    if (!written_whole && folder_failed)
        *folder_failed = stream.has_folder_failed();
    return written_whole;
}
