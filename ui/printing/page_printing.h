#pragma once
#include "tqos/containers/owning_array.h"
#include "tqos/text/string.h"

#include "tqos/system/forward.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
class BASE_FOLDER;
class FILE_NAME;

// The printer's pages: A4, portrait or landscape, a fixed number of
// characters a line in DejaVu Sans Mono; longer lines are cut. One routine
// lays the lines out and draws one page, on a PDF surface for the printer
// file or on an image for a look at it.
struct PRINT_PAGE_LAYOUT {
    double page_width = 0;  // points
    double page_height = 0;
    double margin = 0;
    double font_size = 0;
    double line_height = 0;
    // The index of the first line of each page.
    std::vector<int32_t> page_starts;
};

// A4 in points.
inline constexpr double A4_SHORT_SIDE = 595.276;
inline constexpr double A4_LONG_SIDE = 841.89;

// The DejaVu Sans Mono file of the default skin (the system's copy is
// used when the skin's is missing).
STRING print_font_path();

// Lays the lines out. A page starts with the first line and with any
// non-empty line that would no longer fit; empty lines never start one.
// False when the font cannot be loaded.
bool lay_out_print_pages(const BASE_DEL_ARRAY<STRING*, int32_t>& lines, int32_t characters_per_line, bool landscape,
    PRINT_PAGE_LAYOUT& layout);
// Draws page `page` of the layout with the context's units in points,
// white background, black text.
bool draw_print_page(cairo_t* context, const BASE_DEL_ARRAY<STRING*, int32_t>& lines, int32_t characters_per_line,
    const PRINT_PAGE_LAYOUT& layout, int32_t page);
// Every page as a PDF document.
bool make_pdf_document(const BASE_DEL_ARRAY<STRING*, int32_t>& lines, int32_t characters_per_line, bool landscape,
    std::string& bytes);
// The document into `name` + ".pdf" in the folder, written beside it first
// and renamed over it when complete. On failure `reason`, when given, holds
// the system's reason (empty when it gave none), and `folder_failed`, when
// given, whether what failed was the folder's listing or look while the
// file was looked for (the reason then names the folder).
bool write_pdf_pages(BASE_FOLDER& folder, const FILE_NAME& name, const BASE_DEL_ARRAY<STRING*, int32_t>& lines,
    int32_t characters_per_line, bool landscape, std::string* reason = nullptr, bool* folder_failed = nullptr);
