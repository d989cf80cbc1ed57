/*
 * Builds a page of glyphs from the tags and text the base parser reports, keeping three things in
 * step. The element stack holds the open elements with the properties each has set;
 * current_properties is the merged result that add_glyph puts on a glyph; the font stack, kept
 * outside the parser, supplies the fonts. Start and attribute operations change this state for the
 * glyphs that follow, and end operations such as end_font take the change back. Glyphs are made
 * only after "body" has created the container, which the caller takes with take_glyph_container.
 * An operation that answers false stops the parse.
 */
#include "ui/help/html_parser.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/drawing/resource.h"
#include "ui/help/html_fonts.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/help/wrappable_glyph_container.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"
#include "ui/text/font_spec.h"

#include <cstring>

// [SECTION] Index
//
//   on_start_tag -> the tag's record (by the 'htmh' of its symbol) -> start
//   on_attribute -> the current element's attribute operation
//   on_text      -> the current element's text operation (words)
//   on_end_tag   -> end operation, then the enclosing element is current
//
// Tag table (index 0 is every tag not listed):
//
//   tag      start                     attributes        end
//   default  -                         -                 -
//   body     make the glyph container  title             -
//   img      picture                   picture, title    -
//   p        paragraph start           align, title      paragraph end
//   br       line break                title             -
//   h1..h6   font of size class 6..1,  align, title      pop font,
//            paragraph start                             paragraph end
//   b, i     bold / italic font        title             pop font, restore
//   a, font  copy of the font          link / font, ...  pop font, restore
//   dl       -                         -                 restore
//   dt       line break                -                 restore
//   dd       indent by 50, line break  -                 restore

static constexpr PROPERTY_CODE NAME = four_char_code("name");
// Kept on a tag's symbol: the index of its record in handlers.
static constexpr PROPERTY_CODE TAG_HANDLER = four_char_code("htmh");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE JUSTIFICATION = four_char_code("just");
static constexpr PROPERTY_CODE LEFT_INDENTATION = four_char_code("left");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE URL = four_char_code("url ");
static constexpr PROPERTY_CODE SCREEN_ID = four_char_code("scid");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE FONT_NAME = four_char_code("font");

// A definition is indented this much further than what encloses it.
static constexpr int32_t DEFINITION_INDENT = 50;
// Where the page sits in its parent: this far from the top, the left and
// the right.
static constexpr int16_t PAGE_MARGIN = 4;

static bool is_blank(char16_t character)
{
    return character == u' ' || character == u'\t' || character == u'\n' || character == u'\r';
}

static bool starts_with(const STRING& text, const char* prefix)
{
    return text.compare_first(STRING(prefix), int32_t(std::strlen(prefix))) == 0;
}

// [SECTION] Construction

HTML_PARSER::HTML_PARSER(HTML_ANCHOR_MAP& anchors) : HTML_BASE_PARSER(PAGE_EVENTS), anchors(anchors)
{
    handlers.reserve(20);
    // The default record has to come first, as on_start_tag falls back to index 0. With it 18
    // records are added, which fits the space reserved.
    add_handler(nullptr, nullptr, nullptr, nullptr, &HTML_PARSER::add_words);
    add_handler("body", &HTML_PARSER::start_body, nullptr, &HTML_PARSER::title_attribute, &HTML_PARSER::add_words);
    add_handler("img", &HTML_PARSER::start_picture, nullptr, &HTML_PARSER::picture_attribute, nullptr);
    add_handler("p", &HTML_PARSER::start_paragraph, &HTML_PARSER::end_paragraph, &HTML_PARSER::align_attribute,
        &HTML_PARSER::add_words);
    add_handler("br", &HTML_PARSER::start_line_break, nullptr, &HTML_PARSER::title_attribute, nullptr);
    for (const char* heading : { "h1", "h2", "h3", "h4", "h5", "h6" })
        add_handler(heading, &HTML_PARSER::start_heading, &HTML_PARSER::end_heading, &HTML_PARSER::align_attribute,
            &HTML_PARSER::add_words);
    add_handler("b", &HTML_PARSER::start_bold, &HTML_PARSER::end_font, &HTML_PARSER::title_attribute,
        &HTML_PARSER::add_words);
    add_handler("i", &HTML_PARSER::start_italic, &HTML_PARSER::end_font, &HTML_PARSER::title_attribute,
        &HTML_PARSER::add_words);
    add_handler("a", &HTML_PARSER::start_font_copy, &HTML_PARSER::end_font, &HTML_PARSER::link_attribute,
        &HTML_PARSER::add_words);
    add_handler("font", &HTML_PARSER::start_font_copy, &HTML_PARSER::end_font, &HTML_PARSER::font_attribute,
        &HTML_PARSER::add_words);
    add_handler("dl", nullptr, &HTML_PARSER::end_with_restore, nullptr, &HTML_PARSER::add_words);
    add_handler("dt", &HTML_PARSER::start_definition_term, &HTML_PARSER::end_with_restore, nullptr,
        &HTML_PARSER::add_words);
    add_handler("dd", &HTML_PARSER::start_definition, &HTML_PARSER::end_with_restore, nullptr,
        &HTML_PARSER::add_words);
    // A font element an earlier page left open must not style this one.
    reset_html_fonts();
}

