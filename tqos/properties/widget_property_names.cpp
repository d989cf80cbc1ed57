/*
 * Fills the table that turns property words into four-character codes and keeps the list of
 * routines that register the toolkit's classes. The two halves meet in start-up order: libraries
 * hand over their routines through add_class_registration, register_all_classes runs them, and
 * register_widget_properties then writes the general words over whatever codes the classes gave
 * the same words. The codes are stored on the shared symbols, where xml_name_to_code later finds
 * them, so both steps have to be done before a description is read. The list of routines is the
 * only state held here.
 */
#include "tqos/properties/widget_property_names.h"

#include "tqos/containers/step_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"

// [SECTION] Property words

void register_property_words(const PROPERTY_WORD* words, int32_t count)
{
    // The SYMBOL made here is dropped at once; what stays is the code its constructor stores as
    // the word's 'id  ' property. xml_name_to_code lowers a name before it looks for that
    // property, so a table entry should be in lower case: "WIDTH" in a document is looked up as
    // "width" and gives 'widt'. With a count of zero nothing is registered.
    for (int32_t i = 0; i < count; ++i)
        SYMBOL(words[i].word, words[i].code);
}

// In registration order. The words are the skins' own, misspellings and the
// blank in "delay type" included; codes ending in blanks are written out.
static constexpr PROPERTY_WORD WIDGET_PROPERTY_WORDS[] = {
    { "actions", four_char_code("acts") },
    { "action_event", four_char_code("acte") },
    { "active_rectangle", four_char_code("arct") },
    { "alignment", four_char_code("algn") },
    { "alternate_text", four_char_code("atxt") },
    { "attachments", four_char_code("atch") },
    { "auto_size", four_char_code("asiz") },
    { "background_colour", four_char_code("bkcl") },
    { "bottom", four_char_code("botm") },
    { "box_colour", four_char_code("bcol") },
    { "box_style", four_char_code("bsty") },
    { "box_transparency", four_char_code("btrn") },
    { "cached", four_char_code("cach") },
    { "category", four_char_code("catg") },
    { "changed_event", four_char_code("chev") },
    { "closed_event", four_char_code("clos") },
    { "class", four_char_code("clas") },
    { "click_event", four_char_code("clke") },
    { "code", four_char_code("code") },
    { "collapsed", four_char_code("cola") },
    { "colour", four_char_code("colr") },
    { "column", four_char_code("col ") },
    { "columns", four_char_code("cols") },
    { "contextual_event", four_char_code("conx") },
    { "contextual_items", four_char_code("coni") },
    { "contents", four_char_code("cont") },
    { "current_state", four_char_code("csta") },
    { "cursor", four_char_code("curs") },
    { "date", four_char_code("date") },
    { "debug_info", four_char_code("dinf") },
    { "default_state", four_char_code("defs") },
    { "default_properties", four_char_code("defp") },
    { "delta", four_char_code("dlta") },
    { "double_click_event", four_char_code("dcle") },
    { "dimensions", four_char_code("dimn") },
    { "disabled", four_char_code("disa") },
    { "duration", four_char_code("dura") },
    { "embed_in_frame", four_char_code("einf") },
    { "embedded_state", four_char_code("esta") },
    { "file", four_char_code("file") },
    { "font", four_char_code("font") },
    { "font_spec", four_char_code("fnts") },
    { "foreground_colour", four_char_code("fcol") },
    { "format", four_char_code("fmat") },
    { "gap", four_char_code("gap ") },
    { "greyed", four_char_code("clgy") },
    { "group", four_char_code("grup") },
    { "heading_class", four_char_code("hcls") },
    { "help_page", four_char_code("hlpg") },
    { "hidden", four_char_code("hidn") },
    { "hidden_no_layout", four_char_code("hdnl") },
    { "highest", four_char_code("hgst") },
    { "hint", four_char_code("hint") },
    { "history", four_char_code("hist") },
    { "horizontal", four_char_code("hori") },
    { "horizontal_scroll_bar_class", four_char_code("hsbc") },
    { "icon", four_char_code("icon") },
    { "icon_alignment", four_char_code("ical") },
    { "id", four_char_code("id  ") },
    { "image_mode", four_char_code("imod") },
    { "index", four_char_code("indx") },
    { "info", four_char_code("info") },
    { "inset", four_char_code("inse") },
    { "item", four_char_code("item") },
    { "items", four_char_code("itms") },
    { "late_loading", four_char_code("llod") },
    { "line_style", four_char_code("lsty") },
    { "key", four_char_code("key ") },
    { "kind", four_char_code("kind") },
    { "layout", four_char_code("layo") },
    { "left", four_char_code("left") },
    { "length", four_char_code("lgth") },
    { "lines", four_char_code("lnes") },
    { "lowest", four_char_code("lwst") },
    { "link", four_char_code("lnes") },
    { "max_height", four_char_code("mhei") },
    { "max_width", four_char_code("mwid") },
    { "max_value", four_char_code("maxv") },
    { "merge", four_char_code("merg") },
    { "message", four_char_code("mesg") },
    { "min_value", four_char_code("minv") },
    { "minimum_width", four_char_code("minw") },
    { "mode", four_char_code("mode") },
    { "modifiers", four_char_code("mods") },
    { "modifiers_old", four_char_code("oldm") },
    { "mouse_up_event", four_char_code("msue") },
    { "name", four_char_code("name") },
    { "offset", four_char_code("offs") },
    { "object", four_char_code("objt") },
    { "opened_event", four_char_code("open") },
    { "outline_colour", four_char_code("ocol") },
    { "own_state", four_char_code("osta") },
    { "panel", four_char_code("panl") },
    { "parent", four_char_code("prnt") },
    { "persistent_properties", four_char_code("pspr") },
    { "position", four_char_code("posn") },
    { "priority", four_char_code("prio") },
    { "property", four_char_code("prty") },
    { "properties", four_char_code("prop") },
    { "rate", four_char_code("rate") },
    { "rectangle", four_char_code("rect") },
    { "reason", four_char_code("reas") },
    { "right", four_char_code("rght") },
    { "save_current_state", four_char_code("scst") },
    { "save_default_state", four_char_code("sdst") },
    { "screen", four_char_code("scrn") },
    { "screen_id", four_char_code("scid") },
    { "screen_index", four_char_code("scin") },
    { "scroll_bar_class", four_char_code("scbc") },
    { "scroll_to_selection", four_char_code("sc2s") },
    { "section", four_char_code("sect") },
    { "selection", four_char_code("slct") },
    { "selected", four_char_code("sltd") },
    { "select_event", four_char_code("sele") },
    { "shared", four_char_code("shrd") },
    { "size", four_char_code("size") },
    { "sizing", four_char_code("szng") },
    { "speed", four_char_code("sped") },
    { "standard_spec", four_char_code("spec") },
    { "state", four_char_code("stat") },
    { "style", four_char_code("styl") },
    { "subtitle", four_char_code("subt") },
    { "target", four_char_code("targ") },
    { "text", four_char_code("text") },
    { "text_width", four_char_code("txtw") },
    { "title", four_char_code("titl") },
    { "trasparency", four_char_code("tran") },
    { "top", four_char_code("top ") },
    { "top_line", four_char_code("topl") },
    { "type", four_char_code("type") },
    { "value", four_char_code("valu") },
    { "vertical", four_char_code("vert") },
    { "vertical_scroll_bar_class", four_char_code("vsbc") },
    { "button_state", four_char_code("buts") },
    { "old_button_state", four_char_code("obts") },
    { "width", four_char_code("widt") },
    { "height", four_char_code("heig") },
    { "navigation_description", four_char_code("nvDS") },
    { "navigation_disabled", four_char_code("nvDI") },
    { "navigate_children", four_char_code("nvCH") },
    { "focus_on_click", four_char_code("foco") },
    { "navigation_sort_order", four_char_code("nvSO") },
    { "navigation_button", four_char_code("nvBT") },
    { "row_navigation_event", four_char_code("nvRW") },
    { "container_navigation_event", four_char_code("nvCO") },
    { "navigation_focus_event", four_char_code("nvFO") },
    { "navigation_jump_event", four_char_code("nvJE") },
    { "jump_to", four_char_code("nvJT") },
    { "jump_back", four_char_code("nvJB") },
    { "copy_navigation_state", four_char_code("cNst") },
    { "current_view_menu", four_char_code("CRvM") },
    { "current_view_container", four_char_code("CRvC") },
    { "current_filter_panel", four_char_code("cRfP") },
    { "current_non_filter_panel", four_char_code("cNfp") },
    { "scroll_enclosing_to_show", four_char_code("sEtS") },
    { "event_id", four_char_code("evid") },
    { "event_target", four_char_code("evtg") },
    { "event_flags", four_char_code("evfl") },
    { "event_level", four_char_code("evlv") },
    { "event_direct", four_char_code("evdt") },
    { "event_mask", four_char_code("mask") },
    { "delay type", four_char_code("dety") },
};

