/*
 * Shows a tree of menu items as rows that can be folded, picked and walked with keys.
 * visible_nodes flattens the shown part of the tree, layout_nodes turns that into a rectangle per
 * node in geometry, and drawing and hit-testing read those rectangles. Changes call mark_dirty,
 * and the next user of the geometry lays it out again. Clicks, keys and properties end in
 * select_node, which moves the tick, sends the select event and subscribes to REVEAL_CURRENT for
 * scrolling. current and hovered are bare pointers into contents, so new contents must clear them.
 */
#include "ui/controls/tree_menu.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/controls/scrolling_box.h"
#include "ui/skin/appearance.h"
#include "ui/skin/resource_index.h"

#include <algorithm>

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE COLLAPSED = four_char_code("cola");
static constexpr PROPERTY_CODE SELECTED_COLOUR = four_char_code("sicl");
static constexpr PROPERTY_CODE HILIGHTED_COLOUR = four_char_code("hicl");
static constexpr PROPERTY_CODE ICON_ALIGNMENT = four_char_code("ical");
static constexpr PROPERTY_CODE INSET = four_char_code("inse");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE TICK = four_char_code("tick");
static constexpr PROPERTY_CODE ICON = four_char_code("icon");
static constexpr PROPERTY_CODE ITEM = four_char_code("item");

// The order matters: it matches the name table in picture(), and the entries up to LINE are the
// ones made with fixed sizes.
enum PICTURE_INDEX : int32_t { ITEM_PICTURE, ITEM_ALT, SEPARATOR, LINE, COLLAPSE, EXPAND, NORMAL, PICTURES };

static APPEARANCE* picture(int32_t index)
{
    static APPEARANCE* pictures[PICTURES] = {};
    static const char* const names[PICTURES] = { "tree_menu/item", "tree_menu/item_alt", "tree_menu/separator",
        "tree_menu/line", "tree_menu/collapse", "tree_menu/expand", "tree_menu/normal" };
    if (!pictures[index]) {
        const bool fixed = index <= LINE;
        pictures[index] = new APPEARANCE(STRING(names[index]), index != NORMAL, fixed, fixed);
    }
    return pictures[index];
}

static int16_t height_of(APPEARANCE* appearance) { return appearance ? appearance->get_height(WIDGET::ENABLED) : int16_t(0); }
static int16_t width_of(APPEARANCE* appearance) { return appearance ? appearance->get_width(WIDGET::ENABLED) : int16_t(0); }

TREE_MENU::TREE_MENU()
    : contents(new MENU_ITEM_SOURCE), selected_colour(COLOUR::from_named_colour(SYMBOL("selection"))),
      hilighted_colour(COLOUR::from_named_colour(SYMBOL("selection")))
{
    set_flags(0x400 | CLICKABLE | FOCUSABLE, true);
    select_link.set_event(four_char_code("itsl"));
    select_link.get_event()->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_THIS));
    font.init_from_skin(FONT_SPEC_FLAGS::MENU);
}

TREE_MENU::~TREE_MENU() = default;

const PERSISTENT_CLASS_INFO& TREE_MENU::class_info()
{
    return CLASS_INFO_TEMPLATE<TREE_MENU>::instance(four_char_code("tmen"), four_char_code("widg"), "TREE_MENU");
}

// [SECTION] The tree's nodes

void TREE_MENU::collect(MENU_ITEM_SOURCE& level, int32_t depth, std::vector<NODE>& out) const
{
    // Parents come before their children, in display order. A hidden node takes its whole subtree
    // with it, and the cast relies on is_expanded being true for folders alone.
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* node = level.get_item(i);
        if (!is_shown(node))
            continue;
        out.push_back({ node, &level, depth });
        if (is_expanded(node))
            collect(*static_cast<MENU_ITEM_SOURCE*>(node), depth + 1, out);
    }
}

std::vector<TREE_MENU::NODE> TREE_MENU::visible_nodes() const
{
    std::vector<NODE> nodes;
    if (!contents.is_empty())
        collect(*contents, 0, nodes);
    return nodes;
}