HTML_PARSER::~HTML_PARSER()
{
    // Still set when the page was not taken, for instance after a failed parse.
    delete container;
}

// The index put on the symbol is the table's size before the record is added, so "body", the
// second record, gets 1. Symbols of one name share their properties, which is how on_start_tag
// finds the index from the symbol it is given.
void HTML_PARSER::add_handler(const char* tag, bool (HTML_PARSER::*start)(), bool (HTML_PARSER::*end)(),
    bool (HTML_PARSER::*attribute)(const STRING&, const STRING&), bool (HTML_PARSER::*text)(const STRING&))
{
    HANDLER handler;
    handler.start = start;
    handler.end = end;
    handler.attribute = attribute;
    handler.text = text;
    if (tag) {
        SYMBOL name(tag);
        name.set_property(TAG_HANDLER, TYPED_VALUE(int32_t(handlers.size())));
        handler.properties.set(NAME, TYPED_VALUE(name));
    }
    handlers.push_back(std::move(handler));
}

// Ownership passes to the caller. Null when the page had no body or was taken before.
WRAPPABLE_GLYPH_CONTAINER* HTML_PARSER::take_glyph_container()
{
    WRAPPABLE_GLYPH_CONTAINER* taken = container;
    container = nullptr;
    return taken;
}

// [SECTION] Elements

bool HTML_PARSER::is_current(const char* tag) const
{
    return current && current->properties.get(NAME).as_symbol() == SYMBOL(tag);
}

// The first value an element gets for a property stays; a repeat is ignored. It is stored twice:
// on the element so that restore_properties knows what to take back, and in current_properties so
// that the next glyphs carry it.
void HTML_PARSER::set_element_property(PROPERTY_CODE id, const TYPED_VALUE& value)
{
    if (!current || current->properties.has(id))
        return;
    current->properties.set(id, value);
    current_properties.set(id, value);
}

bool HTML_PARSER::on_start_tag(const SYMBOL& name)
{
    // These two may go without an end tag: a "dd" that follows an open "dt" ends it first, so both
    // end up side by side in the list and not one inside the other.
    const bool definition = name == SYMBOL("dt") || name == SYMBOL("dd");
    if (definition && (is_current("dt") || is_current("dd")) && !end_current_element())
        return false;
    // For the outermost element current is null, and the null goes on the stack as well. Ending
    // that element brings it back, which is how on_end_tag notices one end tag too many.
    element_stack.push_back(std::move(current));
    const TYPED_VALUE& index = name.get_property(TAG_HANDLER);
    if (index.type_id() != TYPED_VALUE::TYPE_NULL && index.as_long() > 0 && index.as_long() < int32_t(handlers.size())) {
        // A copy, because the element collects properties of its own while the record in the table
        // must stay unchanged.
        current = std::make_unique<HANDLER>(handlers[size_t(index.as_long())]);
    } else {
        current = std::make_unique<HANDLER>(handlers[0]);
        // The default record serves many tags and has no name, so the element is given the tag's
        // own for is_current to compare.
        current->properties.set(NAME, TYPED_VALUE(name));
    }
    current_properties.set(NAME, TYPED_VALUE(name));
    return current->start ? (this->*current->start)() : true;
}

