#pragma once
// The text classes, for headers that only name them.

class FONT;
class GLYPH;
class GLYPH_CALLBACK;
class FONT_SPEC;
class MULTI_LINE_STRING;
class CLICKABLE_TEXT;
class EDITABLE_TEXT;
class HOT_SPOT;