MENU_ITEM_SOURCE* TREE_MENU::parent_of(const MENU_ITEM* node) const
{
    if (contents.is_empty() || !node)
        return nullptr;
    // Searches from the top with a list of folders still to visit, folded and hidden ones
    // included, so a call can cost a walk over the whole tree. A top-level node yields contents
    // itself; nullptr at the end means the node is not in the tree.
    std::vector<MENU_ITEM_SOURCE*> pending { contents.get() };
    while (!pending.empty()) {
        MENU_ITEM_SOURCE* level = pending.back();
        pending.pop_back();
        for (int32_t i = 0; i < level->item_count(); ++i) {
            MENU_ITEM* item = level->get_item(i);
            if (item == node)
                return level;
            if (is_folder(item))
                pending.push_back(static_cast<MENU_ITEM_SOURCE*>(item));
        }
    }
    return nullptr;
}

bool TREE_MENU::holds_current(const MENU_ITEM& folder) const
{
    // Climbs from the current node's parent upwards, so a folder several levels above counts too,
    // but the current node itself doesn't. Reaching contents means no enclosing folder matched.
    for (const MENU_ITEM* inner = current; inner;) {
        MENU_ITEM_SOURCE* level = parent_of(inner);
        if (!level || level == contents.get())
            return false;
        if (level == &folder)
            return true;
        inner = level;
    }
    return false;
}

MENU_ITEM* TREE_MENU::first_node() const
{
    if (contents.is_empty())
        return nullptr;
    for (int32_t i = 0; i < contents->item_count(); ++i)
        if (MENU_ITEM* node = contents->get_item(i); is_shown(node) && node->is_enabled())
            return node;
    return nullptr;
}

MENU_ITEM* TREE_MENU::next_node(MENU_ITEM* node) const
{
    // An open folder is followed by its first usable child. Without one the search goes on as for
    // a leaf.
    if (is_expanded(node)) {
        MENU_ITEM_SOURCE* folder = static_cast<MENU_ITEM_SOURCE*>(node);
        for (int32_t i = 0; i < folder->item_count(); ++i)
            if (MENU_ITEM* child = folder->get_item(i); is_shown(child) && child->is_enabled())
                return child;
    }
    // Tries the later siblings, then those of the parent, and so on up. With folder A open over A1
    // and A2 and followed by B, A2 has no later sibling, so the climb to A finds B. Past the last
    // node the result is nullptr, which select_node ignores.
    for (MENU_ITEM* from = node; from;) {
        MENU_ITEM_SOURCE* level = parent_of(from);
        if (!level)
            return nullptr;
        for (int32_t i = level->index_of_item(from) + 1; i < level->item_count(); ++i)
            if (MENU_ITEM* sibling = level->get_item(i); is_shown(sibling) && sibling->is_enabled())
                return sibling;
        from = level == contents.get() ? nullptr : level;
    }
    return nullptr;
}

MENU_ITEM* TREE_MENU::last_descendant(MENU_ITEM* node) const
{
    // Goes down through the last shown child of one open folder after another; a folder that shows
    // no children is itself the answer.
    while (is_expanded(node)) {
        MENU_ITEM_SOURCE* folder = static_cast<MENU_ITEM_SOURCE*>(node);
        MENU_ITEM* last = nullptr;
        for (int32_t i = folder->item_count() - 1; i >= 0 && !last; --i)
            if (MENU_ITEM* child = folder->get_item(i); is_shown(child))
                last = child;
        if (!last)
            break;
        node = last;
    }
    return node;
}

MENU_ITEM* TREE_MENU::previous_node(MENU_ITEM* node) const
{
    // Mirrors next_node: with A open over A1 and A2, the step back from B lands on A2, not on A.
    MENU_ITEM_SOURCE* level = parent_of(node);
    if (!level)
        return nullptr;
    for (int32_t i = level->index_of_item(node) - 1; i >= 0; --i)
        if (MENU_ITEM* sibling = level->get_item(i); is_shown(sibling) && sibling->is_enabled())
            return last_descendant(sibling);
    // The first of its list: the parent folder, or the first node of the
    // tree at the top level.
    return level == contents.get() ? first_node() : level;
}