bool HTML_PARSER::end_current_element()
{
    // The end operation runs while the ending element is still current and the elements around it
    // are on the stack; restore_properties needs both.
    const bool result = current->end ? (this->*current->end)() : true;
    if (element_stack.empty()) {
        current.reset();
        return result;
    }
    current = std::move(element_stack.back());
    element_stack.pop_back();
    return result;
}

bool HTML_PARSER::on_end_tag(const SYMBOL& name)
{
    // More end tags than start tags: the page is broken here.
    if (!current)
        return false;
    // The end of a list first ends a "dt" or "dd" left open in it, and then the list itself in the
    // last line.
    const bool closes_list = name == SYMBOL("dl") && !is_current("dl");
    if (closes_list && (is_current("dt") || is_current("dd"))) {
        if (!end_current_element())
            return false;
        if (!current)
            return false;
    }
    return end_current_element();
}

bool HTML_PARSER::on_text(const STRING& text)
{
    // Text directly inside "img" or "br", or outside all elements, is skipped without stopping the
    // parse.
    return current && current->text ? (this->*current->text)(text) : true;
}

bool HTML_PARSER::on_attribute(const STRING& name, const STRING& value)
{
    return current && current->attribute ? (this->*current->attribute)(name, value) : true;
}

void HTML_PARSER::restore_properties()
{
    // Takes back just the properties the ending element has set. Each is removed and then looked
    // up in the nearest open element that has it: with a "dd" indented by 100 inside one at 50,
    // the end of the inner one brings back 50.
    const PROPERTY_VALUE_LIST& ending = current->properties;
    for (int16_t i = 0; i < ending.get_count(); ++i) {
        const PROPERTY_CODE id = ending.id_at(i);
        current_properties.remove(id);
        for (auto open = element_stack.rbegin(); open != element_stack.rend(); ++open) {
            // The bottom entry of the stack is null, hence the test.
            const TYPED_VALUE* kept = *open ? (*open)->properties.find(id) : nullptr;
            if (!kept)
                continue;
            current_properties.set(id, *kept);
            break;
        }
    }
}

// [SECTION] Glyphs

void HTML_PARSER::add_glyph(WRAPPABLE_GLYPH* glyph)
{
    // The glyph gets the properties as they stand now, so those set afterwards do not reach it.
    // The container must exist; callers test for it.
    glyph->properties = current_properties;
    container->add_glyph(glyph);
}

void HTML_PARSER::append_line_break()
{
    if (container)
        add_glyph(new LINE_BREAK_GLYPH);
}

// Answers 0, 1 or 2, since two glyphs are all it looks at. Floating glyphs are passed over and do
// not count. Needs a container.
int32_t HTML_PARSER::count_trailing_line_breaks() const
{
    int32_t breaks = 0;
    int32_t looked_at = 0;
    for (int32_t i = container->get_glyph_count() - 1; i >= 0 && looked_at < 2; --i) {
        const WRAPPABLE_GLYPH* glyph = container->get_glyph(i);
        if (glyph->is_floating())
            continue;
        ++looked_at;
        if (!glyph->is_line_break())
            break;
        ++breaks;
    }
    return breaks;
}

