// inflect_word and the rule sets of the languages.
//
// Index:
//   [SECTION] Text helpers
//   [SECTION] English
//   [SECTION] French
//   [SECTION] Italian
//   [SECTION] Korean
//   [SECTION] Player-type tables (German, Norwegian, Swedish)
//   [SECTION] German
//   [SECTION] Norwegian and Swedish
//   [SECTION] inflect_word
//
//   inflect_word
//     "upper-" / "lower-" flags off the before-block
//     gender forms of the value's class (the language file's table)
//     "upper" / "lower"
//     the current language's rule set
//     prefix + value + suffix (a gender form wins over its block)
//     French: one contraction
#include "tqos/text/inflection.h"

#include "tqos/text/string.h"
#include "tqos/text/system_language.h"

// [SECTION] Text helpers

namespace {
// Counts char16_t units up to the terminating zero, so a character outside the basic plane counts
// as two. The text must not be null.
int32_t length_of(const char16_t* text)
{
    int32_t n = 0;
    while (text[n])
        ++n;
    return n;
}

bool starts_with(const STRING& text, const char16_t* prefix)
{
    const int32_t n = length_of(prefix);
    // Tested first so that the loop never reads past the end of a short text. An empty prefix
    // matches any text.
    if (text.get_length() < n)
        return false;
    for (int32_t i = 0; i < n; ++i) {
        if (text.char_at(i) != prefix[i])
            return false;
    }
    return true;
}

bool ends_with(const STRING& text, const char16_t* suffix)
{
    const int32_t n = length_of(suffix);
    // The index at which the suffix would have to begin. It is negative when the suffix is longer
    // than the text, and that case is refused before any unit is read.
    const int32_t start = text.get_length() - n;
    if (start < 0)
        return false;
    for (int32_t i = 0; i < n; ++i) {
        if (text.char_at(start + i) != suffix[i])
            return false;
    }
    return true;
}

// The comparison is exact, so a caller that wants both cases lists both, as in u"sS".
bool is_one_of(char16_t unit, const char16_t* set)
{
    if (unit == 0)
        return false;
    for (; *set; ++set) {
        if (*set == unit)
            return true;
    }
    return false;
}

char16_t last_char(const STRING& text)
{
    return text.char_at(text.get_length() - 1);
}

// "pos2" for the stem "pos" gives 2; 0 when the block is not the stem and
// one digit from 1 to `largest`.
int32_t form_number(const STRING& block, const char16_t* stem, int32_t largest)
{
    const int32_t n = length_of(stem);
    // The length must fit exactly, so "pos12" and a bare "pos" are both refused. "upper_pos1" does
    // not pass for "pos1" either, as the stem has to stand at the start.
    if (block.get_length() != n + 1 || !starts_with(block, stem))
        return 0;
    // Computed in signed 32 bits, so a unit below '0' turns negative and fails the range test that
    // follows. With `largest` 2, "the 3" gives 0, which callers read as "no form asked for".
    const int32_t digit = int32_t(block.char_at(n)) - int32_t(u'0');
    return digit >= 1 && digit <= largest ? digit : 0;
}
}

// [SECTION] English

// "an" before a vowel letter, and before a capital read out letter by letter
// whose name starts with a vowel sound ("an F.C. side", "an MBA").
static bool takes_an(const STRING& value)
{
    const char16_t first = value.char_at(0);
    if (is_one_of(first, u"AEIOUaeiou"))
        return true;
    // The names of these capitals begin with a vowel sound ("ef", "em", "ex"), but that matters
    // only when the letter is spelled out, which the second unit decides.
    if (!is_one_of(first, u"FHLMNRSX"))
        return false;
    const char16_t second = value.char_at(1);
    // A full stop or another capital marks an abbreviation: "MBA" has 'B' in second place and
    // takes "an", while "Madrid" has 'a' there and takes "a".
    return second == u'.' || (second >= u'A' && second <= u'Z');
}

// A value that holds "the" anywhere, in any case, gets no second article.
// The test is that coarse on purpose: "Theatre FC" then goes bare, which
// reads better than "The The Strongest" would.
static bool holds_the(const STRING& value)
{
    // find gives a position, and 0 is a hit at the very start, hence the comparison with >= 0.
    return value.find(STRING(u"the"), 0, /*case_sensitive=*/false) >= 0;
}

// The before-block is an instruction, not text to show: each of the four known words is replaced
// by an article, and any other is cleared. The articles bring their own trailing blank because
// inflect_word joins the parts without one. The value itself is never changed here.
void inflect_english(STRING& before, STRING& value, STRING& after)
{
    if (before == u"an")
        before = takes_an(value) ? u"an " : u"a ";
    else if (before == u"An")
        before = takes_an(value) ? u"An " : u"A ";
    else if (before == u"The")
        before = holds_the(value) ? u"" : u"The ";
    else if (before == u"the")
        before = holds_the(value) ? u"" : u"the ";
    else
        before.clear();

    // Only the last letter of the value decides: "Rovers" gets a bare apostrophe, "Rovers'", and
    // "London" gets "London's". Either case of the block gives the lower-case ending.
    if (after == u"s" || after == u"S")
        after = is_one_of(last_char(value), u"sS") ? u"'" : u"'s";
    else
        after.clear();
}

// [SECTION] French

static bool names_a_stadium(const STRING& value)
{
    return starts_with(value, u"Stade") || starts_with(value, u"Stadium") || starts_with(value, u"Parc");
}

