/*
 * Cuts a help page into text runs, tags, attributes, comments and declarations, and hands each to
 * a handler as soon as it is complete. One pass moves a position through the decoded buffer; the
 * stretch from the segment start to that position is raw, while earlier pieces, with references
 * already replaced, wait in the pending text. A bracket decides what the pending text was. Each
 * handler answers whether to go on: the first refusal stores an error code and leaves the position
 * where it stood, which is what the line number is counted from.
 */
#include "ui/help/html_tokenizer.h"

#include "ui/help/html_tokenizer_state.h"

#include <iterator>
#include <string>
#include <string_view>

// [SECTION] Index
//
//   html_tokenizer_parse
//     decode_input        bytes -> 16-bit characters (BOM chooses)
//     scan                "<" ">" "&" ";" act; everything else is collected
//       take_markup_apart comment, declaration or tag
//         read_attributes name = "value", repeated
//     deliver_trailing_text

// [SECTION] Tables

namespace {

// The name stands without "&" and ";" and is matched with its case, as "Agrave" and "agrave" are
// different characters.
struct ENTITY {
    const char* name;
    char16_t character;
};

// Searched in this order: the XML names, then HTML 4's Latin-1 set in code
// order (160 to 255).
constexpr ENTITY ENTITIES[] = {
    { "quot", 34 }, { "amp", 38 }, { "apos", 39 }, { "lt", 60 }, { "gt", 62 },
    { "nbsp", 160 }, { "iexcl", 161 }, { "cent", 162 }, { "pound", 163 }, { "curren", 164 }, { "yen", 165 },
    { "brvbar", 166 }, { "sect", 167 }, { "uml", 168 }, { "copy", 169 }, { "ordf", 170 }, { "laquo", 171 },
    { "not", 172 }, { "shy", 173 }, { "reg", 174 }, { "macr", 175 }, { "deg", 176 }, { "plusmn", 177 },
    { "sup2", 178 }, { "sup3", 179 }, { "acute", 180 }, { "micro", 181 }, { "para", 182 }, { "middot", 183 },
    { "cedil", 184 }, { "sup1", 185 }, { "ordm", 186 }, { "raquo", 187 }, { "frac14", 188 }, { "frac12", 189 },
    { "frac34", 190 }, { "iquest", 191 }, { "Agrave", 192 }, { "Aacute", 193 }, { "Acirc", 194 }, { "Atilde", 195 },
    { "Auml", 196 }, { "Aring", 197 }, { "AElig", 198 }, { "Ccedil", 199 }, { "Egrave", 200 }, { "Eacute", 201 },
    { "Ecirc", 202 }, { "Euml", 203 }, { "Igrave", 204 }, { "Iacute", 205 }, { "Icirc", 206 }, { "Iuml", 207 },
    { "ETH", 208 }, { "Ntilde", 209 }, { "Ograve", 210 }, { "Oacute", 211 }, { "Ocirc", 212 }, { "Otilde", 213 },
    { "Ouml", 214 }, { "times", 215 }, { "Oslash", 216 }, { "Ugrave", 217 }, { "Uacute", 218 }, { "Ucirc", 219 },
    { "Uuml", 220 }, { "Yacute", 221 }, { "THORN", 222 }, { "szlig", 223 }, { "agrave", 224 }, { "aacute", 225 },
    { "acirc", 226 }, { "atilde", 227 }, { "auml", 228 }, { "aring", 229 }, { "aelig", 230 }, { "ccedil", 231 },
    { "egrave", 232 }, { "eacute", 233 }, { "ecirc", 234 }, { "euml", 235 }, { "igrave", 236 }, { "iacute", 237 },
    { "icirc", 238 }, { "iuml", 239 }, { "eth", 240 }, { "ntilde", 241 }, { "ograve", 242 }, { "oacute", 243 },
    { "ocirc", 244 }, { "otilde", 245 }, { "ouml", 246 }, { "divide", 247 }, { "oslash", 248 }, { "ugrave", 249 },
    { "uacute", 250 }, { "ucirc", 251 }, { "uuml", 252 }, { "yacute", 253 }, { "thorn", 254 }, { "yuml", 255 },
};
static_assert(std::size(ENTITIES) == 5 + 96, "the XML names and the whole Latin-1 set");

// A text's place in this table is its error code, so a new text must keep the order of the codes.
const char* const ERROR_TEXTS[] = {
    "OK",
    "Null Parser object",
    "Invalid Parser object",
    "Invalid handler defined",
    "NULL HTML buffer",
    "Unable to process Unicode Buffer in ASCII build",
    "HTML Parser aborted during user callback",
    "Encountered unexpected end",
    "Attribute has no value specified",
    "Value has no open quote",
    "Value has no close quote",
    "Unknown character reference",
};

// Tags that close themselves without a slash; a name that merely begins
// with one of them counts as well.
const char* const EMPTY_ELEMENTS[] = { "img", "br" };

// Only these four separate names and attributes; a no-break space (160) counts as part of a name.
bool is_blank(char16_t character)
{
    return character == u' ' || character == u'\t' || character == u'\n' || character == u'\r';
}

// Works on ASCII alone and so does not depend on the locale: "B", 66, becomes 98, while accented
// letters pass unchanged.
char16_t to_lower_ascii(char16_t character)
{
    return character >= u'A' && character <= u'Z' ? char16_t(character + (u'a' - u'A')) : character;
}

bool starts_with(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// [SECTION] Handlers

bool is_valid(const HTML_TOKENIZER* tokenizer)
{
    return tokenizer && tokenizer->magic == HTML_TOKENIZER_MAGIC;
}

// The kinds are consecutive numbers beginning with the document start, so the difference is the
// slot. The kind is not checked here; callers pass the named constants.
HTML_HANDLER handler_of(const HTML_TOKENIZER& tokenizer, uint32_t kind)
{
    return tokenizer.handlers[kind - HTML_DOCUMENT_START_HANDLER];
}

// Each call answers whether the parse goes on; a handler that said no
// leaves `code` behind (unless one was already stored by the handler's
// own failure).
bool fail(HTML_TOKENIZER& tokenizer, int32_t code)
{
    tokenizer.error_code = code;
    return false;
}

// A kind without a handler counts as a yes, so unwanted events are passed over. The stored pointer
// has a general type and must be cast back to the type it was registered with before the call; the
// kind tells which one that is.
bool call_document(HTML_TOKENIZER& tokenizer, uint32_t kind)
{
    const auto handler = reinterpret_cast<HTML_DOCUMENT_HANDLER>(handler_of(tokenizer, kind));
    if (!handler || handler(tokenizer.user_data))
        return true;
    return fail(tokenizer, HTML_ABORTED_IN_CALLBACK);
}

// The handler gets a pointer into a string that is cleared or destroyed soon after the call, so it
// has to copy whatever it wants to keep.
bool call_text(HTML_TOKENIZER& tokenizer, uint32_t kind, const std::u16string& text)
{
    const auto handler = reinterpret_cast<HTML_TEXT_HANDLER>(handler_of(tokenizer, kind));
    if (!handler || handler(tokenizer.user_data, text.c_str()))
        return true;
    return fail(tokenizer, HTML_ABORTED_IN_CALLBACK);
}

bool call_tag(HTML_TOKENIZER& tokenizer, uint32_t kind, const std::u16string& name)
{
    const auto handler = reinterpret_cast<HTML_TAG_HANDLER>(handler_of(tokenizer, kind));
    if (!handler || handler(tokenizer.user_data, name.c_str()))
        return true;
    return fail(tokenizer, HTML_ABORTED_IN_CALLBACK);
}

// [SECTION] Input

void decode_input(HTML_TOKENIZER& tokenizer, const uint8_t* bytes, uint32_t length)
{
    std::u16string& buffer = tokenizer.buffer;
    buffer.clear();
    // The length is tested first, so an input of no bytes or one byte is never read for a mark and
    // takes the single-byte branch.
    const bool little_endian = length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    const bool big_endian = length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF;
    if (little_endian || big_endian) {
        // The byte-order mark is kept: it opens the first text run. An odd
        // last byte is dropped.
        buffer.resize(length / 2);
        for (uint32_t i = 0; i < length / 2; ++i) {
            const uint32_t first = bytes[2 * i];
            const uint32_t second = bytes[2 * i + 1];
            // The bytes FF FE 41 00 give 0xFEFF, the mark itself, and then 0x0041, "A"; FE FF 00
            // 41 gives the same two characters through the other branch.
            buffer[i] = char16_t(little_endian ? first | second << 8 : first << 8 | second);
        }
    } else {
        // Without a mark each byte becomes the character of the same number, the Latin-1 reading:
        // 0xE9 is "é".
        buffer.resize(length);
        for (uint32_t i = 0; i < length; ++i)
            buffer[i] = char16_t(bytes[i]);
    }
    // A zero character inside ends the text there.
    const size_t zero = buffer.find(u'\0');
    // Handlers receive zero-terminated text, so a zero left inside would hide the rest of a run
    // from them.
    if (zero != std::u16string::npos)
        buffer.resize(zero);
}

// [SECTION] The scan

// Moves the characters from the segment start up to the scan position into
// the pending text.
void collect(HTML_TOKENIZER& tokenizer)
{
    // The character at the position is not taken: it becomes the first one of the next segment.
    // Callers that want to drop it set the segment start one further on.
    tokenizer.pending.append(tokenizer.buffer, tokenizer.segment_start, tokenizer.position - tokenizer.segment_start);
    tokenizer.segment_start = tokenizer.position;
}

// Tells only that the markup opens as a comment. Whether it is also finished is decided by
// take_markup_apart, from the two hyphens at its end.
bool is_unfinished_comment(const std::u16string& markup)
{
    return starts_with(markup, u"!--");
}

// The attribute text: blanks, name, blanks, "=", blanks, a double-quoted
// value without escapes; repeated.
bool read_attributes(HTML_TOKENIZER& tokenizer, std::u16string_view text)
{
    // Not tested for null here: take_tag_apart calls this function only when an attribute handler
    // is set.
    const auto handler
        = reinterpret_cast<HTML_ATTRIBUTE_HANDLER>(handler_of(tokenizer, HTML_ATTRIBUTE_VALUE_HANDLER));
    size_t at = 0;
    const size_t end = text.size();
    const auto skip_blanks = [&] {
        while (at < end && is_blank(text[at]))
            ++at;
    };
    for (;;) {
        skip_blanks();
        if (at >= end)
            return true;
        // The first character belongs to the name whatever it is, even "=", so every round moves
        // forward and the loop cannot stall.
        const size_t name_start = at++;
        while (at < end && !is_blank(text[at]) && text[at] != u'=')
            ++at;
        const std::u16string name(text.substr(name_start, at - name_start));
        skip_blanks();
        // An attribute that is a bare name, such as "nowrap", ends the whole parse here, not just
        // this tag.
        if (at >= end || text[at] != u'=')
            return fail(tokenizer, HTML_ATTRIBUTE_WITHOUT_VALUE);
        ++at;
        skip_blanks();
        if (at >= end || text[at] != u'"')
            return fail(tokenizer, HTML_VALUE_WITHOUT_OPEN_QUOTE);
        const size_t value_start = ++at;
        // The value runs to the next double quote, so it may hold blanks, "=" and single quotes,
        // and it may be empty.
        const size_t close = text.find(u'"', value_start);
        if (close == std::u16string_view::npos)
            return fail(tokenizer, HTML_VALUE_WITHOUT_CLOSE_QUOTE);
        const std::u16string value(text.substr(value_start, close - value_start));
        // No blank is required after the closing quote: a="1"b="2" gives two attributes.
        at = close + 1;
        if (!handler(tokenizer.user_data, name.c_str(), value.c_str()))
            return fail(tokenizer, HTML_ABORTED_IN_CALLBACK);
    }
}

bool closes_itself_by_name(std::u16string_view name)
{
    // The table is in lower case and only the tag's name is lowered, so "IMG" and "Br" match as
    // well.
    for (const char* element : EMPTY_ELEMENTS) {
        const std::string_view wanted(element);
        if (name.size() < wanted.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < wanted.size() && same; ++i)
            same = to_lower_ascii(name[i]) == char16_t(wanted[i]);
        if (same)
            return true;
    }
    return false;
}

// How a piece of markup came out. After DONE the pending text is used up; after FAILED the error
// code is already stored; the other two leave the pending text in place so that it can go on
// growing.
enum class MARKUP { DONE, FAILED, UNFINISHED_COMMENT, EMPTY };

// Reports one tag in the order start, attributes, end, so attributes reach a handler while their
// element is still open. The markup must not be empty, since its first and last characters are
// read at once; take_markup_apart sees to that. The views point into the pending text, which has
// to stay unchanged until this returns.
MARKUP take_tag_apart(HTML_TOKENIZER& tokenizer, std::u16string_view markup)
{
    const bool closing = markup.front() == u'/';
    const bool ends_with_slash = markup.back() == u'/';
    // "/p" gives only an end, "p" only a start, and "p/" gives both.
    bool closes_itself = closing || ends_with_slash;
    std::u16string_view body = markup;
    if (closing)
        body.remove_prefix(1);
    else if (ends_with_slash)
        body.remove_suffix(1);
    size_t name_end = 0;
    while (name_end < body.size() && !is_blank(body[name_end]))
        ++name_end;
    const std::u16string name(body.substr(0, name_end));
    // The one blank after the name is left out. When the name fills the body there is nothing
    // behind it, and substr would throw for a start beyond the end, hence the empty view.
    const std::u16string_view attributes = name_end < body.size() ? body.substr(name_end + 1) : std::u16string_view();
    if (!closes_itself)
        closes_itself = closes_itself_by_name(name);

    if (!closing && !call_tag(tokenizer, HTML_START_TAG_HANDLER, name))
        return MARKUP::FAILED;
    // Without an attribute handler the attributes are not even read, so malformed ones raise no
    // error then. An end tag's attributes are read like those of a start tag.
    if (handler_of(tokenizer, HTML_ATTRIBUTE_VALUE_HANDLER) && !read_attributes(tokenizer, attributes))
        return MARKUP::FAILED;
    if (closes_itself && !call_tag(tokenizer, HTML_END_TAG_HANDLER, name))
        return MARKUP::FAILED;
    return MARKUP::DONE;
}

// The pending text is the markup between "<" and ">".
MARKUP take_markup_apart(HTML_TOKENIZER& tokenizer)
{
    const std::u16string& markup = tokenizer.pending;
    // Comments must be tested before declarations, as both begin with "!".
    if (is_unfinished_comment(markup)) {
        // The closing hyphens may overlap the opening ones: "!--" alone is
        // an empty comment.
        if (markup.size() < 3 || markup.compare(markup.size() - 2, 2, u"--") != 0)
            return MARKUP::UNFINISHED_COMMENT;
        // For "!-- a>b --", 10 characters long, the text ends at 8 and the handler gets the five
        // characters " a>b ". For "!--" and "!---" the end would fall before 3 and is held there,
        // which gives an empty text.
        const size_t text_end = markup.size() - 2 > 3 ? markup.size() - 2 : 3;
        if (!call_text(tokenizer, HTML_COMMENT_HANDLER, markup.substr(3, text_end - 3)))
            return MARKUP::FAILED;
        return MARKUP::DONE;
    }
    if (markup.empty())
        return MARKUP::EMPTY;
    // "!DOCTYPE html" is passed on as "DOCTYPE html"; a lone "!" is a declaration with an empty
    // text.
    if (markup[0] == u'!' && (markup.size() == 1 || markup[1] != u'-')) {
        if (!call_text(tokenizer, HTML_DECLARATION_HANDLER, markup.substr(1)))
            return MARKUP::FAILED;
        return MARKUP::DONE;
    }
    return take_tag_apart(tokenizer, markup);
}

bool on_open_bracket(HTML_TOKENIZER& tokenizer)
{
    // Done first, so that the tests below see all the text before the bracket. An "&" still
    // waiting for its ";" is given up here and remains in the text as written.
    collect(tokenizer);
    tokenizer.state = HTML_TOKENIZER::IN_TAG;
    tokenizer.inside_tag = true;
    // An unfinished comment keeps collecting: the "<" joins it.
    if (is_unfinished_comment(tokenizer.pending))
        return true;
    // Text directly between two tags is empty and makes no event.
    if (!tokenizer.pending.empty() && !call_text(tokenizer, HTML_TEXT_RUN_HANDLER, tokenizer.pending))
        return false;
    tokenizer.pending.clear();
    // The bracket itself belongs neither to the text nor to the markup.
    tokenizer.segment_start = tokenizer.position + 1;
    return true;
}

bool on_close_bracket(HTML_TOKENIZER& tokenizer)
{
    // Recorded, not fatal: the text since the last markup is taken as a
    // tag all the same.
    if (!tokenizer.inside_tag)
        tokenizer.error_code = HTML_UNEXPECTED_END;
    collect(tokenizer);
    switch (take_markup_apart(tokenizer)) {
    case MARKUP::FAILED: return false;
    case MARKUP::UNFINISHED_COMMENT:
    case MARKUP::EMPTY:
        // The ">" joins the comment, or the text after an empty "<>".
        return true;
    case MARKUP::DONE: break;
    }
    tokenizer.pending.clear();
    tokenizer.segment_start = tokenizer.position + 1;
    tokenizer.state = HTML_TOKENIZER::OUTSIDE;
    tokenizer.inside_tag = false;
    return true;
}

bool on_semicolon(HTML_TOKENIZER& tokenizer)
{
    // Outside a reference a semicolon is ordinary text and stays in the segment.
    if (tokenizer.state != HTML_TOKENIZER::IN_REFERENCE)
        return true;
    // The "&" collected everything before it, so the segment begins with the "&" itself. In
    // "a&amp;b" the segment starts at 1 and the semicolon is at 5, which makes the five characters
    // "&amp;".
    const std::u16string reference
        = tokenizer.buffer.substr(tokenizer.segment_start, tokenizer.position + 1 - tokenizer.segment_start);
    const auto handler
        = reinterpret_cast<HTML_ENTITY_HANDLER>(handler_of(tokenizer, HTML_CHARACTER_ENTITY_HANDLER));
    char16_t character = 0;
    // No null test is needed: the slot is filled at creation and html_tokenizer_set_handler
    // refuses a null handler. A refusal ends the parse.
    if (!handler(tokenizer.user_data, reference.c_str(), &character))
        return fail(tokenizer, HTML_UNKNOWN_CHARACTER_REFERENCE);
    // The character goes straight into the pending text and is not scanned again, so the "<" from
    // "&lt;" opens no tag. "a&amp;b" arrives as the single run "a&b".
    tokenizer.pending += character;
    tokenizer.segment_start = tokenizer.position + 1;
    // This applies inside a tag too, where a reference may stand in an attribute value; inside_tag
    // is kept apart from the state so that the open bracket is not forgotten.
    tokenizer.state = HTML_TOKENIZER::OUTSIDE;
    return true;
}

// Text after the last markup is a text run like any other; an unclosed
// tag or comment at the end is dropped.
bool deliver_trailing_text(HTML_TOKENIZER& tokenizer)
{
    if (tokenizer.inside_tag)
        return true;
    // The position is now at the end of the buffer, so this takes everything left.
    collect(tokenizer);
    if (tokenizer.pending.empty() || is_unfinished_comment(tokenizer.pending))
        return true;
    if (!call_text(tokenizer, HTML_TEXT_RUN_HANDLER, tokenizer.pending))
        return false;
    tokenizer.pending.clear();
    return true;
}

// Sets everything back first, so a tokenizer can parse again after a run that stopped midway. On a
// refusal it returns before the position moves on, leaving it on the character that caused the
// stop.
bool scan(HTML_TOKENIZER& tokenizer)
{
    tokenizer.pending.clear();
    tokenizer.segment_start = 0;
    tokenizer.position = 0;
    tokenizer.state = HTML_TOKENIZER::OUTSIDE;
    tokenizer.inside_tag = false;
    const std::u16string& buffer = tokenizer.buffer;
    for (; tokenizer.position < buffer.size(); ++tokenizer.position) {
        bool going_on = true;
        switch (buffer[tokenizer.position]) {
        case u'<': going_on = on_open_bracket(tokenizer); break;
        case u'>': going_on = on_close_bracket(tokenizer); break;
        case u'&':
            // Separates the text before the reference from the reference. A second "&" before any
            // ";" moves the first into the pending text as plain characters and starts anew.
            collect(tokenizer);
            tokenizer.state = HTML_TOKENIZER::IN_REFERENCE;
            break;
        case u';': going_on = on_semicolon(tokenizer); break;
        default: break;
        }
        if (!going_on)
            return false;
    }
    return deliver_trailing_text(tokenizer);
}

} // namespace

// [SECTION] The interface

HTML_TOKENIZER* html_tokenizer_create(void* user_data)
{
    // The caller owns the result and gives it back to html_tokenizer_free. The user data is passed
    // to every handler as its first argument.
    HTML_TOKENIZER* tokenizer = new HTML_TOKENIZER;
    tokenizer->user_data = user_data;
    // Filled from the start because on_semicolon calls this slot without testing it. A caller can
    // replace the function but not remove it.
    tokenizer->handlers[HTML_CHARACTER_ENTITY_HANDLER - HTML_DOCUMENT_START_HANDLER]
        = reinterpret_cast<HTML_HANDLER>(&html_tokenizer_resolve_entity);
    return tokenizer;
}

void html_tokenizer_free(HTML_TOKENIZER* tokenizer)
{
    if (!tokenizer)
        return;
    tokenizer->magic = 0;
    delete tokenizer;
}

// Stores a handler under its kind, replacing the one before. Nothing checks that the handler's
// real type suits the kind, which is why the typed functions below are the better way in. A null
// handler leaves an error code; a kind out of range just returns false.
bool html_tokenizer_set_handler(HTML_TOKENIZER* tokenizer, HTML_HANDLER handler, uint32_t kind)
{
    if (!tokenizer)
        return false;
    if (!is_valid(tokenizer))
        return fail(*tokenizer, HTML_INVALID_PARSER);
    if (!handler)
        return fail(*tokenizer, HTML_INVALID_HANDLER);
    if (kind < HTML_DOCUMENT_START_HANDLER || kind > HTML_CHARACTER_ENTITY_HANDLER)
        return false;
    tokenizer->handlers[kind - HTML_DOCUMENT_START_HANDLER] = handler;
    return true;
}

// This function and those like it below fix the pairing of handler type and kind that the casts in
// the call functions rely on.
bool html_tokenizer_set_document_start_handler(HTML_TOKENIZER* tokenizer, HTML_DOCUMENT_HANDLER handler)
{
    return html_tokenizer_set_handler(tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_DOCUMENT_START_HANDLER);
}

bool html_tokenizer_set_document_end_handler(HTML_TOKENIZER* tokenizer, HTML_DOCUMENT_HANDLER handler)
{
    return html_tokenizer_set_handler(tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_DOCUMENT_END_HANDLER);
}

bool html_tokenizer_set_text_handler(HTML_TOKENIZER* tokenizer, HTML_TEXT_HANDLER handler)
{
    return html_tokenizer_set_handler(tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_TEXT_RUN_HANDLER);
}

bool html_tokenizer_set_start_tag_handler(HTML_TOKENIZER* tokenizer, HTML_TAG_HANDLER handler)
{
    return html_tokenizer_set_handler(tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_START_TAG_HANDLER);
}

bool html_tokenizer_set_end_tag_handler(HTML_TOKENIZER* tokenizer, HTML_TAG_HANDLER handler)
{
    return html_tokenizer_set_handler(tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_END_TAG_HANDLER);
}

bool html_tokenizer_set_attribute_handler(HTML_TOKENIZER* tokenizer, HTML_ATTRIBUTE_HANDLER handler)
{
    return html_tokenizer_set_handler(
        tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_ATTRIBUTE_VALUE_HANDLER);
}

bool html_tokenizer_set_comment_handler(HTML_TOKENIZER* tokenizer, HTML_TEXT_HANDLER handler)
{
    return html_tokenizer_set_handler(tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_COMMENT_HANDLER);
}

bool html_tokenizer_set_declaration_handler(HTML_TOKENIZER* tokenizer, HTML_TEXT_HANDLER handler)
{
    return html_tokenizer_set_handler(tokenizer, reinterpret_cast<HTML_HANDLER>(handler), HTML_DECLARATION_HANDLER);
}

bool html_tokenizer_parse(HTML_TOKENIZER* tokenizer, const uint8_t* bytes, uint32_t length)
{
    // Null has to be answered on its own, since fail needs an object to keep the code in.
    if (!tokenizer)
        return false;
    if (!is_valid(tokenizer))
        return fail(*tokenizer, HTML_INVALID_PARSER);
    if (!bytes)
        return fail(*tokenizer, HTML_NULL_BUFFER);
    // The bytes are copied into the tokenizer's own buffer, so the caller's array is not needed
    // after this call.
    decode_input(*tokenizer, bytes, length);
    // The chain stops at the first no: a refused document start means no scan, and the document
    // end is reported only after a complete one.
    return call_document(*tokenizer, HTML_DOCUMENT_START_HANDLER) && scan(*tokenizer)
        && call_document(*tokenizer, HTML_DOCUMENT_END_HANDLER);
}

int32_t html_tokenizer_get_error_code(const HTML_TOKENIZER* tokenizer)
{
    // Can hold HTML_UNEXPECTED_END even though the parse returned true, since a stray ">" is
    // recorded without stopping.
    return tokenizer ? tokenizer->error_code : HTML_OK;
}

const char* html_tokenizer_get_error_text(int32_t code)
{
    if (code < 0 || code >= int32_t(std::size(ERROR_TEXTS)))
        return nullptr;
    return ERROR_TEXTS[code];
}

// Counts from 1 up to the scan position. Inside a handler for a tag the position is at its ">", so
// a tag spread over several lines is reported on its last one.
int32_t html_tokenizer_get_line_number(const HTML_TOKENIZER* tokenizer)
{
    if (!tokenizer)
        return 0;
    const std::u16string& buffer = tokenizer->buffer;
    // Keeps the loop inside the buffer. A document-start handler in a second parse sees the new
    // buffer with the position of the earlier run, which scan has not yet reset.
    const size_t end = tokenizer->position < buffer.size() ? tokenizer->position : buffer.size();
    int32_t line = 1;
    for (size_t i = 0; i < end; ++i) {
        // CR, LF and the pair CR LF each count as one line end: the CR counts, and an LF right
        // behind it does not.
        if (buffer[i] == u'\r')
            ++line;
        else if (buffer[i] == u'\n' && (i == 0 || buffer[i - 1] != u'\r'))
            ++line;
    }
    return line;
}

// The resolver in force until the caller sets another. It knows names alone, so "&#160;" finds no
// entry; the character is written only on success.
bool html_tokenizer_resolve_entity(void*, const char16_t* reference, char16_t* character)
{
    if (!reference || reference[0] != u'&')
        return false;
    const char16_t* name = reference + 1;
    for (const ENTITY& entity : ENTITIES) {
        size_t i = 0;
        // The table name's end is tested first, so a reference that is shorter differs at its
        // terminating zero and is not read beyond it.
        while (entity.name[i] != 0 && name[i] == char16_t(entity.name[i]))
            ++i;
        // Both must end together: "&notin;" matches all of "not" but then has "i" where ";" is
        // due, so the search goes on.
        if (entity.name[i] != 0 || name[i] != u';')
            continue;
        *character = entity.character;
        return true;
    }
    return false;
}