// Shrinks each run of blanks to one blank glyph, added in front of the next word. blank_at_end
// carries the blank over to the next text: "press " followed by a bold "Esc" gives three glyphs,
// the blank in the bold font. "un" and "do" from two elements, with no blank between, stay joined.
bool HTML_PARSER::add_words(const STRING& text)
{
    if (!container)
        return true;
    const int32_t length = text.get_length();
    bool blank_needed = blank_at_end || (length > 0 && is_blank(text.char_at(0)));
    FONT_SPEC* font = get_current_html_font();
    int32_t at = 0;
    for (;;) {
        while (at < length && is_blank(text.char_at(at)))
            ++at;
        if (at >= length)
            break;
        const int32_t start = at;
        while (at < length && !is_blank(text.char_at(at)))
            ++at;
        if (blank_needed)
            add_glyph(new TEXT_GLYPH(STRING(" "), font));
        // The end passed to substring is the last character of the word: in "go up" the first word
        // stops with at = 2 and covers characters 0 to 1.
        add_glyph(new TEXT_GLYPH(text.substring(start, at - 1), font));
        blank_needed = true;
    }
    // Text of nothing but blanks adds no glyph and is only remembered here, so blanks between two
    // paragraphs do not hide the line breaks that start_paragraph counts.
    blank_at_end = length > 0 && is_blank(text.char_at(length - 1));
    return true;
}

// [SECTION] Start and end operations

bool HTML_PARSER::start_body()
{
    // A second body adds to the page the first one made.
    if (container)
        return true;
    container = new WRAPPABLE_GLYPH_CONTAINER;
    // The height follows the contents, so the attachments below hold only the top and the sides.
    container->set_flags(WIDGET::AUTO_HEIGHT, true);
    STICK_TO_SIDES_ATTACHMENT* top = new STICK_TO_SIDES_ATTACHMENT;
    top->set_property(four_char_code("algn"), TYPED_VALUE(uint32_t(LAYOUT_FLAGS::TOP)));
    top->set_property(four_char_code("inse"), TYPED_VALUE(PAGE_MARGIN));
    container->add_attachment(top, /*before=*/true);
    STICK_TO_SIDES_ATTACHMENT* sides = new STICK_TO_SIDES_ATTACHMENT;
    sides->set_property(four_char_code("algn"), TYPED_VALUE(uint32_t(LAYOUT_FLAGS::HORIZONTAL)));
    sides->set_property(four_char_code("inse"), TYPED_VALUE(PAGE_MARGIN));
    container->add_attachment(sides, /*before=*/true);
    return true;
}

bool HTML_PARSER::start_picture()
{
    // Added at the start tag, so that picture_attribute finds it as the last glyph.
    if (container)
        add_glyph(new PICTURE_GLYPH);
    return true;
}

bool HTML_PARSER::start_paragraph()
{
    // The first paragraph of a page starts at its top, without breaks.
    if (!container || container->get_glyph_count() == 0)
        return true;
    // Fills up to two breaks: two after plain text, one after a single "br", none after a
    // paragraph that has just ended.
    for (int32_t needed = 2 - count_trailing_line_breaks(); needed > 0; --needed)
        append_line_break();
    return true;
}

// The breaks are added before the properties are restored, so they still carry the paragraph's
// own. The justification of 0 is ignored if "align" has set one; otherwise it gives
// restore_properties an entry to replace with that of an enclosing element, or to remove.
bool HTML_PARSER::end_paragraph()
{
    append_line_break();
    append_line_break();
    // The paragraph's justification ends with it.
    set_element_property(JUSTIFICATION, TYPED_VALUE(int32_t(0)));
    restore_properties();
    return true;
}

bool HTML_PARSER::start_line_break()
{
    append_line_break();
    return true;
}

bool HTML_PARSER::start_heading()
{
    // "h1" is size class 6, down to "h6" at class 1.
    const STRING& tag = current->properties.get(NAME).as_symbol().name();
    // The digit is the level: "h2" gives 2 and so size class 5.
    const int32_t level = tag.get_length() == 2 ? tag.char_at(1) - u'0' : 3;
    FONT_SPEC font = copy_font_specification();
    font.set_size(get_skin().get_size_for_class(7 - level));
    // Pushed even when there is no container, since end_heading pops a font in either case.
    push_html_font(font);
    return start_paragraph();
}

bool HTML_PARSER::end_heading()
{
    pop_html_font();
    return end_paragraph();
}

