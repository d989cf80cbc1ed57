/*
 * Keeps the database's list of which person speaks which language, as heap links that the list
 * owns and deletes. A load runs in a fixed order: read_from_stream appends links that hold bare
 * indices, link_references turns these into records, and clean_and_sort drops the dead links and
 * orders the rest. The look-ups then find their place by binary search with compare, while sorting
 * and inserting use the stricter compare_for_sorting. The two must agree on order, so a change to
 * one has to be matched in the other.
 */
#include "database/code/records/people/person_language_links.h"

#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/stored_fields.h"
#include "tqos/containers/array.h"
#include "tqos/system/stream.h"

#include <algorithm>

PERSON* PERSON_LANGUAGE_LINK::get_person() const
{
    return static_cast<PERSON*>(person.get());
}

LANGUAGE* PERSON_LANGUAGE_LINK::get_language() const
{
    return static_cast<LANGUAGE*>(language.get());
}

PERSON_LANGUAGE_LINK_LIST::~PERSON_LANGUAGE_LINK_LIST()
{
    clear();
}

// Gives 0 as soon as a missing language or a level below 1 leaves nothing more to tell apart.
// Equality is therefore not transitive: a key without a language equals two links that differ from
// each other. That suits a search key but breaks what std::stable_sort asks of its comparison, so
// never sort with this.
int32_t PERSON_LANGUAGE_LINK_LIST::compare(const PERSON_LANGUAGE_LINK& a, const PERSON_LANGUAGE_LINK& b)
{
    const PERSON* person_a = a.get_person();
    const PERSON* person_b = b.get_person();
    // Two links without a person count as the same person and go on to the languages, as do two
    // records that share a table index.
    if (person_a != person_b) {
        if (!person_a)
            return 1;
        if (!person_b)
            return -1;
        if (person_a->get_table_index() != person_b->get_table_index())
            return person_a->get_table_index() < person_b->get_table_index() ? -1 : 1;
    }
    const LANGUAGE* language_a = a.get_language();
    const LANGUAGE* language_b = b.get_language();
    if (!language_a || !language_b)
        return 0;
    if (language_a->get_table_index() != language_b->get_table_index())
        return language_a->get_table_index() < language_b->get_table_index() ? -1 : 1;
    if (a.level < 1 || b.level < 1)
        return 0;
    // Both levels are at least 1 here: level 10 against level 4 gives 4 - 10 = -6, so the higher
    // one goes first.
    return int32_t(b.level) - int32_t(a.level);
}

int32_t PERSON_LANGUAGE_LINK_LIST::compare_for_sorting(const PERSON_LANGUAGE_LINK& a, const PERSON_LANGUAGE_LINK& b)
{
    // Every field decides, a missing record after a present one, so that
    // links in any order sort to one order.
    auto by_index = [](const DATABASE_RECORD* x, const DATABASE_RECORD* y) {
        // A present x against a missing y gives 0 - 1 = -1 and goes first; two missing ones give 0
        // and leave it to the next field.
        if (!x || !y)
            return int32_t(!x) - int32_t(!y);
        return x->get_table_index() < y->get_table_index() ? -1 : x->get_table_index() > y->get_table_index() ? 1 : 0;
    };
    if (const int32_t persons = by_index(a.get_person(), b.get_person()))
        return persons;
    if (const int32_t languages = by_index(a.get_language(), b.get_language()))
        return languages;
    // Level -1 comes after the spoken levels of the same language. get_person_languages relies on
    // this to take a language out after an earlier link has put it in.
    return int32_t(b.level) - int32_t(a.level);
}

// The link stays the list's own, so the pointer holds only until a call that deletes it, such as
// clear or remove_person.
PERSON_LANGUAGE_LINK* PERSON_LANGUAGE_LINK_LIST::get_link(int32_t index) const
{
    return index >= 0 && index < get_count() ? links[size_t(index)] : nullptr;
}