// Without this step a word still gets a code, but often a different one, because xml_name_to_code
// falls back to packing the first four characters. "width" would come out as 'widt' either way,
// while "background_colour" would give 'back' instead of 'bkcl' and "right" would give 'righ'
// instead of 'rght'. Code that asks for the registered codes would then not find the values.
// Calling it again stores the same codes once more.
void register_widget_properties()
{
    // The array overload takes the number of words from the table's type, so a new row needs no
    // count changed elsewhere. If a word stood in the table twice, the later row would decide its
    // code.
    register_property_words(WIDGET_PROPERTY_WORDS);
}

// [SECTION] The toolkit's classes

static STEP_ARRAY<CLASS_REGISTRATION, int32_t, 4>* class_registrations = nullptr;

// Only remembers the routine; nothing is registered until register_all_classes runs. A routine
// handed over after that run waits for the next one, so libraries have to call this first.
void add_class_registration(CLASS_REGISTRATION registration)
{
    // A null routine is turned away here because register_all_classes calls each entry without
    // testing it.
    if (!registration)
        return;
    // The list is made by the first routine handed over. The pointer starts as a constant null,
    // set before any constructor of a static object runs, so a library may hand over its routine
    // even from such a constructor, whatever order the libraries are initialised in.
    if (!class_registrations)
        class_registrations = new STEP_ARRAY<CLASS_REGISTRATION, int32_t, 4>;
    // Routines are compared by address, and a repeated one keeps its first place. Handing over A,
    // B and then A again leaves A, B, so B's codes still win over A's for a word both register.
    for (int32_t i = 0; i < class_registrations->get_count(); ++i)
        if (class_registrations->get(i) == registration)
            return;
    // The place in the list is the place in the run, so a library whose words should win has to
    // hand over its routine later than the others.
    class_registrations->add(registration);
}

// Keeps no record of having run: a second call runs the routines again, which puts the classes'
// codes back over the general ones until register_widget_properties is called again.
void register_all_classes()
{
    // The toolkit hands its registration over when the screen client
    // manager starts; before that there is nothing to run.
    if (!class_registrations)
        return;
    // The count is read again on each pass, so a routine that hands over another one while it runs
    // has that one run in the same loop, after those already waiting.
    for (int32_t i = 0; i < class_registrations->get_count(); ++i)
        class_registrations->get(i)();
}
