/*
 * Checks a value that carries its own type: how it is built, converted, compared, copied,
 * destroyed and streamed. Many tests are tables whose rows run through one loop, with SCOPED_TRACE
 * naming the failing row. Conversions follow the type held, and comparison follows the type on the
 * left, so swapping the operands can change the answer. The stream tests compare written bytes
 * with hand-written ones and read those same bytes back, in both byte orders. Symbols, standard
 * folders and the value pool are shared state, so the tests use distinctive symbol names and
 * compare pool counts with a count taken beforehand.
 */
#include "tqos/properties/typed_value.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/type_traits.h"
#include "tqos/properties/typed_list.h"
#include "tqos/system/folder.h"
#include "tqos/system/object_pool.h"
#include "tqos/tests/properties_test_support.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using COORDINATE = COORDINATE_BASE<int16_t, int32_t>;
using RECTANGLE = RECTANGLE_BASE<int16_t, int32_t, 32767>;

namespace {

// A value read from hand-written bytes; `complete` says whether the read
// answered true and used every byte.
struct READ_RESULT {
    TYPED_VALUE value;
    bool answered = false;
    bool used_everything = false;
};

READ_RESULT read_value(const BYTES& bytes, STREAM_ORDER order = STREAM_ORDER::NATIVE)
{
    READ_RESULT result;
    BYTES_STREAM stream = reading_stream(bytes, order);
    // The end of the stream is recorded even when the read fails, so used_everything means
    // something only together with answered.
    result.answered = result.value.read(stream);
    result.used_everything = stream.at_end();
    return result;
}

// The reference to an array of five takes exactly four letters and the terminator; a literal of
// another length does not compile.
PROPERTY_VALUE_LIST one_entry_list(const char (&code)[5], const TYPED_VALUE& value)
{
    return PROPERTY_VALUE_LIST(four_char_code(code), value);
}

}

// [SECTION] Construction and conversion

TEST(TYPED_VALUE, constructors_choose_the_type_and_extend_the_number)
{
    // large is the expected as_large. Types with no number in them give 0, and a string gives the
    // number its text spells.
    struct CASE {
        const char* what;
        TYPED_VALUE value;
        int32_t type;
        int64_t large;
    };
    int target = 0;
    // Signed sources keep their sign and unsigned ones are filled with zeros: int8_t -2 stays -2,
    // while uint8_t 0xFF becomes 255 and is held as an unsigned long. The pointer row must stay at
    // index 14, because the check after the loop picks it by that index.
    const CASE cases[] = {
        { "default", TYPED_VALUE(), TYPED_VALUE::TYPE_NULL, 0 },
        { "bool", TYPED_VALUE(true), TYPED_VALUE::TYPE_BOOL, 1 },
        { "long", TYPED_VALUE(int32_t(-5)), TYPED_VALUE::TYPE_LONG, -5 },
        { "short sign-extends", TYPED_VALUE(int16_t(-1)), TYPED_VALUE::TYPE_LONG, -1 },
        { "signed char sign-extends", TYPED_VALUE(int8_t(-2)), TYPED_VALUE::TYPE_LONG, -2 },
        { "char sign-extends", TYPED_VALUE('\xFF'), TYPED_VALUE::TYPE_LONG, -1 },
        { "UTF-16 unit zero-extends", TYPED_VALUE(u'\xFFFF'), TYPED_VALUE::TYPE_LONG, 65535 },
        { "unsigned long", TYPED_VALUE(uint32_t(0xFFFFFFFF)), TYPED_VALUE::TYPE_UNSIGNED_LONG, 4294967295 },
        { "unsigned short", TYPED_VALUE(uint16_t(0xFFFF)), TYPED_VALUE::TYPE_UNSIGNED_LONG, 65535 },
        { "unsigned char", TYPED_VALUE(uint8_t(0xFF)), TYPED_VALUE::TYPE_UNSIGNED_LONG, 255 },
        { "64-bit", TYPED_VALUE(int64_t(1) << 40), TYPED_VALUE::TYPE_LARGE, int64_t(1) << 40 },
        { "double", TYPED_VALUE(2.5), TYPED_VALUE::TYPE_REAL, 2 },
        { "C string", TYPED_VALUE("12"), TYPED_VALUE::TYPE_STRING, 12 },
        { "UTF-16 string", TYPED_VALUE(u"13"), TYPED_VALUE::TYPE_STRING, 13 },
        { "pointer", TYPED_VALUE(static_cast<const void*>(&target)), TYPED_VALUE::TYPE_POINTER, 0 },
        { "colour", TYPED_VALUE(COLOUR(0x123456)), TYPED_VALUE::TYPE_COLOUR, 0x123456 },
        { "coordinate", TYPED_VALUE(COORDINATE(1, 2)), TYPED_VALUE::TYPE_COORDINATE, 0 },
        { "rectangle", TYPED_VALUE(RECTANGLE(1, 2, 3, 4)), TYPED_VALUE::TYPE_RECTANGLE, 0 },
        { "property list", TYPED_VALUE(PROPERTY_VALUE_LIST()), TYPED_VALUE::TYPE_PROPERTY_LIST, 0 },
        { "typed list", TYPED_VALUE(TYPED_LIST()), TYPED_VALUE::TYPE_TYPED_LIST, 0 },
        { "folder", TYPED_VALUE(FOLDER(STRING("/data"))), TYPED_VALUE::TYPE_FOLDER, 0 },
        { "date", TYPED_VALUE(TQ_DATE(5, 2000, 1)), TYPED_VALUE::TYPE_DATE, 0 },
        { "symbol", TYPED_VALUE(SYMBOL("typed value test")), TYPED_VALUE::TYPE_SYMBOL, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.type_id(), c.type);
        if (c.type != TYPED_VALUE::TYPE_POINTER) {
            EXPECT_EQ(c.value.as_large(), c.large);
        }
    }
    // The pointer is kept at full width.
    EXPECT_EQ(cases[14].value.as_pointer(), &target);
}

