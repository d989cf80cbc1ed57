#pragma once
#include "ui/text/forward.h"

#include <cstdint>

// The fonts of help pages. One program-wide list owns every font a page
// used (each different font once, so glyphs share them and keep pointing
// at them for the run), and one program-wide stack holds the fonts in
// force while a page is read: its top is the current font, its bottom the
// default HTML font, made from the skin's HTML text group (its font, style
// and size, and the named colour "html").
//
// Every page starts from the default font: reset_html_fonts empties the
// stack, so a font element a page leaves open does not style the next
// page.

// The top of the stack; the default HTML font when the stack is empty.
FONT_SPEC* get_current_html_font();
// The bottom of the stack: the default HTML font, made when needed.
FONT_SPEC* get_default_html_font();
// Pushes the listed copy of the font (a font equal to a listed one is that
// one) and answers it.
FONT_SPEC* push_html_font(const FONT_SPEC& font);
// Takes the top off; the default stays.
void pop_html_font();
// Replaces the top with the listed copy of the font (after an element's
// attributes changed it), leaving the fonts below as they were.
FONT_SPEC* replace_current_html_font(const FONT_SPEC& font);
// A copy of the current font, to change and push.
FONT_SPEC copy_font_specification();
// Empties the stack; the next font asked for is the skin's default again.
void reset_html_fonts();
// Drops the list as well, for the end of the run and for tests that change
// the skin. No glyph may still point at a font.
void forget_html_fonts();
int32_t get_html_font_stack_depth();
int32_t get_html_font_list_count();