// Elision before a vowel: "d'Arsenal", "l'ailier". The month and position
// tests see lower-case vowels only; the team tests see Y too, in either case.
static bool starts_with_lower_vowel(const STRING& value)
{
    return is_one_of(value.char_at(0), u"aeiou");
}

// Used for countries, whose names begin with a capital; the lower-case test above would miss
// "Italie" and leave "de Italie" where "d'Italie" is wanted.
static bool starts_with_vowel_or_y(const STRING& value)
{
    return is_one_of(value.char_at(0), u"AEIOUYaeiouy");
}

static void drop_first(STRING& value, int32_t n)
{
    // remove_range includes both ends, so removing n units ends at n - 1. Callers have matched a
    // prefix at least that long before they come here.
    value.remove_range(0, n - 1);
}

// Called for three blocks: "à stadium", "de stadium" and "le stadium". The first two return from
// their own branch, so the code at the end handles the third without testing for it. An article in
// front of the name is merged into the preposition, which is why the value is edited along with
// the block.
static void inflect_french_stadium(STRING& before, STRING& value)
{
    if (before == u"\u00E0 stadium") {
        if (names_a_stadium(value)) {
            before = u"au ";
        } else if (starts_with(value, u"les ") || starts_with(value, u"Les ")) {
            // "aux" then the name from its blank on: "aux Costières".
            before = value.char_at(0) == u'l' ? u"aux" : u"Aux";
            drop_first(value, 3);
        } else if (starts_with(value, u"le ") || starts_with(value, u"Le ")) {
            // The case of the dropped article passes to the new word: "Le Parc" becomes "Au Parc"
            // and "le Parc" becomes "au Parc". It has to be read before drop_first removes that
            // letter.
            before = value.char_at(0) == u'l' ? u"au" : u"Au";
            // Two units go and the blank after "Le" stays. It separates the parts, since "au" is
            // written here without a blank of its own.
            drop_first(value, 2);
        } else {
            before = u"\u00E0 ";
        }
        return;
    }
    if (before == u"de stadium") {
        if (names_a_stadium(value)) {
            before = u"du ";
        } else if (starts_with(value, u"les ") || starts_with(value, u"Les ")) {
            // No trailing blank, unlike "du " above: dropping three units keeps the blank of the
            // name, so "les Costières" turns into "des" and " Costières".
            before = u"des";
            drop_first(value, 3);
        } else if (starts_with(value, u"le ") || starts_with(value, u"Le ")) {
            before = u"du";
            drop_first(value, 2);
        } else {
            before = u"de ";
        }
        return;
    }
    // "le stadium": the name's own article is dropped instead.
    if (names_a_stadium(value)) {
        before = u"le ";
        return;
    }
    // Nothing is shown in front of the name on this path, so the drops below take the blank too,
    // four units for "les " and three for "le ". Leaving it would start the result with a blank.
    before.clear();
    if (starts_with(value, u"les ") || starts_with(value, u"Les "))
        drop_first(value, 4);
    else if (starts_with(value, u"le ") || starts_with(value, u"Le "))
        drop_first(value, 3);
}

void inflect_french(STRING& before, STRING& value, STRING& after, int16_t grammatical_info)
{
    // French has no suffix rules, so the block is never shown. A suffix from the gender table is
    // not lost by this: inflect_word looked it up beforehand and keeps it in a separate string.
    after.clear();
    if (before == u"La position") {
        // "position" is just part of the key and does not appear in the result: "gardien" gives
        // "Le gardien" and "ailier" gives "L'ailier".
        before = starts_with_lower_vowel(value) ? u"L'" : u"Le ";
    } else if (before == u"la position") {
        before = starts_with_lower_vowel(value) ? u"l'" : u"le ";
    } else if (before == u"de month") {
        // Has to come before the vowel test, which knows lower-case letters only: "Avril" becomes
        // "avril" and then "d'avril". In the other order it would come out as "de avril".
        value.to_lower(0);
        before = starts_with_lower_vowel(value) ? u"d'" : u"de ";
    } else if (before == u"match de") {
        // The word "amical" is an adjective and follows "match" directly; any other value is
        // joined with "de".
        before = starts_with(value, u"Amical") || starts_with(value, u"amical") ? u"match " : u"match de ";
    } else if (before == u"\u00E0 stadium" || before == u"de stadium" || before == u"le stadium") {
        inflect_french_stadium(before, value);
    } else if (before == u"de la") {
        // Only a country of class 0 is elided here; any other class takes
        // its article from the gender forms of the language file, so these
        // three blocks are then left exactly as written.
        if (grammatical_info == 0)
            before = starts_with_vowel_or_y(value) ? u"d'" : u"de ";
    } else if (before == u"\u00E9quipe de") {
        // For another class the block stays as it is, but it is shown only if the gender table
        // gave no prefix form, since append_form_or_block prefers a form to the block.
        if (grammatical_info == 0)
            before = starts_with_vowel_or_y(value) ? u"\u00E9quipe d'" : u"\u00E9quipe de ";
    } else if (before == u"Equipe de") {
        if (grammatical_info == 0)
            before = starts_with_vowel_or_y(value) ? u"Equipe d'" : u"Equipe de ";
    } else {
        before.clear();
    }
}