TEST(TYPED_VALUE, converts_by_the_rules_of_its_own_type)
{
    struct CASE {
        const char* what;
        TYPED_VALUE value;
        bool as_bool;
        int32_t as_long;
        int64_t as_large;
        double as_real;
        std::u16string as_string;
    };
    int target = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The 32-bit and 64-bit columns differ where bits are cut or filled. 0xFFFFFFFF is -1 as a
    // long but 4294967295 as a large. The real 3000000000.0 first becomes a 64-bit integer, and
    // its low 32 bits read as 3000000000 - 4294967296 = -1294967296. A string that is no number
    // gives its four-character code, padded with a space as in "Yes ". The large 0x100000000 is
    // true although its long form is 0, so truth must look at all 64 bits.
    const CASE cases[] = {
        { "null", TYPED_VALUE(), false, 0, 0, 0.0, u"" },
        { "long", TYPED_VALUE(int32_t(-7)), true, -7, -7, -7.0, u"-7" },
        { "unsigned long, top bit set", TYPED_VALUE(uint32_t(0xFFFFFFFF)), true, -1, 4294967295, 4294967295.0,
            u"4294967295" },
        { "unsigned long of 2^31", TYPED_VALUE(uint32_t(0x80000000)), true, INT32_MIN, 2147483648, 2147483648.0,
            u"2147483648" },
        { "true", TYPED_VALUE(true), true, 1, 1, 1.0, u"true" },
        { "false", TYPED_VALUE(false), false, 0, 0, 0.0, u"false" },
        { "colour", TYPED_VALUE(COLOUR(0xFF000000)), true, int32_t(0xFF000000), 0xFF000000, 0.0, u"" },
        { "real truncates toward zero", TYPED_VALUE(-2.7), true, -2, -2, -2.7, u"" },
        { "real beyond 32 bits keeps the low bits", TYPED_VALUE(3000000000.0), true, -1294967296, 3000000000,
            3000000000.0, u"" },
        { "real zero", TYPED_VALUE(0.0), false, 0, 0, 0.0, u"" },
        { "string number", TYPED_VALUE("12"), true, 12, 12, 12.0, u"12" },
        { "string code", TYPED_VALUE("valu"), false, int32_t(four_char_code("valu")),
            int64_t(int32_t(four_char_code("valu"))), 0.0, u"valu" },
        { "string yes", TYPED_VALUE("Yes"), true, int32_t(four_char_code("Yes ")),
            int64_t(four_char_code("Yes ")), 0.0, u"Yes" },
        { "pointer is never true", TYPED_VALUE(static_cast<const void*>(&target)), false,
            int32_t(uint32_t(reinterpret_cast<uintptr_t>(&target))), 0, 0.0, u"" },
        { "large, low half zero", TYPED_VALUE(int64_t(0x100000000)), true, 0, 0x100000000, 4294967296.0, u"" },
        { "large", TYPED_VALUE(int64_t(-5)), true, -5, -5, -5.0, u"" },
        { "symbol", TYPED_VALUE(SYMBOL("7")), false, 0, 0, 0.0, u"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.as_bool(), c.as_bool);
        EXPECT_EQ(c.value.as_long(), c.as_long);
        // The unsigned form must have the same 32 bits as the long, so the table needs no column
        // of its own for it.
        EXPECT_EQ(c.value.as_unsigned_long(), uint32_t(c.as_long));
        EXPECT_EQ(c.value.as_large(), c.as_large);
        EXPECT_EQ(c.value.as_real(), c.as_real);
        EXPECT_EQ(text_of(c.value.as_string()), c.as_string);
    }

    // NaN: true, and its integer forms are 0 instead of undefined behaviour.
    const TYPED_VALUE not_a_number(nan);
    // NaN is unequal to 0 and therefore counts as true, although both integer forms are 0.
    EXPECT_TRUE(not_a_number.as_bool());
    EXPECT_EQ(not_a_number.as_long(), 0);
    EXPECT_EQ(not_a_number.as_large(), 0);
    // A real beyond the 64-bit range stops at the largest value instead of wrapping. This differs
    // from the cut to 32 bits, which keeps the low bits.
    EXPECT_EQ(TYPED_VALUE(1e300).as_large(), INT64_MAX);

    // The narrow forms cut the long: sign-extended or masked.
    const TYPED_VALUE wide(int32_t(0x1234FF80));
    // The low 16 bits are 0xFF80, which is -128 when signed and 65408 when not. The low 8 bits are
    // 0x80, again -128 when signed and 128 when not.
    EXPECT_EQ(wide.as_short(), int16_t(-128));
    EXPECT_EQ(wide.as_char(), int8_t(-128));
    EXPECT_EQ(wide.as_unsigned_short(), 0xFF80);
    EXPECT_EQ(wide.as_unsigned_short_from_long(), 0xFF80);
    EXPECT_EQ(wide.as_unsigned_char(), 0x80);
}

TEST(TYPED_VALUE, texts_of_numbers_are_separate_values)
{
    // Each text is the caller's own: a later conversion does not change an
    // earlier one.
    const STRING first = TYPED_VALUE(int32_t(1)).as_string();
    const STRING second = TYPED_VALUE(int32_t(2)).as_string();
    // 3000000000 is above the signed 32-bit maximum, so a conversion that went through a signed
    // long would print a negative number.
    const STRING third = TYPED_VALUE(uint32_t(3000000000u)).as_string();
    // The checks wait until all three conversions are done; with one buffer shared between them,
    // first would now hold the last text.
    EXPECT_EQ(text_of(first), u"1");
    EXPECT_EQ(text_of(second), u"2");
    EXPECT_EQ(text_of(third), u"3000000000");

    STRING assigned("old");
    assigned.assign_typed_value(TYPED_VALUE(true));
    EXPECT_EQ(text_of(assigned), u"true");
}

TEST(TYPED_VALUE, object_accessors_answer_the_own_object_or_a_shared_default)
{
    const TYPED_VALUE rectangle(RECTANGLE(1, 2, 3, 4));
    EXPECT_EQ(rectangle.as_rectangle(), RECTANGLE(1, 2, 3, 4));
    // The accessors go by the type held and do not derive one object from another: a rectangle
    // answers the default coordinate, not its own corner.
    EXPECT_EQ(rectangle.as_coordinate(), COORDINATE());

    const TYPED_VALUE list(one_entry_list("posx", int32_t(9)));
    EXPECT_EQ(list.as_property_list().get(four_char_code("posx")).as_long(), 9);
    EXPECT_TRUE(TYPED_VALUE(int32_t(1)).as_property_list().is_empty());
    EXPECT_TRUE(TYPED_VALUE().as_typed_list().is_empty());

    const TYPED_VALUE date(TQ_DATE(40, 1999, 3));
    EXPECT_EQ(date.as_date(), TQ_DATE(40, 1999, 3));
    EXPECT_EQ(TYPED_VALUE("x").as_date(), TQ_DATE());
    EXPECT_EQ(TYPED_VALUE(2.5).as_double_object().value, 2.5);
    EXPECT_EQ(TYPED_VALUE(int64_t(7)).as_large_object().value, 7);
    // Unlike as_large, this accessor does not convert. A long 7 holds no large object, so the
    // default with value 0 comes back.
    EXPECT_EQ(TYPED_VALUE(int32_t(7)).as_large_object().value, 0);
    // The folder's path ends in a slash even though it was built without one.
    EXPECT_EQ(text_of(TYPED_VALUE(FOLDER(STRING("/x"))).as_folder().get_path()), u"/x/");
    // The addresses are compared because a value without data must answer the one shared null
    // stream, not a fresh empty one.
    EXPECT_EQ(&TYPED_VALUE(int32_t(1)).as_data(), &get_null_stream());
}

// [SECTION] Equality

TEST(TYPED_VALUE, equality_across_types_is_decided_by_the_left_operand)
{
    // Each pair is compared in the order given. Where both orders appear, the two rows show which
    // rule the left type applies.
    struct CASE {
        const char* what;
        TYPED_VALUE left;
        TYPED_VALUE right;
        bool equal;
    };
    // A long on the left reads the other side as a number, so 7 equals "0x7"; a string on the left
    // compares texts, and "0x7" is not "7". A bool on the left compares truth, so true equals 2,
    // but 2 on the left is compared with 1. A real answers an empty text, so "2.5" on the left
    // does not match it, while the real on the left reads the string as 2.5. Null equals null but
    // not a long 0, although it converts to 0.
    const CASE cases[] = {
        { "null, null", TYPED_VALUE(), TYPED_VALUE(), true },
        { "null, long 0", TYPED_VALUE(), TYPED_VALUE(int32_t(0)), false },
        { "long 7, string 7", TYPED_VALUE(int32_t(7)), TYPED_VALUE("7"), true },
        { "long 7, string 0x7", TYPED_VALUE(int32_t(7)), TYPED_VALUE("0x7"), true },
        { "string 7, long 7", TYPED_VALUE("7"), TYPED_VALUE(int32_t(7)), true },
        { "string 0x7, long 7", TYPED_VALUE("0x7"), TYPED_VALUE(int32_t(7)), false },
        { "long, colour of the same word", TYPED_VALUE(int32_t(7)), TYPED_VALUE(COLOUR(7)), true },
        { "colour, long of the same word", TYPED_VALUE(COLOUR(7)), TYPED_VALUE(int32_t(7)), false },
        { "unsigned long, long of the same bits", TYPED_VALUE(uint32_t(0xFFFFFFFF)), TYPED_VALUE(int32_t(-1)), true },
        { "bool true, long 1", TYPED_VALUE(true), TYPED_VALUE(int32_t(1)), true },
        { "bool true, long 2", TYPED_VALUE(true), TYPED_VALUE(int32_t(2)), true },
        { "long 2, bool true", TYPED_VALUE(int32_t(2)), TYPED_VALUE(true), false },
        { "real, string", TYPED_VALUE(2.5), TYPED_VALUE("2.5"), true },
        { "string, real (a real has no text)", TYPED_VALUE("2.5"), TYPED_VALUE(2.5), false },
        { "NaN, NaN", TYPED_VALUE(std::nan("")), TYPED_VALUE(std::nan("")), false },
        { "large, long", TYPED_VALUE(int64_t(5)), TYPED_VALUE(int32_t(5)), true },
        { "pointer, long", TYPED_VALUE(static_cast<const void*>(nullptr)), TYPED_VALUE(int32_t(0)), false },
        { "symbol, string of its name", TYPED_VALUE(SYMBOL("abc")), TYPED_VALUE("abc"), false },
        { "strings compare exactly", TYPED_VALUE("Abc"), TYPED_VALUE("abc"), false },
        { "rectangles", TYPED_VALUE(RECTANGLE(1, 2, 3, 4)), TYPED_VALUE(RECTANGLE(1, 2, 3, 4)), true },
        { "rectangles differing in height", TYPED_VALUE(RECTANGLE(1, 2, 3, 4)), TYPED_VALUE(RECTANGLE(1, 2, 3, 5)),
            false },
        { "dates differing in time", TYPED_VALUE(TQ_DATE(1, 2000, 1)), TYPED_VALUE(TQ_DATE(1, 2000, 2)), false },
        { "folders of one path", TYPED_VALUE(FOLDER(STRING("/a"))), TYPED_VALUE(FOLDER(STRING("/a"))), true },
        { "folders of different paths", TYPED_VALUE(FOLDER(STRING("/a"))), TYPED_VALUE(FOLDER(STRING("/b"))), false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left == c.right, c.equal);
        // The negated form must be the exact opposite in each row. For NaN this means it answers
        // true even for two NaNs.
        EXPECT_EQ(property_value_not_equal(c.left, c.right), !c.equal);
    }

    EXPECT_TRUE(TYPED_VALUE(int32_t(12)).equals_string(STRING("12")));
    // A string equals the symbol of its text, while in the table above a symbol on the left does
    // not equal the string of its name.
    EXPECT_TRUE(TYPED_VALUE("red").equals_symbol(SYMBOL("red")));
    EXPECT_TRUE(TYPED_VALUE(int32_t(5)).equals_colour(COLOUR(5)));
    EXPECT_TRUE(TYPED_VALUE(int32_t(-1)).not_equal_to_long(0));
    // The argument 0xFFFFFFFF has the same 32 bits as -1, so the two count as equal.
    EXPECT_FALSE(TYPED_VALUE(int32_t(-1)).not_equal_to_long(0xFFFFFFFF));
}

// [SECTION] Ownership and lifetime

TEST(TYPED_VALUE, copies_own_their_objects)
{
    // The original is on the heap so that it can be destroyed before the copy is read. A copy that
    // shared the property list would then point to freed memory.
    TYPED_VALUE* original = new TYPED_VALUE(one_entry_list("text", "kept"));
    const TYPED_VALUE copy(*original);
    delete original;
    EXPECT_EQ(text_of(copy.as_property_list().get(four_char_code("text")).as_string()), u"kept");

    TYPED_VALUE assigned;
    assigned = copy;
    // Equal contents alone would not show ownership; the two lists must also be at different
    // addresses.
    EXPECT_NE(&assigned.as_property_list(), &copy.as_property_list());
    EXPECT_TRUE(assigned == copy);
}

TEST(TYPED_VALUE, assignment_from_a_value_held_inside_itself)
{
    // Destroying the old value first would free the source with it.
    PROPERTY_VALUE_LIST inner(four_char_code("leaf"), int32_t(7));
    // value owns a list whose "nest" entry owns a second list, and that one holds "leaf" with 7.
    // Assigning the "nest" entry to value lifts the inner list one level up.
    TYPED_VALUE value(one_entry_list("nest", inner));
    value = value.as_property_list().get(four_char_code("nest"));
    ASSERT_EQ(value.type_id(), TYPED_VALUE::TYPE_PROPERTY_LIST);
    EXPECT_EQ(value.as_property_list().get(four_char_code("leaf")).as_long(), 7);

    TYPED_VALUE moved(one_entry_list("nest", inner));
    // The accessors give const access, so the cast is needed to move from the entry. The entry
    // dies with the old outer list, so the inner list must have left it before that list is
    // destroyed.
    moved = std::move(*const_cast<TYPED_VALUE*>(moved.as_property_list().find(four_char_code("nest"))));
    EXPECT_EQ(moved.as_property_list().get(four_char_code("leaf")).as_long(), 7);

    TYPED_VALUE self("same");
    const TYPED_VALUE& alias = self;
    // The source is the target itself. Releasing the old text before taking the new one would lose
    // "same".
    self = alias;
    EXPECT_EQ(text_of(self.as_string()), u"same");
}

TEST(TYPED_VALUE, destroy_leaves_a_dead_value_that_converts_as_null)
{
    TYPED_VALUE value(one_entry_list("posx", int32_t(1)));
    // The value holds a property list, so destroying it has an object to free and not just a word
    // to overwrite.
    value.destroy();
    EXPECT_FALSE(value.is_live());
    // The raw word carries the dead mark, and type_id must turn it into TYPE_NULL so that callers
    // which switch on the type need no extra case. is_live is what tells a dead value from a real
    // null.
    EXPECT_EQ(value.get_raw_word(), TYPED_VALUE::DEAD_WORD);
    EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_NULL);
    EXPECT_EQ(value.as_long(), 0);
    EXPECT_EQ(value.as_pointer(), nullptr);
    EXPECT_EQ(value.as_symbol(), SYMBOL());
    EXPECT_TRUE(value.as_string().is_empty());
    value.destroy(); // nothing left to free

    EXPECT_TRUE(TYPED_VALUE(int32_t(0)) == value); // a dead value reads as 0
    // A copy of a dead value is an ordinary live null, so the dead mark does not spread through
    // copying.
    const TYPED_VALUE copy(value);
    EXPECT_TRUE(copy.is_live());
    EXPECT_EQ(copy.type_id(), TYPED_VALUE::TYPE_NULL);

    // Assignment brings a dead value back to life. It must not try to free an old object here,
    // since that object went with destroy.
    value = TYPED_VALUE("alive");
    EXPECT_EQ(text_of(value.as_string()), u"alive");
}