MENU_ITEM* TREE_MENU::find_node(MENU_ITEM_SOURCE& level, uint32_t id) const
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* node = level.get_item(i);
        if (!node)
            continue;
        // A node is compared before its contents, so of two equal ids the first in tree order
        // wins. Folding and visibility play no part.
        if (node->get_item_id() == id)
            return node;
        if (is_folder(node))
            if (MENU_ITEM* found = find_node(*static_cast<MENU_ITEM_SOURCE*>(node), id))
                return found;
    }
    return nullptr;
}

MENU_ITEM* TREE_MENU::find_ticked(MENU_ITEM_SOURCE& level) const
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* node = level.get_item(i);
        if (!node)
            continue;
        if (node->get_bool(TICK))
            return node;
        if (is_folder(node))
            if (MENU_ITEM* found = find_ticked(*static_cast<MENU_ITEM_SOURCE*>(node)))
                return found;
    }
    return nullptr;
}

// [SECTION] Layout

APPEARANCE* TREE_MENU::get_item_image(MENU_ITEM& node)
{
    if (node.is_separator())
        return picture(SEPARATOR);
    // alternation is 0 when there is no alternative picture; otherwise 1 or 2 says which picture
    // the next row gets, and asking flips it. Separators don't flip it. While drawing, this must
    // therefore be called once per row, or the stripes shift.
    if (alternation == 1) {
        alternation = 2;
        return picture(ITEM_PICTURE);
    }
    if (alternation == 2) {
        alternation = 1;
        return picture(ITEM_ALT);
    }
    return picture(ITEM_PICTURE);
}

void TREE_MENU::mark_dirty()
{
    layout_dirty = true;
    request_layout();
}