// Works on the joined text because the two halves of a contraction come from different parts: the
// block ends in "de " and the value begins with "Le ". "Equipe de " and "Le Havre" first join as
// "Equipe de Le Havre" and then become "Equipe du Havre".
void apply_french_contraction(STRING& text)
{
    struct CONTRACTION {
        const char16_t* pattern;
        const char16_t* replacement;
    };
    // Tried in this order, and the first pattern found anywhere in the text wins, even if a later
    // one stands further to the left.
    static constexpr CONTRACTION CONTRACTIONS[] = {
        { u"de le ", u"du " },
        { u"de Le ", u"du " },
        { u"\u00E0 le ", u"au " },
        { u"\u00E0 Le ", u"au " },
    };
    for (const CONTRACTION& contraction : CONTRACTIONS) {
        const int32_t at = text.find(STRING(contraction.pattern));
        if (at < 0)
            continue;
        // For "de Le Havre" the match is at 0 and six units long, so units 0 to 5 go and "Havre"
        // is left; inserting "du " at the same place gives "du Havre".
        text.remove_range(at, at + length_of(contraction.pattern) - 1);
        text.insert(at, contraction.replacement, length_of(contraction.replacement));
        // Stops after a single replacement, so a second "de le " further on in the text remains.
        return;
    }
}

// [SECTION] Italian

void inflect_italian(STRING& before, STRING& value, STRING& after)
{
    struct NOUN {
        // The whole after-block has to equal this word. The forms beside it begin with a blank
        // because the value and the suffix are joined without one.
        const char16_t* block;
        const char16_t* plural;
        const char16_t* singular;
    };
    static constexpr NOUN NOUNS[] = {
        { u"partita", u" partite", u" partita" },
        { u"giorni", u" giorni", u" giorno" },
        { u"anni", u" anni", u" anno" },
        { u"giocatori", u" giocatori", u" giocatore" },
    };
    before.clear();
    for (const NOUN& noun : NOUNS) {
        if (after == noun.block) {
            // The value is read as a number, so it must be the plain digits: "3" with "giorni"
            // gives "3 giorni" and "1" gives "1 giorno".
            after = value.to_long() > 1 ? noun.plural : noun.singular;
            return;
        }
    }
    // Reached when no noun matched; an unknown block is dropped, not shown.
    after.clear();
}

// [SECTION] Korean

// Particles change with the sound that ends the value: a Hangul syllable
// without a final consonant, or a digit or Latin letter whose name ends in
// a vowel, takes the vowel form.
static bool ends_in_vowel_sound(const STRING& value)
{
    // There is no last unit to look at in an empty value, so it is answered here, and the particle
    // then takes its consonant form.
    if (value.is_empty())
        return false;
    const char16_t last = last_char(value);
    // Unicode lays out the Hangul syllables in runs of 28, one for each possible final consonant,
    // and the first of a run has none. U+B098 lies 1176 after U+AC00, and 1176 % 28 is 0: a vowel
    // ending. U+D55C lies 10588 after it, which leaves 4: a consonant ending.
    if (last >= 0xAC00 && last <= 0xD7A3)
        return (last - 0xAC00) % 28 == 0;
    if (last >= u'0' && last <= u'z')
        return !is_one_of(last, u"03568LMNRbcglmnp");
    // Units outside both ranges, a closing parenthesis for instance, count as a consonant ending.
    return false;
}

void inflect_korean(STRING& before, STRING& value, STRING& after)
{
    struct PARTICLE {
        // A one-letter code for the particle, chosen by the translator. It is never shown itself.
        char16_t block;
        const char16_t* after_vowel;
        const char16_t* after_consonant;
    };
    // The vowel form comes first in each row. With the code 's', a value ending in U+B098 gets
    // U+B294, and one ending in U+D55C gets U+C740.
    static constexpr PARTICLE PARTICLES[] = {
        { u's', u"\uB294", u"\uC740" },
        { u'r', u"\uAC00", u"\uC774" },
        { u'f', u"\uB97C", u"\uC744" },
        { u'd', u"\uC640", u"\uACFC" },
        { u'e', u"\uB2E4", u"\uC774\uB2E4" },
        { u'h', u"\uB85C", u"\uC73C\uB85C" },
    };
    before.clear();
    // Longer blocks cannot be a code and are cleared below, as is a single letter without a row.
    if (after.get_length() == 1) {
        for (const PARTICLE& particle : PARTICLES) {
            if (after.char_at(0) == particle.block) {
                after = ends_in_vowel_sound(value) ? particle.after_vowel : particle.after_consonant;
                return;
            }
        }
    }
    after.clear();
}

// [SECTION] Player-type tables (German, Norwegian, Swedish)
//
// Keyed by the player type's name as it is rendered in the language; the
// first row whose word equals the value gives the forms. The spellings are
// the game's data, kept letter for letter.