TEST(TYPED_VALUE, pooled_values_go_back_to_their_pool)
{
    OBJECT_POOL& pool = TYPED_VALUE::get_pool();
    // Other values may already be in the pool, so the checks use the difference from this count
    // and not an absolute number.
    const int32_t live_before = pool.get_live_count();
    {
        // The inner block ends the lives of list and nested before the last count is taken.
        TYPED_LIST list;
        list.add_value(TYPED_VALUE("a"));
        list.add_number(1.5);
        // nested itself is a local variable and does not come from the pool; only the values
        // inside its list count. The sum is 2 in list, 2 in the copy held by nested, and 3 from
        // adding nested to list, which makes 7.
        TYPED_VALUE nested(list);   // its list holds 2 more
        list.add_value(nested);     // 1, holding a list of 2 more
        EXPECT_EQ(pool.get_live_count(), live_before + 7);
    }
    EXPECT_EQ(pool.get_live_count(), live_before);
}

// [SECTION] Symbols and colours through text

TEST(TYPED_VALUE, string_conversions_go_through_the_symbol_table)
{
    const TYPED_VALUE name("typed value test: a new name");
    // The text was not a symbol before. Converting it enters it in the table, so a SYMBOL made
    // later from the same text is equal to this one.
    const SYMBOL symbol = name.as_symbol();
    EXPECT_EQ(text_of(symbol.name()), u"typed value test: a new name");
    EXPECT_EQ(symbol, SYMBOL("typed value test: a new name"));

    // The property is set through a temporary SYMBOL and still found afterwards by name, so it
    // belongs to the table's entry and not to the SYMBOL object. A string reaches its colour in
    // two steps: from text to symbol, then to that symbol's "colr" property.
    SYMBOL("typed value test: crimson").set_property(four_char_code("colr"), COLOUR(0xDC143C));
    EXPECT_EQ(TYPED_VALUE("typed value test: crimson").as_colour(), COLOUR(0xDC143C));
    EXPECT_EQ(TYPED_VALUE(SYMBOL("typed value test: crimson")).as_colour(), COLOUR(0xDC143C));
    // A name whose symbol has no colour answers the default colour.
    EXPECT_EQ(TYPED_VALUE("typed value test: no such colour").as_colour(), COLOUR());

    // A colour named after itself must not recurse without end.
    SYMBOL looping("typed value test: looping colour");
    // The "colr" property is a string that names the same symbol, so looking it up leads back to
    // the start. The lookup must give up and answer the default colour.
    looping.set_property(four_char_code("colr"), TYPED_VALUE("typed value test: looping colour"));
    EXPECT_EQ(TYPED_VALUE("typed value test: looping colour").as_colour(), COLOUR());

    // A long is not turned into a symbol, but its word is taken directly as a colour.
    EXPECT_EQ(TYPED_VALUE(int32_t(3)).as_symbol(), SYMBOL());
    EXPECT_EQ(TYPED_VALUE(int32_t(3)).as_colour(), COLOUR(3));
}