void TREE_MENU::layout_nodes()
{
    if (!layout_dirty)
        return;
    content_height = content_width = 0;
    has_icons = has_folders = false;
    geometry.clear();
    const std::vector<NODE> nodes = visible_nodes();
    const int16_t line_height = height_of(picture(LINE));
    int32_t y = 0;
    int32_t widest = 0;
    // First pass: rows are sized from picture and text alone, since the common icon size is known
    // only after the loop has seen the nodes.
    for (size_t i = 0; i < nodes.size(); ++i) {
        MENU_ITEM& node = *nodes[i].item;
        GEOMETRY& place = geometry[&node];
        int16_t height = height_of(get_item_image(node));
        if (height == 0)
            height = int16_t(font.get_line_height());
        const int16_t width
            = int16_t(std::clamp<int32_t>(font.measure_text_width(node.get_text(), /*all_advances=*/false), 0, 32000));
        place.area = RECTANGLE(int16_t(indent * nodes[i].depth), int16_t(y), width, height);
        const bool last_of_list = nodes[i].depth > 0
            && (i + 1 == nodes.size() || nodes[i + 1].depth < nodes[i].depth);
        const bool before_item = !node.is_separator() && i + 1 < nodes.size() && !nodes[i + 1].item->is_separator();
        // A line is drawn below an open folder, below the last row of a nested list, and between
        // two neighbours that aren't separators. For an open A over A1 followed by a closed B, A
        // and A1 get one and B, the last at top level, doesn't.
        place.line_below = place.line_below || is_expanded(&node) || last_of_list || before_item;
        y += height + (place.line_below ? line_height : 0);
        widest = std::max<int32_t>(widest, place.area.left + place.area.width);
        if (is_folder(&node))
            has_folders = true;
        if (node.has(ICON)) {
            PICTURE_RESOURCE icon;
            find_picture(icon, node.get(ICON).as_string(), PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
            if (!icon.is_empty() && icon->get_image()) {
                has_icons = true;
                icon_width = std::max(icon_width, icon->get_image()->get_width());
                icon_height = std::max(icon_height, icon->get_image()->get_height());
            }
        }
    }
    // A non-zero inset replaces the computed indent. Otherwise icons of 16 and marks of 9 give 25,
    // so depth 2 starts at 50. The first pass still used the previous indent; without folders the
    // depth is 0 throughout and that makes no difference.
    indent = inset != 0 ? inset : int16_t(icon_width + mark_width);
    if (has_icons || has_folders) {
        y = 0;
        widest = 0;
        for (const NODE& entry : nodes) {
            GEOMETRY& place = geometry[entry.item];
            RECTANGLE& area = place.area;
            // The row moves to its new top while its old bottom edge stays, and is then raised to
            // the icon and mark heights. With 14 high rows, 2 high lines and 16 high icons the
            // second row moves from 16 to 18, shrinks to 12 and ends up 16 high.
            const int32_t moved_down = y - area.top;
            int32_t height = std::max<int32_t>(area.height - moved_down, 0);
            if (has_icons)
                height = std::max<int32_t>(height, icon_height);
            if (has_folders)
                height = std::max<int32_t>(height, mark_height);
            const int32_t x = indent * entry.depth;
            const int32_t moved_right = x - area.left;
            const int32_t old_right = area.left + area.width;
            area = RECTANGLE(int16_t(x), int16_t(y), int16_t(std::max<int32_t>(area.width - moved_right, 0)), int16_t(height));
            // old_right + moved_right is the new left plus the full text width; the icon and mark
            // columns come on top.
            widest = std::max<int32_t>(widest,
                old_right + (has_icons ? icon_width : 0) + (has_folders ? mark_width : 0) + moved_right);
            y += height + (place.line_below ? line_height : 0);
        }
    }
    content_height = int16_t(std::min<int32_t>(y, 32767));
    // The 5s match the gaps draw_node leaves after the mark and the icon.
    content_width = int16_t(std::min<int32_t>(widest + 16 + (has_icons ? 5 : 0) + (has_folders ? 5 : 0), 32767));
    layout_dirty = false;
}

RECTANGLE TREE_MENU::get_node_rectangle(const MENU_ITEM* node) const
{
    const auto found = geometry.find(node);
    // Relative to the tree, before LEFT_MARGIN is added. A node that is hidden or folded away has
    // no entry and gives a default rectangle.
    return found == geometry.end() ? RECTANGLE() : found->second.area;
}

int16_t TREE_MENU::get_preferred_width()
{
    layout_nodes();
    return content_width;
}

int16_t TREE_MENU::get_preferred_height()
{
    layout_nodes();
    return content_height;
}

MENU_ITEM* TREE_MENU::node_at(int32_t y)
{
    layout_nodes();
    for (const NODE& entry : visible_nodes()) {
        const RECTANGLE area = get_node_rectangle(entry.item);
        // x plays no part, and the last row of pixels is left out: a node at 20 that is 16 high
        // answers to 20 up to 34. On the lines between nodes there is no node.
        if (y >= area.top && y <= area.top + area.height - 2)
            return entry.item;
    }
    return nullptr;
}

int32_t TREE_MENU::part_at(MENU_ITEM* node, COORDINATE relative)
{
    if (!node)
        return -1;
    const RECTANGLE area = get_node_rectangle(node);
    // Answers 0 on the mark, 1 elsewhere and -1 without a node. The mark zone is one pixel wider
    // than mark_width, and leaves have it too, so callers that care test is_folder.
    const bool on_mark = relative.x >= area.left && relative.x < area.left + mark_width + 1 && relative.y >= area.top
        && relative.y < area.top + area.height;
    return on_mark ? 0 : 1;
}

// [SECTION] Selection

void TREE_MENU::toggle(MENU_ITEM* folder)
{
    if (!is_folder(folder))
        return;
    // The fold state lives in the item itself, which is where collect_states reads it back.
    folder->set(COLLAPSED, TYPED_VALUE(!folder->get_bool(COLLAPSED)));
    mark_dirty();
    // With folders_open_on_select off, folding also makes the folder current, without tick or
    // event.
    if (!folders_open_on_select)
        current = folder;
    invalidate();
}

void TREE_MENU::send_select_event(MENU_ITEM& node)
{
    const EVENT* held = select_link.get_event();
    if (!held || contents.is_empty())
        return;
    // Works on a copy, so what one selection adds doesn't stay in the held event.
    EVENT event(*held);
    contents->collect_path_properties(&node, event);
    // The properties collected along the path may bring an event id, so the id is read again after
    // them. SELECTION and ITEM are set last and thus describe this node whatever the path held.
    event.read_id();
    event.set(SELECTION, TYPED_VALUE(node.get_item_id()));
    event.set(ITEM, node.as_value());
    send_event_to_target(event);
}

void TREE_MENU::select_node(MENU_ITEM* node, bool silently, bool from_closed_folder)
{
    // Lets callers pass on search results unchecked: nullptr, a disabled node and the current node
    // change nothing.
    if (!node || node == current || !node->is_enabled())
        return;
    if (is_folder(node) && folders_open_on_select) {
        // Only the folder of the node shown folds and unfolds when it is
        // picked: another folder, folded away on its pick, would leave the
        // previous folder's node shown under the name just picked.
        if (!from_closed_folder && holds_current(*node)) {
            // Folding it leaves the current node as it is. On the next pick the folder still holds
            // it, so toggle opens the folder and the search below comes back to the ticked current
            // node, which is not selected anew.
            toggle(node);
            if (!is_expanded(node))
                return;
        } else if (!is_expanded(node)) {
            toggle(node);
        }
        MENU_ITEM* ticked = find_ticked(*static_cast<MENU_ITEM_SOURCE*>(node));
        // The folder hands the selection on to its ticked node, or else to the node after it. If
        // that is a folder too, the true flag makes the call open it and go further in instead of
        // folding it.
        select_node(ticked ? ticked : next_node(node), silently, /*from_closed_folder=*/true);
        return;
    }
    if (current)
        current->set(TICK, TYPED_VALUE(false));
    current = node;
    // Exclusively over the whole tree: one node of it is ticked, the one
    // shown as selected.
    contents->tick_exclusively(node);
    if (!silently)
        send_select_event(*node);
    invalidate();
    // Once the layout the selection may have asked for is done, the box the
    // tree scrolls in brings the node into view.
    subscribe(REVEAL_CURRENT);
}

void TREE_MENU::reveal_current()
{
    // One shot: the next selection subscribes again.
    unsubscribe(REVEAL_CURRENT);
    if (!current)
        return;
    layout_nodes();
    const RECTANGLE node = get_node_rectangle(current);
    for (CONTAINER* parent = get_parent(); parent; parent = parent->get_parent()) {
        auto* box = dynamic_cast<SCROLLING_BOX*>(parent);
        if (!box)
            continue;
        const WIDGET* content = box->get_content();
        // Row within the content: a tree at 120 in content at 100 with the node at 300 gives 320,
        // and a height of 16 covers 320 to 335.
        const int32_t top = rectangle().top + node.top - (content ? content->rectangle().top : box->rectangle().top);
        const int32_t position = box->get_vertical_scroll_position();
        // Below the window it comes up to its bottom edge; above, down to
        // its top.
        box->scroll_to_show(top, top + node.height - 1, /*align_bottom=*/top > position);
        return;
    }
}

// [SECTION] Input

bool TREE_MENU::pointer_over(COORDINATE point)
{
    if (contents.is_empty())
        return false;
    // Takes off the same margin and origin that draw_tree adds, so the point is in the coordinates
    // of geometry.
    const COORDINATE relative(int16_t(point.x - rectangle().left - LEFT_MARGIN), int16_t(point.y - rectangle().top));
    MENU_ITEM* node = node_at(relative.y);
    const int32_t part = part_at(node, relative);
    // The part counts as well as the node, because the mark is drawn differently under the
    // pointer.
    if (node == hovered && part == hovered_part)
        return true;
    hovered = node;
    hovered_part = part;
    invalidate();
    return true;
}

bool TREE_MENU::on_key(EVENT& event)
{
    const int32_t code = event.get(four_char_code("code")).as_long();
    // Lets through 4, 5, 8, 9 and 12 to 15. For 4 and 5 nothing happens, yet the key counts as
    // handled.
    if (code < 4 || code > 15 || code == 6 || code == 7 || code == 10 || code == 11)
        return false;
    switch (code) {
    case 8: select_node(first_node(), /*silently=*/false, /*from_closed_folder=*/false); break;
    case 9:
        if (!contents.is_empty())
            for (int32_t i = contents->item_count() - 1; i >= 0; --i)
                if (MENU_ITEM* node = contents->get_item(i); is_shown(node)) {
                    select_node(last_descendant(node), /*silently=*/false, /*from_closed_folder=*/false);
                    break;
                }
        break;
    case 12:
        // An open folder folds first; a further press picks the parent folder, or the first node
        // from the top level.
        if (is_expanded(current)) {
            toggle(current);
        } else if (current) {
            MENU_ITEM_SOURCE* level = parent_of(current);
            select_node(level && level != contents.get() ? level : first_node(), /*silently=*/false,
                /*from_closed_folder=*/false);
        }
        break;
    case 13:
        // The counterpart: a closed folder opens first, and a further press steps to the node
        // after it.
        if (is_expanded(current))
            select_node(next_node(current), /*silently=*/false, /*from_closed_folder=*/false);
        else if (is_folder(current))
            toggle(current);
        break;
    case 14:
        if (current)
            select_node(previous_node(current), /*silently=*/false, /*from_closed_folder=*/false);
        break;
    case 15:
        if (current)
            select_node(next_node(current), /*silently=*/false, /*from_closed_folder=*/false);
        else
            select_node(first_node(), /*silently=*/false, /*from_closed_folder=*/false);
        break;
    }
    return true;
}

bool TREE_MENU::handle_message(uint32_t id, EVENT& event)
{
    const COORDINATE point = event.get(POSITION).as_coordinate();
    switch (id) {
    case four_char_code("init"):
        // The pictures are shared, so one loaded picture tells that an earlier tree has loaded the
        // set. The sizes below are read from them and so must come after.
        if (!picture(ITEM_PICTURE)->is_loaded())
            for (int32_t i = 0; i < PICTURES; ++i)
                picture(i)->load_images();
        alternation = height_of(picture(ITEM_ALT)) > 0 ? 1 : 0;
        mark_width = std::max({ width_of(picture(COLLAPSE)), width_of(picture(EXPAND)), width_of(picture(NORMAL)) });
        mark_height = std::max({ height_of(picture(COLLAPSE)), height_of(picture(EXPAND)), height_of(picture(NORMAL)) });
        break;
    case four_char_code("layo"):
        if (!contents.is_empty())
            layout_nodes();
        break;
    case four_char_code("msdv"):
    case four_char_code("msov"):
    case four_char_code("mshv"): pointer_over(point); break;
    case four_char_code("msmv"): return pointer_over(point);
    case four_char_code("msdn"):
        // Measured from the press itself, but for the node last hovered; used for the pressed look
        // of the mark.
        pressed_part = hovered ? part_at(hovered, COORDINATE(int16_t(point.x - rectangle().left - LEFT_MARGIN),
                                          int16_t(point.y - rectangle().top)))
                               : -1;
        invalidate();
        return false;
    case four_char_code("msup"):
        pressed_part = -1;
        invalidate();
        return false;
    case four_char_code("msex"):
        hovered = nullptr;
        hovered_part = pressed_part = -1;
        invalidate();
        return true;
    case four_char_code("clic"):
        // Acts on the node and part stored by the last pointer message. A leaf is selected
        // wherever it is hit; a folder folds on its mark and is picked beside it.
        if (!hovered)
            return false;
        if (!is_folder(hovered))
            select_node(hovered, /*silently=*/false, /*from_closed_folder=*/false);
        else if (hovered_part == 0)
            toggle(hovered);
        else if (hovered_part == 1)
            select_node(hovered, /*silently=*/false, /*from_closed_folder=*/false);
        return true;
    case four_char_code("dclc"):
        if (!is_folder(hovered))
            return false;
        toggle(hovered);
        return true;
    case four_char_code("keyp"): return on_key(event);
    case REVEAL_CURRENT: reveal_current(); return true;
    }
    return WIDGET::handle_message(id, event);
}

// [SECTION] Drawing

void TREE_MENU::draw_content(IMAGE_BASE& image)
{
    if (contents.is_empty() || contents->item_count() == 0)
        return;
    // The layout goes first because it flips the alternation through get_item_image; the reset
    // then makes the stripes start alike in each drawing.
    layout_nodes();
    if (alternation != 0)
        alternation = 1;
    draw_tree(*contents, image, 0);
}

void TREE_MENU::draw_tree(MENU_ITEM_SOURCE& level, IMAGE_BASE& image, int32_t depth)
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* node = level.get_item(i);
        if (!is_shown(node))
            continue;
        // A tree without a current node adopts the first shown ticked one, without sending an
        // event.
        if (!current && node->get_bool(TICK))
            current = node;
        RECTANGLE area = get_node_rectangle(node);
        area.left = int16_t(area.left + rectangle().left + LEFT_MARGIN);
        area.top = int16_t(area.top + rectangle().top);
        draw_node(*node, image, area, depth);
        if (is_expanded(node))
            draw_tree(*static_cast<MENU_ITEM_SOURCE*>(node), image, depth + 1);
    }
}