namespace {
struct PLAYER_TYPE_FORMS {
    const char16_t* word;
    // Form n is at index n - 1. An entry may be null where the language has fewer forms, so the
    // form count passed to take_player_type_form has to stop short of it.
    const char16_t* forms[3];
};

// Shared by the three tables, since take_player_type_form accepts arrays of exactly this size. A
// table with too few rows would still compile and end in rows with a null word, so the count and
// the rows must change together.
constexpr int32_t PLAYER_TYPE_COUNT = 41;

// "pos1", "pos2", "pos3".
const PLAYER_TYPE_FORMS GERMAN_PLAYER_TYPES[PLAYER_TYPE_COUNT] = {
    { u"offensiver Außenverteidiger",
        { u"offensiven Außenverteidiger", u"offensive Außenverteidiger", u"offensivem Außenverteidiger" } },
    { u"offensiver Mittelfeldspieler",
        { u"offensiven Mittelfeldspieler", u"offensive Mittelfeldspieler", u"offensivem Mittelfeldspieler" } },
    { u"Zweikampfspezialist", { u"Zweikampfspezialisten", u"Zweikampfspezialist", u"Zweikampfspezialisten" } },
    { u"Innenverteidiger", { u"Innenverteidiger", u"Innenverteidiger", u"Innenverteidiger" } },
    { u"kreativer Stürmer", { u"kreativen Stürmer", u"kreative Stürmer", u"kreativem Stürmer" } },
    { u"intelligenter Verteidiger",
        { u"intelligenten Verteidiger", u"intelligente Verteidiger", u"intelligentem Verteidiger" } },
    { u"torgefährlicher Stürmer",
        { u"torgefährlichen Stürmer", u"torgefährliche Stürmer", u"torgefährlichem Stürmer" } },
    { u"Verteidiger", { u"Verteidiger", u"Verteidiger", u"Verteidiger" } },
    { u"defensiver Mittelfeldspieler",
        { u"defensiven Mittelfeldspieler", u"defensive Mittelfeldspieler", u"defensivem Mittelfeldspieler" } },
    { u"dynamischer Stürmer", { u"dynamischen Stürmer", u"dynamische Stürmer", u"dynamischem Stürmer" } },
    { u"dynamischer Mittelfeldspieler",
        { u"dynamischen Mittelfeldspieler", u"dynamische Mittelfeldspieler", u"dynamischem Mittelfeldspieler" } },
    { u"aufsehenerregender Stürmer",
        { u"aufsehenerregenden Stürmer", u"aufsehenerregende Stürmer", u"aufsehenerregendem Stürmer" } },
    { u"aufsehenerregender Außenverteidiger",
        { u"aufsehenerregenden Außenverteidiger", u"aufsehenerregende Außenverteidiger",
            u"aufsehenerregendem Außenverteidiger" } },
    { u"Stürmer", { u"Stürmer", u"Stürmer", u"Stürmer" } },
    { u"torgefährlicher Mittelfeldspieler",
        { u"torgefährlichen Mittelfeldspieler", u"torgefährliche Mittelfeldspieler",
            u"torgefährlichem Mittelfeldspieler" } },
    { u"Außenverteidiger", { u"Außenverteidiger", u"Außenverteidiger", u"Außenverteidiger" } },
    { u"Torwart", { u"Torwart", u"Torwart", u"Torwart" } },
    { u"Torjäger", { u"Torjäger", u"Torjäger", u"Torjäger" } },
    { u"hart arbeitender Mittelfeldspieler",
        { u"hart arbeitenden Mittelfeldspieler", u"hart arbeitende Mittelfeldspieler",
            u"hart arbeitendem Mittelfeldspieler" } },
    { u"Kopfballspezialist", { u"Kopfballspezialisten", u"Kopfballspezialist", u"Kopfballspezialisten" } },
    { u"ideenreicher Mittelfeldspieler",
        { u"ideenreichen Mittelfeldspieler", u"ideenreiche Mittelfeldspieler", u"ideenreichem Mittelfeldspieler" } },
    { u"Linksaußen", { u"Linksaußen", u"Linksaußen", u"Linksaußen" } },
    { u"Mittelfeldspieler", { u"Mittelfeldspieler", u"Mittelfeldspieler", u"Mittelfeldspieler" } },
    { u"schneller Verteidiger", { u"schnellen Verteidiger", u"schnelle Verteidiger", u"schnellem Verteidiger" } },
    { u"schneller Außenverteidiger",
        { u"schnellen Außenverteidiger", u"schnelle Außenverteidiger", u"schnellem Außenverteidiger" } },
    { u"schneller Torjäger", { u"schnellen Torjäger", u"schnelle Torjäger", u"schnellem Torjäger" } },
    { u"schneller Kopfballspezialist",
        { u"schnellen Kopfballspezialisten", u"schnelle Kopfballspezialist", u"schnellem Kopfballspezialisten" } },
    { u"schneller Mittelfeldspieler",
        { u"schnellen Mittelfeldspieler", u"schnelle Mittelfeldspieler", u"schnellem Mittelfeldspieler" } },
    { u"Spieler", { u"Spieler", u"Spieler", u"Spieler" } },
    { u"Spielmacher", { u"Spielmacher", u"Spielmacher", u"Spielmacher" } },
    { u"kräftiger Stürmer", { u"kräftigen Stürmer", u"kräftige Stürmer", u"kräftigem Stürmer" } },
    { u"kräftiger Stürmer", { u"kräftigen Stürmer", u"kräftige Stürmer", u"kräftigem Stürmer" } },
    { u"profilierter Torjäger", { u"profilierten Torjäger", u"profilierte Torjäger", u"profiliertem Torjäger" } },
    { u"zuverlässiger Mittelfeldspieler",
        { u"zuverlässigen Mittelfeldspieler", u"zuverlässige Mittelfeldspieler",
            u"zuverlässigem Mittelfeldspieler" } },
    { u"Rechtsaußen", { u"Rechtsaußen", u"Rechtsaußen", u"Rechtsaußen" } },
    { u"Neuling", { u"Neuling", u"Neuling", u"Neuling" } },
    { u"technisch starker Mittelfeldspieler",
        { u"technisch starken Mittelfeldspieler", u"technisch starke Mittelfeldspieler",
            u"technisch starkem Mittelfeldspieler" } },
    { u"Libero", { u"Libero", u"Libero", u"Libero" } },
    { u"Allrounder", { u"Allrounder", u"Allrounder", u"Allrounder" } },
    { u"alter Veteran", { u"alten Veteran", u"alte Veteran", u"altem Veteran" } },
    { u"Flügelspieler", { u"Flügelspieler", u"Flügelspieler", u"Flügelspieler" } },
};

// "the 1", "the 2", "the 3".
const PLAYER_TYPE_FORMS NORWEGIAN_PLAYER_TYPES[PLAYER_TYPE_COUNT] = {
    { u"offensive back", { u"offensiv back", u"offensive back", u"den offensive backen" } },
    { u"offensiv midtbanespiller",
        { u"offensiv midtbanespiller", u"offensive midtbanespiller", u"den offensive midtbanespilleren" } },
    { u"ballvinner", { u"ballvinner", u"ballvinner", u"ballvinneren" } },
    { u"midtstopper", { u"midtstopper", u"midtstopper", u"midtstopperen" } },
    { u"kreativ angriper", { u"kreativ angriper", u"kreative angriper", u"den kreative angriperen" } },
    { u"dyktige forsvarer",
        { u"dyktig forsvarsspiller", u"dyktige forsvarsspiller", u"den dyktige forsvarsspilleren" } },
    { u"dødelig spiss", { u"dødelig spiss", u"dødelige spiss", u"den dødelige spissen" } },
    { u"forsvarsspiller", { u"forsvarsspiller", u"forsvarsspiller", u"forsvarsspilleren" } },
    { u"defensiv midtbanespiller",
        { u"defensiv midtbanespiller", u"defensive midtbanespiller", u"den defensive midtbanespilleren" } },
    { u"dynamiske angriper", { u"dynamisk spiss", u"dynamiske spiss", u"den dynamiske spissen" } },
    { u"dynamisk midtbanespiller",
        { u"dynamisk midtbanespiller", u"dynamiske midtbanespiller", u"den dynamiske midtbanespilleren" } },
    { u"spennende spiss", { u"spennende spiss", u"spennende spiss", u"den spennende spissen" } },
    { u"spennende back", { u"spennende back", u"spennende back", u"den spennende backen" } },
    { u"angriper", { u"spiss", u"spiss", u"spissen" } },
    { u"målfarlig midtbanespiller",
        { u"målfarlig midtbanespiller", u"målfarlige midtbanespiller", u"den målfarlige midtbanespilleren" } },
    { u"back", { u"back", u"back", u"backen" } },
    { u"keeper", { u"keeper", u"keeper", u"keeperen" } },
    { u"målscorer", { u"målscorer", u"målscorer", u"målscoreren" } },
    { u"hardtarbeidende midtbanespiller",
        { u"hardtarbeidende midtbanespiller", u"hardtarbeidende midtbanespiller",
            u"den hardtarbeidende midtbanespilleren" } },
    { u"avslutter", { u"avslutter", u"avslutter", u"avslutteren" } },
    { u"inspirerende midtbanespiller",
        { u"inspirerende midtbanespiller", u"den inspirerende midtbanespiller", u"inspirerende midtbanespilleren" } },
    { u"venstre ving", { u"venstreving", u"venstreving", u"venstrevingen" } },
    { u"midtbanespiller", { u"midtbanespiller", u"midtbanespiller", u"midtbanespilleren" } },
    { u"rask forsvarsspiller",
        { u"hurtig forsvarsspiller", u"hurtige forsvarsspiller", u"den hurtige forsvarsspilleren" } },
    { u"rask back", { u"hurtig back", u"hurtige back", u"den hurtige backen" } },
    { u"hurtige målscorer", { u"hurtig målscorer", u"hurtige målscorer", u"den hurtige målscoreren" } },
    { u"hurtige avslutter", { u"hurtig skarpskytter", u"hurtige skarpskytter", u"den hurtige skarpskytteren" } },
    { u"rask midtbanespiller",
        { u"hurtig midtbanespiller", u"hurtige midtbanespiller", u"den hurtige midtbanespilleren" } },
    { u"spilleren", { u"spiller", u"spiller", u"spilleren" } },
    { u"playmaker", { u"playmaker", u"playmaker", u"playmakeren" } },
    { u"kraftig spiss", { u"sterk spiss", u"sterke spiss", u"den sterke spissen" } },
    { u"kraftesenter", { u"kraftsenter", u"kraftsenter", u"kraftsenteren" } },
    { u"produktive spiss", { u"produktiv spiss", u"produktive spiss", u"den produktive spissen" } },
    { u"trofast midtbanespiller",
        { u"pålitelig midtbanespiller", u"pålitelige midtbanespiller", u"den pålitelige midtbanespilleren" } },
    { u"høyre ving", { u"høyreving", u"høyreving", u"høyrevingen" } },
    { u"fersking", { u"fersking", u"fersking", u"ferskingen" } },
    { u"dyktige angriper", { u"dyktig spiss", u"dyktige spiss", u"den dyktige spissen" } },
    { u"sweeper", { u"sweeper", u"sweeper", u"sweeperen" } },
    { u"allsidige spilleren", { u"allsidig spiller", u"allsidige spiller", u"den allsidige spilleren" } },
    { u"veteran", { u"veteran", u"veteran", u"vetaranen" } },
    { u"ving", { u"ving", u"ving", u"vingen" } },
};

// "the 1", "the 2"; Swedish has no third form.
const PLAYER_TYPE_FORMS SWEDISH_PLAYER_TYPES[PLAYER_TYPE_COUNT] = {
    { u"offensiv ytterback", { u"offensive ytterback", u"den offensive ytterbacken", nullptr } },
    { u"offensiv mittfältare", { u"offensive mittfältare", u"den offensive mittfältaren", nullptr } },
    { u"bollvinnare", { u"bollvinnare", u"bollvinnaren", nullptr } },
    { u"mittback", { u"mittback", u"mittbacken", nullptr } },
    { u"kreativ anfallare", { u"kreative anfallare", u"den kreative anfallaren", nullptr } },
    { u"runtinerad försvarare", { u"runtinerade försvarare", u"den rutinerade försvararen", nullptr } },
    { u"giftig anfallare", { u"giftige anfallare", u"den giftige anfallaren", nullptr } },
    { u"back", { u"back", u"backen", nullptr } },
    { u"defensiv mittfältare", { u"defensive mittfältare", u"den defensive mittfältaren", nullptr } },
    { u"dynamisk anfallare", { u"dynamiske anfallare", u"den dynamiske anfallaren", nullptr } },
    { u"dynamisk mittfältare", { u"dynamiske mittfältare", u"den dynamiske mittfältaren", nullptr } },
    { u"spännande anfallare", { u"spännande anfallare", u"den spännande anfallaren", nullptr } },
    { u"spännande ytterback", { u"spännande ytterback", u"den spännande ytterbacken", nullptr } },
    { u"anfallare", { u"anfallare", u"anfallaren", nullptr } },
    { u"målglad mittfältare", { u"målglade mittfältare", u"den målglade mittfältaren", nullptr } },
    { u"ytterback", { u"ytterback", u"ytterbacken", nullptr } },
    { u"målvakt", { u"målvakt", u"målvakten", nullptr } },
    { u"målspruta", { u"målspruta", u"målsprutan", nullptr } },
    { u"hårt arbetande mittfältare", { u"hårt arbetande mittfältare", u"den hårt arbetande mittfältaren", nullptr } },
    { u"skarpskytt", { u"skarpskytt", u"skarpskytten", nullptr } },
    { u"inspirerad mittfältare", { u"inspirerade mittfältare", u"den inspirerade mittfältaren", nullptr } },
    { u"vänsterytter", { u"vänsterytter", u"vänsteryttern", nullptr } },
    { u"mittfältare", { u"mittfältare", u"mittfältaren", nullptr } },
    { u"snabb försvarare", { u"snabbe försvarare", u"den snabbe försvararen", nullptr } },
    { u"snabb ytterback", { u"snabbe ytterback", u"den snabbe ytterbacken", nullptr } },
    { u"kvick målgörare", { u"kvicke målgörare", u"den kvicke målgöraren", nullptr } },
    { u"vass skarpskytt", { u"vasse skarpskytt", u"den vasse skarpskytten", nullptr } },
    { u"snabb mittfältare", { u"snabbe mittfältare", u"den snabbe mittfältaren", nullptr } },
    { u"spelare", { u"spelare", u"spelaren", nullptr } },
    { u"spelfördelare", { u"spelfördelare", u"spelfördelaren", nullptr } },
    { u"kraftfull anfallare", { u"kraftfulle anfallare", u"den kraftfulle anfallaren", nullptr } },
    { u"enorm anfallare", { u"enorme anfallare", u"den enorme anfallaren", nullptr } },
    { u"produktiv avslutare", { u"produktive avslutare", u"den produktive avslutaren", nullptr } },
    { u"pålitlig mittfältare", { u"pålitlige mittfältare", u"den pålitlige mittfältaren", nullptr } },
    { u"högerytter", { u"högerytter", u"högeryttern", nullptr } },
    { u"gröngöling", { u"gröngöling", u"gröngölingen", nullptr } },
    { u"skicklig anfallare", { u"skicklige anfallare", u"den skicklige anfallaren", nullptr } },
    { u"libero", { u"libero", u"liberon", nullptr } },
    { u"allt-i-allo spelare", { u"allt-i-allo spelare", u"allt-i-allo spelaren", nullptr } },
    { u"veteran", { u"veteran", u"veteranen", nullptr } },
    { u"ytter", { u"ytter", u"yttern", nullptr } },
};

// Replaces the value by the asked form of its row. A value without a row keeps its text, so a
// translation that spells a type differently from the table simply goes uninflected.
void take_player_type_form(const PLAYER_TYPE_FORMS (&table)[PLAYER_TYPE_COUNT], int32_t form_count, STRING& value,
    int32_t form)
{
    // Besides refusing 0, this keeps the Swedish lookups, which pass a count of 2, away from the
    // null third entry of their rows.
    if (form < 1 || form > form_count)
        return;
    for (const PLAYER_TYPE_FORMS& row : table) {
        if (value == row.word) {
            value = row.forms[form - 1];
            // The value has just been overwritten, so going on would compare the new form with the
            // remaining words. It also means that the first of two rows with the same word is the
            // one used.
            return;
        }
    }
}
}