static void push_styled_copy(uint32_t style)
{
    FONT_SPEC font = copy_font_specification();
    // Added to the style in force, so "i" inside "b" is both bold and italic.
    font.set_style(font.get_style() | style);
    push_html_font(font);
}

bool HTML_PARSER::start_bold()
{
    push_styled_copy(FONT_STYLE::BOLD);
    return true;
}

bool HTML_PARSER::start_italic()
{
    push_styled_copy(FONT_STYLE::ITALIC);
    return true;
}

bool HTML_PARSER::start_font_copy()
{
    // Gives the element a font entry of its own. The attribute operations replace that entry, and
    // end_font uncovers the enclosing font unchanged.
    push_html_font(copy_font_specification());
    return true;
}

bool HTML_PARSER::end_font()
{
    pop_html_font();
    restore_properties();
    return true;
}

bool HTML_PARSER::end_with_restore()
{
    restore_properties();
    return true;
}

bool HTML_PARSER::start_definition_term()
{
    append_line_break();
    return true;
}

bool HTML_PARSER::start_definition()
{
    // Counts from the indent in force: 50 for a first definition, 100 for one nested in it. It is
    // set ahead of the line break so that the break carries it too.
    const TYPED_VALUE* left = current_properties.find(LEFT_INDENTATION);
    set_element_property(LEFT_INDENTATION, TYPED_VALUE(int32_t((left ? left->as_long() : 0) + DEFINITION_INDENT)));
    append_line_break();
    return true;
}

// [SECTION] Attribute operations

bool HTML_PARSER::title_attribute(const STRING& name, const STRING& value)
{
    if (name == "title")
        set_element_property(HINT, TYPED_VALUE(value));
    return true;
}

bool HTML_PARSER::align_attribute(const STRING& name, const STRING& value)
{
    static const char* const JUSTIFICATIONS[] = { "left", "right", "center", "justify" };
    if (!(name == "align"))
        return title_attribute(name, value);
    // The place in the list is the value stored, so "center" gives 2. A word not listed sets
    // nothing.
    for (int32_t i = 0; i < 4; ++i)
        if (value == JUSTIFICATIONS[i])
            set_element_property(JUSTIFICATION, TYPED_VALUE(i));
    return true;
}

// A size or spacing from a page: a number of 0 ... 2048, or -1 (ignored).
static int32_t picture_measure(const STRING& value)
{
    const int32_t number = value.to_long();
    return number >= 0 && number <= PICTURE_GLYPH::MAXIMUM_SIZE ? number : -1;
}

bool HTML_PARSER::picture_attribute(const STRING& name, const STRING& value)
{
    if (name == "title")
        return title_attribute(name, value);
    // Applies to the last glyph, the one start_picture added. Outside a body there is none, and
    // the attribute is ignored.
    const int32_t count = container ? container->get_glyph_count() : 0;
    PICTURE_GLYPH* picture = count > 0 ? dynamic_cast<PICTURE_GLYPH*>(container->get_glyph(count - 1)) : nullptr;
    if (!picture)
        return true;
    if (name == "src") {
        // The extension goes; a name without one names no picture.
        const int32_t dot = value.find_last_char(value.get_length() - 1, u'.');
        picture->set_picture_name(dot >= 0 ? value.left(dot) : STRING());
        return true;
    }
    if (name == "align") {
        static const char* const ALIGNMENTS[]
            = { "left", "right", "top", "bottom", "middle", "absbottom", "absmiddle", "baseline", "texttop" };
        // The place in the list is the value stored ("middle" is 4), so the order must agree with
        // what PICTURE_GLYPH expects.
        for (uint32_t i = 0; i < 9; ++i)
            if (value == ALIGNMENTS[i])
                picture->alignment = i;
        return true;
    }
    if (name == "alt") {
        // Set on the glyph directly, because it took its properties at the start tag.
        picture->properties.set(HINT, TYPED_VALUE(value));
        return true;
    }
    // The remaining attributes are all measures; one out of range keeps the picture's present
    // value.
    const int32_t measure = picture_measure(value);
    if (measure < 0)
        return true;
    if (name == "width")
        picture->set_requested_width(measure);
    else if (name == "height")
        picture->set_requested_height(measure);
    else if (name == "hspace")
        picture->set_horizontal_spacing(measure);
    else if (name == "vspace")
        picture->set_vertical_spacing(measure);
    return true;
}

