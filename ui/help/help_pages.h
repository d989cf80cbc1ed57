#pragma once
#include "tqos/system/forward.h"
#include "tqos/text/forward.h"
#include "ui/drawing/resource.h"

class FILE_DESC_LIST;
class HTML_BASE_PARSER;
class HTML_SEARCH_WORD_LIST;

// Where the help pages are: ".htm" files in the subfolder of the standard
// folder "help_folder" named by the current language's entry ("English"
// while no language file is in use), found through the skin resource
// index like every skin file. A page is named by its file name without
// the extension; a name is cut at its first ".".

// The page a name stands for, without any "." or "#" part: "undo.htm" and
// "undo#limits" are the page "undo".
STRING help_page_of(const STRING& name);
// The name of the current language's help folder ("English").
STRING get_help_language_name();
// The page's resource name, lower-cased: the help folder's path below the
// data folder, the language and the page ("help/english/start").
STRING resolve_help_path(const STRING& page);
// The page's bytes, or an empty handle when there is no such page.
void find_help_page(TEXT_RESOURCE& out, const STRING& page);
// Reads the page with the parser; false when there is no such page. The
// parse's own result goes to `parsed` (readers of meta data stop early, so
// for them it says nothing).
bool parse_help_page(HTML_BASE_PARSER& parser, const STRING& page, bool* parsed = nullptr);
// The ".htm" pages of the language folder, by name without regard to
// case; false when the folder does not exist or holds none.
bool list_help_pages(FILE_DESC_LIST& entries);

// The page's "title" text, or "" when the folder, the page or the element
// is missing.
STRING get_help_page_title(const STRING& page);
// The "content" of the page's "description" meta element, or "".
STRING get_help_page_description(const STRING& page);
// Every page's "keywords", read again from the pages.
void scan_help_keywords(HTML_SEARCH_WORD_LIST& words);