// For "kreativer Stürmer" forms 1, 2 and 3 give "kreativen Stürmer", "kreative Stürmer" and
// "kreativem Stürmer".
void german_player_type_form(STRING& value, int32_t form)
{
    take_player_type_form(GERMAN_PLAYER_TYPES, 3, value, form);
}

void norwegian_player_type_form(STRING& value, int32_t form)
{
    take_player_type_form(NORWEGIAN_PLAYER_TYPES, 3, value, form);
}

void swedish_player_type_form(STRING& value, int32_t form)
{
    // The count is 2 here, so a request for form 3 leaves the value unchanged.
    take_player_type_form(SWEDISH_PLAYER_TYPES, 2, value, form);
}

// [SECTION] German

void inflect_german(STRING& before, STRING& value, STRING& after)
{
    // The lookup must precede to_upper, because the table compares letter for letter and its
    // adjectives are in lower case. "upper_pos2" turns "kreativer Stürmer" into "kreative Stürmer"
    // and only then into "Kreative Stürmer". Raising the letter first would find no row.
    if (const int32_t form = form_number(before, u"upper_pos", 3)) {
        german_player_type_form(value, form);
        value.to_upper(0);
    } else if (const int32_t plain_form = form_number(before, u"pos", 3)) {
        german_player_type_form(value, plain_form);
    }
    // Cleared whether or not a form was found: the block has done its work as an instruction and
    // must not show up in the text.
    before.clear();

    // This ending is kept as it is and attached to the value without looking at its last letter.
    if (after == u"es")
        return;
    // A value that already ends in s stays bare: "Bremen" gives "Bremens", while "Paris" remains
    // "Paris".
    if (after == u"s" || after == u"S")
        after = is_one_of(last_char(value), u"sS") ? u"" : u"s";
    else
        after.clear();
}