static void set_font_face(FONT_SPEC& font, const SYMBOL& face)
{
    // set_property reports through these two; the font here is a local copy, so neither is needed.
    bool layout_changed = false;
    bool redraw = false;
    font.set_property(FONT_NAME, TYPED_VALUE(face), layout_changed, redraw);
}

bool HTML_PARSER::font_attribute(const STRING& name, const STRING& value)
{
    if (name == "title")
        return title_attribute(name, value);
    // Starts from the font as the attributes before have left it, so "color" and "size" on one tag
    // add up. An unknown colour name or face returns before the copy is put in place and changes
    // nothing.
    FONT_SPEC font = copy_font_specification();
    if (name == "color") {
        if (value.get_length() > 0 && value.char_at(0) == u'#') {
            // "#336699" becomes the text "0xff336699", which is then read as a number.
            STRING hexadecimal("0xff");
            hexadecimal += value.mid(1);
            font.set_colour(COLOUR(uint32_t(hexadecimal.to_long())));
        } else {
            STRING named("html_");
            named += value;
            const SYMBOL colour(named);
            // "red" is looked up as the symbol "html_red", which counts only if it carries a
            // colour in 'colr'.
            if (colour.get_property(COLOUR_CODE).type_id() != TYPED_VALUE::TYPE_COLOUR)
                return true;
            font.set_colour(COLOUR::from_named_colour(colour));
        }
    } else if (name == "face") {
        FONT_RESOURCE found;
        find_font(found, value);
        if (found.is_empty())
            return true;
        set_font_face(font, SYMBOL(value));
    } else if (name == "size") {
        int32_t size_class = value.to_long();
        // A size with a minus sign is counted from class 3: "-1" gives 2. The result is then held
        // within 1 to 7, so "-5" gives 1 and "9" gives 7.
        if (value.get_length() > 0 && value.char_at(0) == u'-')
            size_class += 3;
        const int16_t narrowed = int16_t(size_class);
        font.set_size(get_skin().get_size_for_class(narrowed < 1 ? 1 : narrowed > 7 ? 7 : narrowed));
    } else {
        return true;
    }
    replace_current_html_font(font);
    return true;
}

bool HTML_PARSER::link_attribute(const STRING& name, const STRING& value)
{
    if (name == "title")
        return title_attribute(name, value);
    if (value.is_empty())
        return true;
    if (name == "href") {
        FONT_SPEC font = copy_font_specification();
        font.set_colour(COLOUR::from_named_colour(SYMBOL("html_hyperlink")));
        // Recolours only the entry start_font_copy pushed for this link, so the text after it has
        // its old colour again.
        replace_current_html_font(font);
        // Only a web address leaves the help; anything else names a page.
        const bool web = starts_with(value, "http://") || starts_with(value, "https://");
        EVENT link(four_char_code(web ? "OURL" : "IURL"), 0);
        link.set(URL, TYPED_VALUE(value));
        // Being an element property, the event goes on each glyph of the link and ends with the
        // element. Of "href" and "goto" on one tag the first one written sets it.
        set_element_property(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(link)));
        return true;
    }
    if (name == "name") {
        // The glyph count is the index the next glyph will get: with 12 glyphs so far the anchor
        // names glyph 12, which HTML_PANEL later scrolls to. Ahead of the body it is 0, the top of
        // the page.
        anchors.emplace(value, container ? container->get_glyph_count() : 0);
        return true;
    }
    if (name == "goto") {
        EVENT move(four_char_code("GOTO"), 0);
        move.set(SCREEN_ID, TYPED_VALUE(int32_t(3)));
        set_element_property(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(move)));
    }
    return true;
}
