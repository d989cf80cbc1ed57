/*
 * Searches record lists by free text and keeps that search as the last rule of a record filter.
 * The rule's text and each record's rendering go through the same character fold, so the two sides
 * can be compared unit by unit. The words of the text are cut once and kept in the filter context
 * together with reusable buffers; each record is then rendered, folded and searched for every
 * word. The filter reaches its name rule by position, so adding rules has to preserve the order.
 */
#include "database/editor/filters/db_record_filter.h"

#include "database/code/database_record.h"
#include "database/code/db_record_filter_item.h"
#include "database/editor/filters/data_item_filter_panel.h"
#include "tqos/filters/filter_context.h"
#include "tqos/properties/class_registry.h"
#include "tqos/system/stream.h"
#include "ui/controls/table.h"
#include "tqos/text/characters.h"

#include <memory>
#include <string>
#include <vector>

// [SECTION] The search's fold

namespace {

// The two limits size BASE_LETTERS and index it, so they and the table must change together.
constexpr char16_t FIRST_FOLDED = 192;
constexpr char16_t LAST_FOLDED = 383;

// The base letters of 192 (À) ... 383 (ſ); null keeps the character (× and
// ÷, which are no letters).
const char* const BASE_LETTERS[LAST_FOLDED - FIRST_FOLDED + 1] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I", "D", "N", "O",
    "O", "O", "O", "O", nullptr, "O", "U", "U", "U", "U", "Y", "TH", "ss", "a", "a", "a", "a", "a",
    "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", "d", "n", "o", "o", "o", "o", "o", nullptr,
    "o", "u", "u", "u", "u", "y", "th", "y", "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C",
    "c", "C", "c", "D", "d", "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G",
    "g", "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i", "I", "i",
    "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L", "l", "L", "l", "N", "n",
    "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o", "O", "o", "OE", "oe", "R", "r", "R", "r",
    "R", "r", "S", "s", "S", "s", "S", "s", "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u",
    "U", "u", "U", "u", "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};

void append_folded(char16_t unit, bool case_sensitive, std::u16string& out)
{
    // The table is indexed from 192: É is 201, so entry 9 gives "E", which becomes "e" unless case
    // counts. A unit outside the range, or one with a null entry, stays itself apart from lower
    // case.
    const char* base = unit >= FIRST_FOLDED && unit <= LAST_FOLDED ? BASE_LETTERS[unit - FIRST_FOLDED] : nullptr;
    if (!base) {
        out.push_back(case_sensitive ? unit : to_lower_char(unit));
        return;
    }
    // One unit can become two: Æ gives "AE", so the output may be longer than the input.
    for (; *base; ++base) {
        const char16_t letter = char16_t(uint8_t(*base));
        out.push_back(case_sensitive ? letter : to_lower_char(letter));
    }
}

std::u16string fold_units(const STRING& text, bool case_sensitive)
{
    std::u16string out;
    out.reserve(size_t(text.get_length()));
    for (const char16_t unit : text.view())
        append_folded(unit, case_sensitive, out);
    return out;
}

bool is_word_break(char16_t unit)
{
    // Just these four characters part words; a no-break space, for instance, stays inside its
    // word.
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

// The rule's words, folded once for a whole pass over a list.
class SEARCH_WORDS : public FILTER_CONTEXT_CACHE {
public:
    SEARCH_WORDS(const STRING& text, bool case_sensitive)
    {
        const std::u16string folded = fold_units(text, case_sensitive);
        size_t start = 0;
        while (start < folded.size()) {
            if (is_word_break(folded[start])) {
                ++start;
                continue;
            }
            size_t end = start;
            while (end < folded.size() && !is_word_break(folded[end]))
                ++end;
            // Runs of blanks leave no empty words: "Al  Smith" gives "al" and "smith" when case is
            // ignored.
            words.push_back(folded.substr(start, end - start));
            start = end;
        }
    }

    std::vector<std::u16string> words;
    // Reused for every record of the pass, so that a search allocates
    // nothing per record once the buffers have grown.
    STRING rendering;
    // Holds the folded rendering of the record under test, and is cleared before each use.
    std::u16string folded;
};

} // namespace

STRING search_fold(const STRING& text, bool case_sensitive)
{
    const std::u16string folded = fold_units(text, case_sensitive);
    return STRING(folded.data(), int32_t(folded.size()));
}

const DATABASE_RECORD* filter_item_record(const FILTERABLE& item)
{
    return DB_RECORD_FILTER_ITEM::record_of(item);
}

// [SECTION] DB_RECORD_NAME_FILTER_RULE

DB_RECORD_NAME_FILTER_RULE::DB_RECORD_NAME_FILTER_RULE() : FILTER_RULE(KIND::SIMPLE) { }

DB_RECORD_NAME_FILTER_RULE::~DB_RECORD_NAME_FILTER_RULE() = default;

bool DB_RECORD_NAME_FILTER_RULE::write(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(case_sensitive) && text.write(stream);
}

bool DB_RECORD_NAME_FILTER_RULE::read(INPUT_STREAM& stream)
{
    uint8_t new_case_sensitive = 0;
    STRING new_text;
    if (!stream.read_byte(new_case_sensitive) || !new_text.read(stream))
        return false;
    // Both parts are read into locals first and stored here once the whole rule has arrived.
    case_sensitive = new_case_sensitive;
    text = new_text;
    return true;
}

bool DB_RECORD_NAME_FILTER_RULE::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    if (text.is_empty())
        return true;
    // The tag check is what makes the static_cast below valid; items of another kind fail a rule
    // that has text.
    if (item.get_filter_tag() != DB_RECORD_FILTER_ITEM::FILTER_TAG)
        return false;
    const auto& record_item = static_cast<const DB_RECORD_FILTER_ITEM&>(item);
    if (!record_item.get_record())
        return false;
    // The words are built from the text and flag as they stand at the first record, so neither may
    // change during a pass.
    SEARCH_WORDS& search = context.cached<SEARCH_WORDS>(
        this, [this] { return std::make_unique<SEARCH_WORDS>(text, case_sensitive != 0); });
    const char* format = record_item.get_format();
    // An empty format is passed on as null, just like a missing one.
    record_item.get_record()->render(search.rendering, format && format[0] != '\0' ? format : nullptr);
    if (search.rendering.is_empty())
        return true;
    // A text of blanks alone has no word, and so finds nothing.
    if (search.words.empty())
        return false;
    search.folded.clear();
    for (const char16_t unit : search.rendering.view())
        append_folded(unit, case_sensitive != 0, search.folded);
    for (const std::u16string& word : search.words)
        if (search.folded.find(word) == std::u16string::npos)
            return false;
    return true;
}