// [SECTION] Norwegian and Swedish

namespace {
// Team names end in a squad word; the genitive goes on the club's name
// before it ("Rosenborgs U21").
const char16_t* const NORWEGIAN_TEAM_SUFFIXES[] = { u" 'B'", u" B Tropp", u" Reservelag", u" Reservetropp",
    u" Tropp", u" U21", u" U21 Tropp", u" Under 21", u" Under 21 Tropp" };
// The order counts, because add_genitive stops at the first ending that fits. " B Trupp" has to
// come before " Trupp"; otherwise the letter would land behind the "B" and not behind the club's
// name. The leading blank keeps an ending from matching inside a longer word.
const char16_t* const SWEDISH_TEAM_SUFFIXES[] = { u" B", u" B Trupp", u" Reservlag", u" Reservtrupp", u" Trupp",
    u" U21", u" U-21 trupp", u" Under 21", u" Under 21 trupp" };

// A name that ends in c, s, x or z takes no genitive "s".
bool is_no_s_letter(char16_t unit)
{
    return is_one_of(unit, u"cCsSxXzZ");
}

// Changes the value in place, because the letter may belong in the middle of it, where a suffix
// block could not put it. The letter is the one of the block, so "S" adds a capital, as suits a
// name set in capitals.
template <size_t N>
void add_genitive(STRING& value, char16_t letter, const char16_t* const (&suffixes)[N])
{
    const int32_t length = value.get_length();
    for (const char16_t* suffix : suffixes) {
        const int32_t suffix_length = length_of(suffix);
        // A value that is nothing but the ending is passed over. At least one unit must stand
        // before it, or the look at `at - 1` below would have no letter to read.
        if (length <= suffix_length || !ends_with(value, suffix))
            continue;
        // The position of the blank that opens the ending. "Rosenborg U21" has 13 units and " U21"
        // has 4, so this is 9; unit 8 is 'g', and the letter goes in at 9: "Rosenborgs U21".
        const int32_t at = length - suffix_length;
        if (!is_no_s_letter(value.char_at(at - 1)))
            value.insert_char(at, letter);
        // Returns even when no letter was added. A club name ending in s is finished at this
        // point, and going on would put the letter behind the squad word.
        return;
    }
    if (!is_no_s_letter(last_char(value)))
        value.append_char(letter);
}
}