// A folded folder stands for the current node inside it. Only that one: a
// folder keeps a ticked node of its own (the page its record type shows),
// and every folded folder that drew its tick as a selection would light a
// row of its own.
bool TREE_MENU::shows_as_selected(const MENU_ITEM& node) const
{
    // Until it is drawn a tree given new contents takes their ticked node.
    const MENU_ITEM* selected = current ? current : (contents.is_empty() ? nullptr : find_ticked(*contents));
    if (&node == selected)
        return true;
    if (!show_selection_in_folders || !selected || !is_folder(&node) || is_expanded(&node))
        return false;
    for (const MENU_ITEM* inner = selected; inner;) {
        MENU_ITEM_SOURCE* level = parent_of(inner);
        if (!level || level == contents.get())
            return false;
        if (level == &node)
            return true;
        inner = level;
    }
    return false;
}

void TREE_MENU::draw_node(MENU_ITEM& node, IMAGE_BASE& image, const RECTANGLE& area, int32_t)
{
    // The row picture spans the tree's full width; the indent in area.left moves just the mark,
    // icon and text.
    const RECTANGLE row(rectangle().left, area.top, rectangle().width, area.height);
    const bool selected = shows_as_selected(node);
    uint32_t state = ENABLED;
    FONT_SPEC used = font;
    // Hovering takes precedence over selection. The disabled colour is applied last, so a selected
    // node that is disabled still gets the disabled text colour.
    if (&node == hovered && node.is_enabled()) {
        state |= MOUSE_OVER;
        used.set_colour(hilighted_colour);
    } else if (selected) {
        // A picture set has no selected look of its own: the selected node
        // shows the navigated one, under the selected colour.
        state |= SELECTED | NAVIGATION_MARK;
        used.set_colour(selected_colour);
    }
    if (!node.is_enabled()) {
        FONT_SPEC disabled;
        disabled.init_from_skin(FONT_SPEC_FLAGS::MENU | FONT_SPEC_FLAGS::DISABLED);
        used.set_colour(disabled.get_colour());
    }
    if (APPEARANCE* item = get_item_image(node))
        item->draw(image, row, state);
    const auto found = geometry.find(&node);
    if (found != geometry.end() && found->second.line_below) {
        RECTANGLE below = row;
        below.top = int16_t(below.top + area.height);
        below.height = height_of(picture(LINE));
        picture(LINE)->draw(image, below, ENABLED);
    }
    int32_t text_x = area.left;
    // Leaves skip the mark column too, so that texts at one depth line up. Starting at 20, with
    // marks of 9 and icons of 16, the text begins at 20 + 14 + 21 = 55.
    if (has_folders) {
        if (is_folder(&node)) {
            APPEARANCE* mark = picture(is_expanded(&node) ? COLLAPSE : EXPAND);
            const int16_t width = width_of(mark);
            const int16_t height = height_of(mark);
            int32_t y = area.top;
            if (icon_alignment & ALIGNMENT_FLAGS::CENTRE_Y)
                y = area.top + (area.height - height) / 2;
            uint32_t mark_state = ENABLED;
            if (&node == hovered && pressed_part == 0)
                mark_state |= PRESSED;
            else if (&node == hovered && hovered_part == 0)
                mark_state |= MOUSE_OVER;
            mark->draw(image, RECTANGLE(area.left, int16_t(y), width, height), mark_state);
        }
        text_x += mark_width + 5;
    }
    if (has_icons) {
        if (node.has(ICON)) {
            PICTURE_RESOURCE icon;
            find_picture(icon, node.get(ICON).as_string(), PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
            if (!icon.is_empty() && icon->get_image())
                image.draw_image(int16_t(text_x), area.top, icon->get_image(), IMAGE_BASE::BLEND, 255);
        }
        text_x += icon_width + 5;
    }
    const RECTANGLE text_area(int16_t(text_x), area.top, int16_t(std::max<int32_t>(row.left + row.width - text_x, 0)),
        area.height);
    used.draw_text(image, node.get_text(), text_area, ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y,
        /*draw_when_empty=*/false,
        nullptr, nullptr, nullptr);
}

// [SECTION] Properties

void TREE_MENU::collect_states(MENU_ITEM_SOURCE& level, PROPERTY_VALUE_LIST& out) const
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* node = level.get_item(i);
        if (!node)
            continue;
        // One flat list for the whole tree, keyed by item id; of nodes sharing an id the last one
        // visited is kept.
        out.set(node->get_item_id(), TYPED_VALUE(node->get_bool(COLLAPSED)));
        if (is_folder(node))
            collect_states(*static_cast<MENU_ITEM_SOURCE*>(node), out);
    }
}