void PERSON_LANGUAGE_LINK_LIST::clear()
{
    for (PERSON_LANGUAGE_LINK* link : links)
        delete link;
    links.clear();
    links.shrink_to_fit();
}

// [SECTION] Stream form and linking

namespace {

// A link's stored fields, for reading and writing: i32 person, i32
// language, i8 level. No version changed them.
template <typename FIELDS, typename LINK>
bool transfer_link(FIELDS& fields, LINK& link)
{
    // The order of these calls is the stream layout in both directions, and && stops at the first
    // field that fails.
    return fields(link.person) && fields(link.language) && fields(link.level);
}

} // namespace

// Appends to what the list already holds and does not sort. After a failure the links read so far
// stay in the list, which still owns them.
bool PERSON_LANGUAGE_LINK_LIST::read_from_stream(INPUT_STREAM& stream)
{
    uint32_t count = 0;
    if (!stream.read_unsigned_long(count))
        return false;
    // No room is set aside for the count read: a damaged count must not
    // ask for memory the stream cannot fill.
    RECORD_READER reader(stream, ANY_VERSION);
    for (uint32_t i = 0; i < count; ++i) {
        PERSON_LANGUAGE_LINK* link = new PERSON_LANGUAGE_LINK;
        if (!transfer_link(reader, *link)) {
            // The list does not have the half-read link yet, so nothing else would delete it.
            delete link;
            return false;
        }
        links.push_back(link);
    }
    return true;
}

bool PERSON_LANGUAGE_LINK_LIST::write_to_stream(OUTPUT_STREAM& stream) const
{
    if (!stream.write_unsigned_long(uint32_t(get_count())))
        return false;
    RECORD_WRITER writer(stream);
    for (const PERSON_LANGUAGE_LINK* link : links)
        if (!transfer_link(writer, *link))
            return false;
    return true;
}

namespace {

// Links one field as `link_pass` does; an index that names no record here
// (a person the reduced loading left out, say) is kept, unlinked and
// without a record, so that saving writes back what was read rather than
// losing the reference.
void link_keeping_unresolved(STORED_REFERENCE& field,
    void (*link_pass)(STORED_REFERENCE&, const DATABASE*, const DATABASE_TABLE_BASE*), const DATABASE* database,
    const DATABASE_TABLE_BASE* table)
{
    // Taken before the pass, which may change what the field holds.
    const uint32_t read_index = field.get_stored_index();
    link_pass(field, database, table);
    // A field the pass left unlinked, one that found its record and one that stored no reference
    // are all left alone.
    if (field.is_linked() && !field.get() && read_index != STORED_REFERENCE::NONE)
        field.set_stored_index(read_index);
}

} // namespace

bool PERSON_LANGUAGE_LINK_LIST::link_references(const DATABASE* database)
{
    if (!database)
        return true;
    for (PERSON_LANGUAGE_LINK* link : links) {
        link_keeping_unresolved(link->person, link_people_reference, database, database->get_person_table());
        link_keeping_unresolved(link->language, link_world_reference, database, database->get_language_table());
    }
    return true;
}

void PERSON_LANGUAGE_LINK_LIST::clean_and_sort()
{
    // Only the links of persons taken out of the table go: a link whose
    // person did not resolve keeps its language and level.
    for (PERSON_LANGUAGE_LINK*& link : links) {
        const PERSON* person = link->get_person();
        if (person && person->get_table_index() < 0) {
            delete link;
            link = nullptr;
        }
    }
    // The loop only nulls the slots. Removing them afterwards in one go keeps the iteration valid
    // and the remaining links in order.
    links.erase(std::remove(links.begin(), links.end(), nullptr), links.end());
    links.shrink_to_fit();
    // Stable, so that links that compare equal keep their order and a file
    // saved twice is the same.
    std::stable_sort(links.begin(), links.end(),
        [](const PERSON_LANGUAGE_LINK* a, const PERSON_LANGUAGE_LINK* b) { return compare_for_sorting(*a, *b) < 0; });
}

// [SECTION] Look-ups