void inflect_norwegian(STRING& before, STRING& value, STRING& after, int16_t grammatical_info)
{
    // Class 0 takes the article "en", and every other class takes "et".
    const bool common = grammatical_info == 0;
    if (before == u"En" || before == u"En_lower") {
        // The "_lower" blocks differ from the plain ones just in this step; it has to be done
        // before the block is overwritten with the article, as the test reads it.
        if (before == u"En_lower")
            value.to_lower();
        before = common ? u"En " : u"Et ";
    } else if (before == u"en" || before == u"en_lower") {
        if (before == u"en_lower")
            value.to_lower();
        before = common ? u"en " : u"et ";
    } else if (const int32_t form = form_number(before, u"upper_the ", 3)) {
        // The third forms carry their own article, so no prefix is needed: "upper_the 3" turns
        // "offensive back" into "den offensive backen" and then "Den offensive backen". The
        // capital has to come after the lookup, which compares exactly.
        norwegian_player_type_form(value, form);
        value.to_upper(0);
        before.clear();
    } else {
        // A block that is neither an article nor a form request gives 0 here and is cleared
        // without touching the value.
        if (const int32_t plain_form = form_number(before, u"the ", 3))
            norwegian_player_type_form(value, plain_form);
        before.clear();
    }

    if (after == u"ens") {
        // " Cup" is four units long, so a name must stand before it. The ending is added to the
        // value itself because the block is cleared below; a value that does not end in "Cup" or
        // "cup" gets nothing.
        if (value.get_length() > 4 && (ends_with(value, u" Cup") || ends_with(value, u" cup")))
            value += u"ens";
    } else if (after == u"s" || after == u"S") {
        add_genitive(value, after.char_at(0), NORWEGIAN_TEAM_SUFFIXES);
    }
    // By now the ending, if there is one, is part of the value. Keeping the block would show it a
    // second time.
    after.clear();
}