// [SECTION] Stream form

TEST(TYPED_VALUE, stream_form_of_every_type_in_both_byte_orders)
{
    // native has the low byte of each number first and swapped the high byte first. One-byte
    // parts, such as type codes and bools, are the same in both.
    struct CASE {
        const char* what;
        TYPED_VALUE value;
        BYTES native;
        BYTES swapped;
    };
    int target = 0;
    TYPED_LIST pair;
    pair.add_value(int32_t(1));
    pair.add_value(int32_t(2));
    // A folder streams as its description; at a standard folder that is
    // [true, the standard folder's name].
    FOLDER top(STRING("/"));
    // The name must be tied to the folder before the table is built, since the folder row makes
    // its value from SYMBOL("tv") and expects the description to hold true and that name.
    set_standard_folder_location(SYMBOL("tv"), top);
    // Integers take the smallest form that keeps their signed value: -129 is below -128 and needs
    // two bytes, and 40000 is above 32767 and needs four. A large has forms of one, two, four and
    // eight bytes; 2^31 is one more than four signed bytes can hold. A string's length counts
    // UTF-16 units without the terminator, so "Ab" has length 2 and then three units. A property
    // id is a 32-bit number, which is why "valu" appears as u, l, a, v in native order.
    const CASE cases[] = {
        { "null", TYPED_VALUE(), { 0 }, { 0 } },
        { "long 100: one byte", TYPED_VALUE(int32_t(100)), { 17, 0x64 }, { 17, 0x64 } },
        { "long -1: one byte", TYPED_VALUE(int32_t(-1)), { 17, 0xFF }, { 17, 0xFF } },
        { "long -129: two bytes", TYPED_VALUE(int32_t(-129)), { 18, 0x7F, 0xFF }, { 18, 0xFF, 0x7F } },
        { "long 40000: four bytes", TYPED_VALUE(int32_t(40000)), { 1, 0x40, 0x9C, 0, 0 }, { 1, 0, 0, 0x9C, 0x40 } },
        { "unsigned long", TYPED_VALUE(uint32_t(0x01020304)), { 2, 4, 3, 2, 1 }, { 2, 1, 2, 3, 4 } },
        { "bool", TYPED_VALUE(true), { 3, 1 }, { 3, 1 } },
        { "colour", TYPED_VALUE(COLOUR(0x11223344)), { 4, 0x44, 0x33, 0x22, 0x11 }, { 4, 0x11, 0x22, 0x33, 0x44 } },
        { "real", TYPED_VALUE(1.0), { 5, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F }, { 5, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 } },
        { "string", TYPED_VALUE("Ab"), { 6, 2, 0, 0, 0, 'A', 0, 'b', 0, 0, 0 },
            { 6, 0, 0, 0, 2, 0, 'A', 0, 'b', 0, 0 } },
        { "empty string: no terminator", TYPED_VALUE(""), { 6, 0, 0, 0, 0 }, { 6, 0, 0, 0, 0 } },
        { "pointer: a null word", TYPED_VALUE(static_cast<const void*>(&target)), { 7, 0, 0, 0, 0 },
            { 7, 0, 0, 0, 0 } },
        { "coordinate", TYPED_VALUE(COORDINATE(1, -2)), { 8, 1, 0, 0xFE, 0xFF }, { 8, 0, 1, 0xFF, 0xFE } },
        { "rectangle", TYPED_VALUE(RECTANGLE(1, 2, 3, -4)), { 9, 1, 0, 2, 0, 3, 0, 0xFC, 0xFF },
            { 9, 0, 1, 0, 2, 0, 3, 0xFF, 0xFC } },
        { "property list", TYPED_VALUE(one_entry_list("valu", int32_t(1))), { 10, 1, 0, 'u', 'l', 'a', 'v', 17, 1 },
            { 10, 0, 1, 'v', 'a', 'l', 'u', 17, 1 } },
        { "typed list", TYPED_VALUE(pair), { 11, 2, 0, 17, 1, 17, 2 }, { 11, 0, 2, 17, 1, 17, 2 } },
        { "folder: its description as a typed list", TYPED_VALUE(FOLDER(SYMBOL("tv"))),
            { 12, 2, 0, 3, 1, 6, 2, 0, 0, 0, 't', 0, 'v', 0, 0, 0 },
            { 12, 0, 2, 3, 1, 6, 0, 0, 0, 2, 0, 't', 0, 'v', 0, 0 } },
        { "date: time, day, year", TYPED_VALUE(TQ_DATE(5, 2000, 3)), { 13, 3, 5, 0, 0xD0, 0x07 },
            { 13, 3, 0, 5, 0x07, 0xD0 } },
        { "symbol: its name", TYPED_VALUE(SYMBOL("ab")), { 14, 2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0 },
            { 14, 0, 0, 0, 2, 0, 'a', 0, 'b', 0, 0 } },
        { "large 5: one byte", TYPED_VALUE(int64_t(5)), { 19, 5 }, { 19, 5 } },
        { "large -300: two bytes", TYPED_VALUE(int64_t(-300)), { 20, 0xD4, 0xFE }, { 20, 0xFE, 0xD4 } },
        { "large 70000: four bytes", TYPED_VALUE(int64_t(70000)), { 21, 0x70, 0x11, 0x01, 0 },
            { 21, 0, 0x01, 0x11, 0x70 } },
        { "large 2^31: eight bytes", TYPED_VALUE(int64_t(1) << 31), { 15, 0, 0, 0, 0x80, 0, 0, 0, 0 },
            { 15, 0, 0, 0, 0, 0x80, 0, 0, 0 } },
    };
    for (const CASE& c : cases) {
        for (STREAM_ORDER order : { STREAM_ORDER::NATIVE, STREAM_ORDER::SWAPPED }) {
            SCOPED_TRACE(std::string(c.what) + ", " + order_name(order));
            const BYTES& expected = order == STREAM_ORDER::NATIVE ? c.native : c.swapped;
            EXPECT_EQ(written_bytes(order, [&](OUTPUT_STREAM& s) { return c.value.write(s); }), expected);

            // Reading starts from the expected bytes and not from those just written, so a mistake
            // made alike by writer and reader cannot cancel itself out.
            const READ_RESULT back = read_value(expected, order);
            EXPECT_TRUE(back.answered);
            EXPECT_TRUE(back.used_everything);
            // The type needs its own check because equality crosses types: a large 5 that came
            // back as a long 5 would still compare equal.
            EXPECT_EQ(back.value.type_id(), c.value.type_id());
            if (c.value.type_id() == TYPED_VALUE::TYPE_POINTER) {
                EXPECT_EQ(back.value.as_pointer(), nullptr); // an address is never read back
            } else {
                EXPECT_TRUE(back.value == c.value);
            }
        }
    }
}

