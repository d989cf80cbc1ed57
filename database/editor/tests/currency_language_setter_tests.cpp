/*
 * Runs the setters of currency and language records through tables of cases. A make function
 * builds a record with known values, and each row gives a setter, a reader for its field, the
 * value to send, the value expected afterwards and the number of steps it should record. Rows
 * expecting 0 steps send what the make function already stored, or a value that becomes equal to
 * it. The last test hands each group of setters a record of the other class, which they must
 * refuse.
 */
#include "database/code/records/world/currency.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/setters/currency_language_setter_list.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// A currency (41) "Pound Sterling", rate 0.1 held in single precision.
CURRENCY_RECORD* make_currency(EDITOR_WORLD& world)
{
    // Every field is filled directly and not through its setter, so building the record records no
    // step. The "unchanged" rows repeat the code, symbol and second rate set here, so these have
    // to be changed together.
    CURRENCY_RECORD* currency = world.add_record<CURRENCY_RECORD>(RECORD_TYPE_CURRENCY, 41);
    currency->set_name("Pound Sterling");
    currency->set_short_name("Pound");
    currency->set_three_letter_code("GBP");
    currency->set_symbol("$");
    currency->set_exchange_rate(0.1f);
    // 1.25 is exact in single precision, unlike 0.1, so its "unchanged" row tests plain equality
    // without any rounding.
    currency->set_second_exchange_rate(1.25f);
    currency->set_third_exchange_rate(2.0f);
    return currency;
}

// A language (8) of nation 700 (nation 701 stands ready).
LANGUAGE* make_language(EDITOR_WORLD& world)
{
    // The order matters, because the nation rows go by table index: nation 700 comes first and has
    // index 0, nation 701 index 1. Sending 0 is therefore no change, 1 moves the language to
    // nation 701, and -1 leaves it without a nation.
    NATION* nation = world.add_nation(700);
    world.add_nation(701);
    LANGUAGE* language = world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 8);
    language->set_influence(10);
    language->set_difficulty(20);
    language->set_nation(nation);
    return language;
}

// The argument must call the record "record", the name of the lambda's parameter. The lambda
// captures nothing, so it can serve as a plain function.
#define READ_CURRENCY(EXPRESSION) [](const CURRENCY_RECORD& record) { return EXPRESSION; }
#define READ_LANGUAGE(EXPRESSION) [](const LANGUAGE& record) { return EXPRESSION; }

} // namespace

TEST(CURRENCY_LANGUAGE_SETTERS, currency_store_record_and_undo)
{
    // The rate rows depend on the width of the numbers. A double 0.1 is not equal to 0.1f, yet it
    // narrows to exactly that, hence 0 steps. 0.3 is stored as 0.3f, so the expected value is
    // written with the f; 1.5 and 2.5 are exact in both widths and need no such care.
    const SETTER_CASE<CURRENCY_RECORD> rows[] = {
        { "name", &set_currency_name, READ_CURRENCY(TYPED_VALUE(record.get_name())), text("Euro"), text("Euro"), 1 },
        { "short name", &set_currency_short_name, READ_CURRENCY(TYPED_VALUE(record.get_short_name())),
            text("Quid"), text("Quid"), 1 },
        { "three-letter code", &set_currency_three_letter_code,
            READ_CURRENCY(TYPED_VALUE(record.get_three_letter_code())), text("EUR"), text("EUR"), 1 },
        { "three-letter code unchanged", &set_currency_three_letter_code,
            READ_CURRENCY(TYPED_VALUE(record.get_three_letter_code())), text("GBP"), text("GBP"), 0 },
        { "symbol", &set_currency_symbol, READ_CURRENCY(TYPED_VALUE(record.get_symbol())), text("E"), text("E"),
            1 },
        { "symbol unchanged", &set_currency_symbol, READ_CURRENCY(TYPED_VALUE(record.get_symbol())), text("$"),
            text("$"), 0 },
        // Rates are rounded to single precision before they are compared:
        // 0.1 on a rate holding 0.1f is no change.
        { "rate that rounds to the stored one", &set_currency_exchange_rate,
            READ_CURRENCY(real(record.get_exchange_rate())), real(0.1), real(0.1f), 0 },
        { "rate", &set_currency_exchange_rate, READ_CURRENCY(real(record.get_exchange_rate())), real(0.3),
            real(0.3f), 1 },
        { "second rate", &set_currency_second_exchange_rate,
            READ_CURRENCY(real(record.get_second_exchange_rate())), real(1.5), real(1.5), 1 },
        { "second rate unchanged", &set_currency_second_exchange_rate,
            READ_CURRENCY(real(record.get_second_exchange_rate())), real(1.25), real(1.25), 0 },
        { "third rate", &set_currency_third_exchange_rate,
            READ_CURRENCY(real(record.get_third_exchange_rate())), real(2.5), real(2.5), 1 },
    };
    check_setter_cases(make_currency, RECORD_TYPE_CURRENCY, rows);
}

TEST(CURRENCY_LANGUAGE_SETTERS, language_store_record_and_undo)
{
    // An influence of 10 becomes 15. For the difficulty only the low 8 bits count: 300 - 256 = 44,
    // which differs from the stored 20 and so records one step.
    const SETTER_CASE<LANGUAGE> rows[] = {
        { "influence", &set_language_influence, READ_LANGUAGE(number(record.get_influence())), number(15),
            number(15), 1 },
        { "influence unchanged", &set_language_influence, READ_LANGUAGE(number(record.get_influence())),
            number(10), number(10), 0 },
        { "difficulty keeps the low 8 bits", &set_language_difficulty,
            READ_LANGUAGE(number(record.get_difficulty())), number(300), number(44), 1 },
        { "nation", &set_language_nation, READ_LANGUAGE(index_of(record.get_nation())), number(1), number(1), 1 },
        { "nation none", &set_language_nation, READ_LANGUAGE(index_of(record.get_nation())), number(-1),
            number(-1), 1 },
        { "nation unchanged", &set_language_nation, READ_LANGUAGE(index_of(record.get_nation())), number(0),
            number(0), 0 },
    };
    check_setter_cases(make_language, RECORD_TYPE_LANGUAGE, rows);
}

TEST(CURRENCY_LANGUAGE_SETTERS, refuse_records_of_another_class)
{
    // Both records share one world, so each can serve as the wrong class for the other's setters.
    EDITOR_WORLD world;
    CURRENCY_RECORD* currency = world.add_record<CURRENCY_RECORD>(RECORD_TYPE_CURRENCY, 1);
    LANGUAGE* language = world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 2);
    const FIELD_SETTER currency_setters[] = { &set_currency_name,
        &set_currency_short_name, &set_currency_three_letter_code,
        &set_currency_symbol, &set_currency_exchange_rate,
        &set_currency_second_exchange_rate, &set_currency_third_exchange_rate };
    check_refused(world, currency_setters, language);
    const FIELD_SETTER language_setters[] = { &set_language_influence,
        &set_language_difficulty, &set_language_nation };
    check_refused(world, language_setters, currency);
}