void DB_RECORD_NAME_FILTER_RULE::add_widgets(CONTAINER* container, const PROPERTY_VALUE_LIST& properties)
{
    if (!container)
        return;
    static constexpr PROPERTY_CODE ROW = four_char_code("row ");
    static constexpr PROPERTY_CODE COLUMN = four_char_code("col ");
    static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
    WIDGET* panel = nullptr;
    // In a table the panel takes the cell the properties name; elsewhere it
    // is one more child.
    auto* table = dynamic_cast<TABLE*>(container);
    // A table without a row property is treated like any other container.
    if (table && properties.has(ROW)) {
        // The position is used up by the call itself, so the copy handed to the cell widget no
        // longer carries row and column.
        PROPERTY_VALUE_LIST cell(properties);
        cell.remove(ROW);
        cell.remove(COLUMN);
        panel = table->create_cell_widget(properties.get(COLUMN).as_long(), properties.get(ROW).as_long(),
            &DB_RECORD_NAME_FILTER_PANEL::class_info(), cell);
    } else {
        panel = container->create_child(&DB_RECORD_NAME_FILTER_PANEL::class_info(), properties);
    }
    // Passed as a FILTER_RULE pointer because the panel casts the void pointer back to that type
    // before it checks the class.
    if (panel)
        panel->set_property(VALUE, TYPED_VALUE(static_cast<const void*>(static_cast<FILTER_RULE*>(this))));
}

void DB_RECORD_NAME_FILTER_RULE::copy_from(const FILTER_RULE& other)
{
    // A source of another class, or the rule itself, changes nothing.
    const auto* source = dynamic_cast<const DB_RECORD_NAME_FILTER_RULE*>(&other);
    if (!source || source == this)
        return;
    case_sensitive = source->case_sensitive;
    text = source->text;
}

// [SECTION] DB_RECORD_FILTER

DB_RECORD_FILTER::DB_RECORD_FILTER(uint8_t combine_mode, EDITING editing) : FILTER(STRING(), combine_mode, editing)
{
    // The name rule goes in at construction, so rules later added through add_rule are placed
    // before it.
    FILTER::add_rule(new DB_RECORD_NAME_FILTER_RULE);
}

DB_RECORD_FILTER::~DB_RECORD_FILTER() = default;

const PERSISTENT_CLASS_INFO& DB_RECORD_FILTER::class_info()
{
    return CLASS_INFO_TEMPLATE<DB_RECORD_FILTER>::instance(CLASS_ID, BASE_KIND, "DB_RECORD_FILTER");
}

FILTER_RULE* DB_RECORD_FILTER::create_rule(uint32_t kind_tag)
{
    if (kind_tag == DB_RECORD_NAME_FILTER_RULE::KIND_TAG)
        return new DB_RECORD_NAME_FILTER_RULE;
    return nullptr;
}

MENU_ITEM_SOURCE* DB_RECORD_FILTER::build_rule_menu()
{
    return nullptr;
}

void DB_RECORD_FILTER::add_rule(FILTER_RULE* rule)
{
    if (!rule)
        return;
    FILTER_RULE_LIST& rules = get_rules();
    if (rules.get_count() == 0) {
        rules.add(rule);
        return;
    }
    // With the rules A and name, the count is 2 and the new rule goes in at 1, giving A, new,
    // name.
    rules.insert(rule, rules.get_count() - 1);
}

DB_RECORD_NAME_FILTER_RULE* DB_RECORD_FILTER::get_name_rule() const
{
    const int32_t count = get_rule_count();
    if (count == 0)
        return nullptr;
    // The cast gives null when the last rule is of another class, so callers must allow for that
    // even in a filled filter.
    return dynamic_cast<DB_RECORD_NAME_FILTER_RULE*>(get_rules().get(count - 1));
}

const STRING& DB_RECORD_FILTER::get_name_rule_text() const
{
    // The method returns a reference, so the empty text has to outlive the call.
    static const STRING empty;
    const DB_RECORD_NAME_FILTER_RULE* rule = get_name_rule();
    return rule ? rule->get_text() : empty;
}

void DB_RECORD_FILTER::set_name_rule_text(const STRING& new_text)
{
    if (DB_RECORD_NAME_FILTER_RULE* rule = get_name_rule())
        rule->set_text(new_text);
}