TEST(TYPED_VALUE, compact_codes_read_as_long_or_large)
{
    struct CASE {
        BYTES bytes;
        int32_t type;
        int64_t number;
    };
    // Codes 17 and 18 give a long, and 19 to 21 a large, so the type survives the short form. The
    // sign must be extended: 0x8000 in two bytes is -32768, and 0x80000000 read as a large is
    // INT32_MIN, not 2147483648.
    const CASE cases[] = {
        { { 17, 0xFF }, TYPED_VALUE::TYPE_LONG, -1 },
        { { 18, 0x00, 0x80 }, TYPED_VALUE::TYPE_LONG, -32768 },
        { { 19, 0xFE }, TYPED_VALUE::TYPE_LARGE, -2 },
        { { 20, 0xFF, 0x7F }, TYPED_VALUE::TYPE_LARGE, 32767 },
        { { 21, 0x00, 0x00, 0x00, 0x80 }, TYPED_VALUE::TYPE_LARGE, INT32_MIN },
        { { 1, 0x05, 0, 0, 0 }, TYPED_VALUE::TYPE_LONG, 5 }, // the full form of a small long is read too
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.number);
        const READ_RESULT back = read_value(c.bytes);
        EXPECT_TRUE(back.answered && back.used_everything);
        EXPECT_EQ(back.value.type_id(), c.type);
        EXPECT_EQ(back.value.as_large(), c.number);
    }
}