void inflect_swedish(STRING& before, STRING& value, STRING& after)
{
    // Swedish has two forms, so "the 3" counts as an unknown block and is cleared with the value
    // unchanged. "upper_the 2" makes "kreativ anfallare" into "Den kreative anfallaren".
    if (const int32_t form = form_number(before, u"upper_the ", 2)) {
        swedish_player_type_form(value, form);
        value.to_upper(0);
    } else if (const int32_t plain_form = form_number(before, u"the ", 2)) {
        swedish_player_type_form(value, plain_form);
    }
    before.clear();

    // Left in the block, which inflect_word then appends to the value as written; falling through
    // would clear it.
    if (after == u"en")
        return;
    if (after == u"s" || after == u"S")
        add_genitive(value, after.char_at(0), SWEDISH_TEAM_SUFFIXES);
    after.clear();
}

// [SECTION] inflect_word

static void run_rule_set(int8_t language, STRING& before, STRING& value, STRING& after, int16_t grammatical_info)
{
    // A rule set edits the three strings in place and clears or replaces the blocks it does not
    // want shown. Only French and Norwegian are given the grammatical class; in the others it acts
    // through the gender forms alone.
    switch (language) {
    case SYSTEM_LANGUAGE::ENGLISH:
    case SYSTEM_LANGUAGE::ENGLISH_US:
        inflect_english(before, value, after);
        return;
    case SYSTEM_LANGUAGE::SPANISH:
    case SYSTEM_LANGUAGE::PORTUGUESE:
        // These two languages have no rules of their own, so whatever stands around the value has
        // to come from the gender forms.
        before.clear();
        after.clear();
        return;
    case SYSTEM_LANGUAGE::FRENCH:
        inflect_french(before, value, after, grammatical_info);
        return;
    case SYSTEM_LANGUAGE::GERMAN:
        inflect_german(before, value, after);
        return;
    case SYSTEM_LANGUAGE::ITALIAN:
        inflect_italian(before, value, after);
        return;
    case SYSTEM_LANGUAGE::NORWEGIAN:
        inflect_norwegian(before, value, after, grammatical_info);
        return;
    case SYSTEM_LANGUAGE::SWEDISH:
        inflect_swedish(before, value, after);
        return;
    case SYSTEM_LANGUAGE::KOREAN:
        inflect_korean(before, value, after);
        return;
    }
    // Danish, Dutch, Chinese, Japanese, Russian, Polish, Czech and the test
    // languages keep their blocks as the translator wrote them.
}

// A gender form replaces its block; "<blank>" is the form that shows
// nothing.
static void append_form_or_block(STRING& result, const STRING& form, const STRING& block)
{
    // An empty form means there is nothing to put in place of the block, so the block is added as
    // the rule set left it.
    if (form.is_empty())
        result += block;
    else if (!(form == u"<blank>"))
        result += form;
}

STRING inflect_word(const STRING& before_block, const STRING& shown_value, const STRING& after_block,
    int16_t grammatical_info)
{
    // The rule sets write into their arguments, so they work on copies and the caller's strings
    // stay as they were.
    STRING before = before_block;
    STRING value = shown_value;
    STRING after = after_block;

    bool upper_flag = false;
    bool lower_flag = false;
    // Taken off first, so that the gender lookup and the rule set see the plain block: "upper-the"
    // is looked up as "the". The flag is six units long, positions 0 to 5.
    if (starts_with(before, u"upper-")) {
        upper_flag = true;
        before.remove_range(0, 5);
    }
    // Not an alternative to the test above: it sees what is left after that removal. With both
    // flags, "upper-lower-", both are stripped and the upper case wins below.
    if (starts_with(before, u"lower-")) {
        lower_flag = true;
        before.remove_range(0, 5);
    }

    STRING prefix_form;
    STRING suffix_form;
    // Each lookup fills a prefix and a suffix, but the before-block is asked for its prefix alone
    // and the after-block for its suffix. This string takes the half that is not wanted.
    STRING unused;
    // Both lookups need the blocks as the translator wrote them, so they must run before the rule
    // set, which overwrites or clears them.
    SYSTEM_LANGUAGE::find_gender_info(grammatical_info, before, prefix_form, unused);
    SYSTEM_LANGUAGE::find_gender_info(grammatical_info, after, unused, suffix_form);

    if (upper_flag || before == u"upper") {
        value.to_upper(0);
        // The bare word "upper" is used up here; without clearing it, a language without a rule
        // set would show it. After a flag, the rest of the block still has to reach the rule set:
        // in English "upper-the" with "club" gives "the Club".
        if (!upper_flag)
            before.clear();
    } else if (lower_flag || before == u"lower") {
        value.to_lower();
        if (!lower_flag)
            before.clear();
    }

    const int8_t language = get_system_language().get_current_language();
    // Runs even when gender forms were found, since it may also change the value, which no form
    // replaces.
    run_rule_set(language, before, value, after, grammatical_info);

    STRING result;
    // The three parts are joined without separators, so a blank between them has to come from the
    // forms, the blocks or the value.
    append_form_or_block(result, prefix_form, before);
    result += value;
    append_form_or_block(result, suffix_form, after);
    // Has to be last, because the preposition and the article first meet in the joined text. It
    // also covers a preposition that came from a gender form, which the rule set never sees.
    if (language == SYSTEM_LANGUAGE::FRENCH)
        apply_french_contraction(result);
    return result;
}