void TREE_MENU::apply_states(MENU_ITEM_SOURCE& level, const PROPERTY_VALUE_LIST& states)
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* node = level.get_item(i);
        if (!node)
            continue;
        // Nodes the list doesn't name keep their state, and ids without a node are ignored.
        if (const TYPED_VALUE* state = states.find(node->get_item_id()))
            node->set(COLLAPSED, *state);
        if (is_folder(node))
            apply_states(*static_cast<MENU_ITEM_SOURCE*>(node), states);
    }
}

bool TREE_MENU::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (font.get_property(code, value) || select_link.get_property(code, value))
        return true;
    switch (code) {
    case ITEMS:
        value = contents->as_value();
        return true;
    case ICON_ALIGNMENT: ALIGNMENT_FLAGS(icon_alignment).to_typed_value(value); return true;
    case SELECTION: value = TYPED_VALUE(current ? current->get_item_id() : uint32_t(NO_ID)); return true;
    // The fold flags and the selected id together, in the form that set_property takes back under
    // STATE.
    case STATE: {
        PROPERTY_VALUE_LIST state;
        if (!contents.is_empty()) {
            PROPERTY_VALUE_LIST folders;
            collect_states(*contents, folders);
            state.set(COLLAPSED, TYPED_VALUE(folders));
        }
        if (current)
            state.set(SELECTION, TYPED_VALUE(current->get_item_id()));
        value = TYPED_VALUE(state);
        return true;
    }
    }
    return WIDGET::get_property(code, value);
}

