/*
 * Finds, creates and links the transfer terms in a list, where a term is identified by its type
 * code and key together.
 */
#include "database/code/records/clubs/transfer_term_list.h"

TRANSFER_INFO* find_or_create_transfer_term(
    TRANSFER_TERM_LIST& terms, uint8_t type, bool create, int32_t key, DATABASE_RECORD* owner)
{
    for (int32_t i = 0; i < terms.get_count(); ++i) {
        TRANSFER_INFO* term = terms.get(int16_t(i));
        if (term && term->get_type() == type && term->get_key() == key)
            return term;
    }
    if (!create)
        return nullptr;
    TRANSFER_INFO* term = create_transfer_info(type);
    if (!term)
        return nullptr;
    term->set_key(key);
    term->initialise_from(owner);
    // The list takes over the term only when the add succeeds; after a refusal it must be deleted
    // here or it would leak.
    if (terms.add(term) < 0) {
        delete term;
        return nullptr;
    }
    return term;
}

void link_transfer_terms(TRANSFER_TERM_LIST& terms, DATABASE* database)
{
    for (int32_t i = int32_t(terms.get_count()) - 1; i >= 0; --i)
        terms.get(int16_t(i))->link(database);
}