int32_t PERSON_LANGUAGE_LINK_LIST::lower_bound(const PERSON_LANGUAGE_LINK& key) const
{
    // Links before low compare below the key, links from high on do not. With 8 links and the
    // answer at 5, middle is 4, 6, then 5, and both ends meet at 5. This holds only while the list
    // is sorted.
    int32_t low = 0;
    int32_t high = get_count();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (compare(*links[size_t(middle)], key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

PERSON_LANGUAGE_LINK* PERSON_LANGUAGE_LINK_LIST::find_first(const PERSON_LANGUAGE_LINK& key) const
{
    const int32_t index = lower_bound(key);
    // lower_bound may give the end of the list or a link past the key, so the match is checked
    // here.
    if (index < get_count() && compare(*links[size_t(index)], key) == 0)
        return links[size_t(index)];
    return nullptr;
}

PERSON_LANGUAGE_LINK* PERSON_LANGUAGE_LINK_LIST::find(const PERSON* person, const LANGUAGE* language) const
{
    if (!person)
        return nullptr;
    PERSON_LANGUAGE_LINK key;
    key.person.set(const_cast<PERSON*>(person));
    key.language.set(const_cast<LANGUAGE*>(language));
    // Level -1 makes compare ignore the level, so a link of any level can match.
    key.level = -1;
    // A link without a language compares equal to every key of its
    // person; the link asked for is the one of that language.
    for (int32_t index = lower_bound(key); index < get_count(); ++index) {
        PERSON_LANGUAGE_LINK* link = links[size_t(index)];
        if (compare(*link, key) != 0)
            break;
        // Without a language the person's first link is the answer.
        if (!language || link->get_language() == language)
            return link;
    }
    return nullptr;
}

// Takes over the link and needs a list that is already sorted, or upper_bound finds no meaningful
// place.
void PERSON_LANGUAGE_LINK_LIST::insert_in_order(PERSON_LANGUAGE_LINK* link)
{
    // After the links that sort equal, as the stable sort puts them.
    const auto position = std::upper_bound(links.begin(), links.end(), link,
        [](const PERSON_LANGUAGE_LINK* a, const PERSON_LANGUAGE_LINK* b) { return compare_for_sorting(*a, *b) < 0; });
    links.insert(position, link);
}

bool PERSON_LANGUAGE_LINK_LIST::add(PERSON* person, LANGUAGE* language, int8_t level, bool keep_sorted)
{
    // A link of level -1 takes a language away, so it may name the nation's first language and
    // needs no nation. Any other level needs a person with a nation, and a language that the
    // nation does not already give as its first.
    if (level != -1) {
        const NATION* nation = person ? person->get_nation() : nullptr;
        if (!nation)
            return false;
        if (language && nation->get_first_language() == language)
            return false;
    }
    PERSON_LANGUAGE_LINK* link = new PERSON_LANGUAGE_LINK;
    link->person.set(person);
    link->language.set(language);
    // Only the top is limited: 15 becomes 10, while lower values are stored as given.
    link->level = level > 10 ? int8_t(10) : level;
    if (keep_sorted) {
        insert_in_order(link);
    } else {
        // This can leave the list out of order, so clean_and_sort has to run before the next
        // binary look-up.
        links.push_back(link);
    }
    return true;
}

void PERSON_LANGUAGE_LINK_LIST::remove_person(const PERSON* person)
{
    if (!person)
        return;
    // Matching by unique id also catches links to a different record with the same id, where
    // get_links_of compares the pointers.
    const int32_t id = person->get_unique_id();
    for (PERSON_LANGUAGE_LINK*& link : links) {
        const PERSON* linked = link->get_person();
        if (linked && linked->get_unique_id() == id) {
            delete link;
            link = nullptr;
        }
    }
    links.erase(std::remove(links.begin(), links.end(), nullptr), links.end());
    links.shrink_to_fit();
}

std::vector<std::pair<LANGUAGE*, int8_t>> PERSON_LANGUAGE_LINK_LIST::get_links_of(const PERSON* person) const
{
    // Holds copies, not the links themselves, so the result outlives their deletion; move_links
    // depends on that.
    std::vector<std::pair<LANGUAGE*, int8_t>> spoken;
    for (const PERSON_LANGUAGE_LINK* link : links)
        if (person && link->get_person() == person)
            spoken.emplace_back(link->get_language(), link->level);
    return spoken;
}

void PERSON_LANGUAGE_LINK_LIST::replace_links_of(
    PERSON* person, const std::vector<std::pair<LANGUAGE*, int8_t>>& spoken)
{
    if (!person)
        return;
    for (PERSON_LANGUAGE_LINK*& link : links)
        if (link->get_person() == person) {
            delete link;
            link = nullptr;
        }
    // The null slots must go before insert_in_order runs, as its comparison dereferences each link
    // it looks at.
    links.erase(std::remove(links.begin(), links.end(), nullptr), links.end());
    for (const auto& [language, level] : spoken) {
        auto* link = new PERSON_LANGUAGE_LINK;
        link->person.set(person);
        link->language.set(language);
        link->level = level;
        insert_in_order(link);
    }
}

std::vector<PERSON*> PERSON_LANGUAGE_LINK_LIST::find_speakers(const LANGUAGE* language) const
{
    std::vector<PERSON*> speakers;
    for (const PERSON_LANGUAGE_LINK* link : links) {
        PERSON* person = link->get_person();
        // A person may have several links to one language, hence the search among those already
        // found. Links of level -1 count too.
        if (language && person && link->get_language() == language
            && std::find(speakers.begin(), speakers.end(), person) == speakers.end())
            speakers.push_back(person);
    }
    return speakers;
}

void PERSON_LANGUAGE_LINK_LIST::move_links(const PERSON* from, PERSON* to)
{
    // Without the test for the same person, the second call below would delete the links the first
    // one had just made.
    if (!from || from == to)
        return;
    // Links that `to` had before are deleted, not merged with the new ones.
    replace_links_of(to, get_links_of(from));
    replace_links_of(const_cast<PERSON*>(from), {});
}

void PERSON_LANGUAGE_LINK_LIST::get_person_languages(const PERSON* person, ARRAY<LANGUAGE*, int8_t>& out) const
{
    out.clear(/*delete_elements=*/false, /*free_memory=*/true);
    if (!person)
        return;
    auto holds = [&out](const LANGUAGE* language) {
        for (int32_t i = 0; i < out.get_count(); ++i)
            if (out.get(int8_t(i)) == language)
                return true;
        return false;
    };
    if (const NATION* nation = person->get_nation()) {
        if (LANGUAGE* first = nation->get_first_language())
            out.add(first);
        if (person->is_human_manager()) {
            for (int32_t i = 1; i <= 2; ++i) {
                LANGUAGE* further = nation->get_language(i);
                const uint8_t level = nation->get_language_level(i);
                // A further language counts at level 0 or 21, say, but not at 15.
                if (further && (level == 0 || level > 20) && !holds(further))
                    out.add(further);
            }
        }
    }
    PERSON_LANGUAGE_LINK key;
    // The key has no language, so it equals every link of the person and lower_bound lands on the
    // first of them.
    key.person.set(const_cast<PERSON*>(person));
    for (int32_t index = lower_bound(key); index < get_count(); ++index) {
        const PERSON_LANGUAGE_LINK& link = *links[size_t(index)];
        // Entries of `out` are addressed by int8_t, so the count must stay well below 128.
        if (link.get_person() != person || out.get_count() > 100)
            break;
        LANGUAGE* language = link.get_language();
        if (link.level == -1) {
            // Runs from the end down, so that a removal does not shift entries still to be looked
            // at.
            for (int32_t i = out.get_count() - 1; i >= 0; --i)
                if (out.get(int8_t(i)) == language)
                    out.remove(int8_t(i), /*delete_removed=*/false, /*keep_order=*/true);
        } else if (language && !holds(language)) {
            out.add(language);
        }
    }
}