bool TREE_MENU::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool layout_changed = false;
    bool redraw = false;
    if (font.set_property(code, value, layout_changed, redraw)) {
        if (layout_changed || redraw)
            mark_dirty();
        return true;
    }
    if (code == ITEMS) {
        MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(value);
        // contents takes its own hold of the item before the one from from_value is released. An
        // item without a submenu leaves the old contents in place.
        if (item && item->has_submenu())
            contents = static_cast<MENU_ITEM_SOURCE*>(item);
        if (item)
            item->release();
        current = hovered = nullptr;
        mark_dirty();
        return true;
    }
    if (select_link.set_property(code, value))
        return true;
    switch (code) {
    case SELECTED_COLOUR: selected_colour = COLOUR::from_value(value); return true;
    case HILIGHTED_COLOUR: hilighted_colour = COLOUR::from_value(value); return true;
    case ICON_ALIGNMENT: {
        ALIGNMENT_FLAGS flags;
        flags.from_typed_value(value);
        icon_alignment = flags.get_bits();
        return true;
    }
    case INSET:
        inset = value.as_short();
        mark_dirty();
        return true;
    case SELECTION:
        // An unknown id gives nullptr, which leaves the selection as it is. A valid one is treated
        // like a click, event included.
        if (contents.is_empty())
            current = nullptr;
        else
            select_node(find_node(*contents, value.as_unsigned_long()), /*silently=*/false,
                /*from_closed_folder=*/false);
        return true;
    case STATE: {
        if (contents.is_empty())
            return true;
        const PROPERTY_VALUE_LIST& state = value.as_property_list();
        // The folds go in before the selection, as picking a folder may open it again.
        if (const TYPED_VALUE* folders = state.find(COLLAPSED))
            apply_states(*contents, folders->as_property_list());
        mark_dirty();
        if (const TYPED_VALUE* selection = state.find(SELECTION))
            select_node(find_node(*contents, selection->as_unsigned_long()), /*silently=*/false,
                /*from_closed_folder=*/false);
        return true;
    }
    }
    return WIDGET::set_property(code, value);
}