TEST(TYPED_VALUE, a_bool_read_keeps_its_truth_byte)
{
    const READ_RESULT five = read_value({ 3, 5 });
    ASSERT_TRUE(five.answered);
    EXPECT_TRUE(five.value.as_bool());
    EXPECT_EQ(five.value.as_long(), 5);
    // Two bools compare by the stored number, here 5 against 1, although a true bool on the left
    // does equal the long 2. The byte is therefore not reduced to 1 on reading, and writing gives
    // 5 again.
    EXPECT_FALSE(five.value == TYPED_VALUE(true));
    EXPECT_EQ(written_bytes(STREAM_ORDER::NATIVE, [&](OUTPUT_STREAM& s) { return five.value.write(s); }),
        (BYTES { 3, 5 }));
}

TEST(TYPED_VALUE, a_data_value_comes_from_a_stream_and_goes_back_unchanged)
{
    // Data: not-swapped byte, an unused word, the byte count, the bytes.
    const BYTES native = { 16, 1, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c' };
    const READ_RESULT back = read_value(native);
    ASSERT_TRUE(back.answered && back.used_everything);
    ASSERT_EQ(back.value.type_id(), TYPED_VALUE::TYPE_DATA);

    STREAM& data = back.value.as_data();
    uint8_t bytes[3] = {};
    // This read moves the position inside the value's own stream. Because as_data rewinds, a
    // caller reading in several steps must keep the reference instead of asking for it again.
    ASSERT_TRUE(data.read(bytes, 3));
    EXPECT_EQ(bytes[2], 'c');
    EXPECT_EQ(back.value.as_data().position(), 0); // asking again rewinds

    const TYPED_VALUE copy(back.value);
    // Data values compare by contents, so a copy is equal and the shorter "ab" is not.
    EXPECT_TRUE(copy == back.value);
    EXPECT_FALSE(read_value({ 16, 1, 0, 0, 0, 0, 2, 0, 0, 0, 'a', 'b' }).value == back.value);
    EXPECT_EQ(written_bytes(STREAM_ORDER::NATIVE, [&](OUTPUT_STREAM& s) { return copy.write(s); }), native);

    // Only the byte count is reversed here; the contents are plain bytes and keep their order.
    // Both forms must therefore give equal values.
    const BYTES swapped = { 16, 1, 0, 0, 0, 0, 0, 0, 0, 3, 'a', 'b', 'c' };
    EXPECT_TRUE(read_value(swapped, STREAM_ORDER::SWAPPED).value == back.value);
}

TEST(TYPED_VALUE, bad_streams_answer_false_and_leave_null)
{
    struct CASE {
        const char* what;
        BYTES bytes;
    };
    // The rows cut the input at different points: before the code, after it, inside a number, and
    // between the parts of a compound value. Code 22 is the first above the highest one used, 21.
    // In the terminator row the single unit is complete, but the two zero bytes after it are not
    // there.
    const CASE cases[] = {
        { "nothing", {} },
        { "code 22", { 22 } },
        { "code 255", { 255, 0, 0, 0, 0 } },
        { "long cut short", { 1, 0, 0 } },
        { "compact long without its byte", { 17 } },
        { "string longer than the data", { 6, 5, 0, 0, 0, 'a', 0 } },
        { "string without its terminator", { 6, 1, 0, 0, 0, 'a', 0 } },
        { "typed list of one value, none there", { 11, 1, 0 } },
        { "property list cut inside an id", { 10, 1, 0, 'u', 'l' } },
        { "rectangle of three fields", { 9, 1, 0, 2, 0, 3, 0 } },
        { "date without its year", { 13, 0, 1, 0 } },
        { "data shorter than its count", { 16, 1, 0, 0, 0, 0, 9, 0, 0, 0, 'a' } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BYTES_STREAM stream(c.bytes);
        // The old text makes a read that fails without touching the value visible. A failed read
        // here ends in null, whereas a failed TYPED_LIST read keeps the caller's values.
        TYPED_VALUE value("previous");
        EXPECT_FALSE(value.read(stream));
        // A dead value also answers TYPE_NULL, so this check is needed to show that the value is a
        // proper null.
        EXPECT_TRUE(value.is_live());
        EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_NULL);
    }
}

TEST(TYPED_VALUE, nesting_is_read_to_a_sound_depth_and_no_deeper)
{
    // Typed lists of one typed list each, ending in an empty one.
    auto nested = [](int levels) {
        // A level is three bytes: code 11 and a count of 1. The closing list has count 0, so
        // nested(100) is 303 bytes and 101 lists deep.
        BYTES bytes;
        for (int i = 0; i < levels; ++i)
            bytes.insert(bytes.end(), { 11, 1, 0 });
        bytes.insert(bytes.end(), { 11, 0, 0 });
        return bytes;
    };
    const READ_RESULT fine = read_value(nested(100));
    EXPECT_TRUE(fine.answered && fine.used_everything);

    // Deep enough to overflow the stack if it were followed.
    const READ_RESULT hostile = read_value(nested(100000));
    // The refusal comes from the innermost level reached and must pass up through all the open
    // lists, so the outermost value ends as null too. The test does not fix the limit; it lies
    // somewhere between the two depths used here.
    EXPECT_FALSE(hostile.answered);
    EXPECT_EQ(hostile.value.type_id(), TYPED_VALUE::TYPE_NULL);

    // The depth count recovers after a refusal.
    EXPECT_TRUE(read_value(nested(100)).answered);
}

TEST(TYPED_VALUE, a_failed_write_answers_false)
{
    BYTES_STREAM stream;
    // The string's form needs 29 bytes: 1 for the code, 4 for the length, 22 for eleven units and
    // 2 for the terminator. The limit of 3 makes the write fail partway.
    stream.write_limit = 3;
    EXPECT_FALSE(TYPED_VALUE("long enough").write(stream));
    stream.bytes.clear();
    // The cursor must go back along with the cleared bytes, or it would stand beyond the end of
    // the empty stream.
    stream.cursor = 0;
    // The long 1 needs just two bytes, its code 17 and the number, so with no room at all the
    // first write already fails.
    stream.write_limit = 0;
    EXPECT_FALSE(TYPED_VALUE(int32_t(1)).write(stream));
}
