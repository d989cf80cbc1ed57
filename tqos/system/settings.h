#pragma once
#include "tqos/properties/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// Settings: named values kept across runs for this user, overridable for
// one run from the command line, with defaults supplied by the loaded skin.
// A setting is named by a SYMBOL and holds one TYPED_VALUE (a bool, a
// number, a text, a rectangle, a whole property list).
//
// Every read goes through get_setting, which asks in this order:
//   1. the cache: values read or written during this run, and the
//      command-line values;
//   2. the store (kept across runs; see below), when the caller allows it;
//      what it finds is cached;
//   3. the defaults of the loaded skin; what it finds is cached, but not
//      stored;
//   4. the caller's default, which is neither cached nor (unless asked)
//      stored.
// Lists are keyed by SYMBOL::get_id: the setting's registered code
// ("power_save" is 'pwrs') or the symbol's own number.
//
// The store: a folder per application and version,
//   $XDG_CONFIG_HOME/Corvane Ltd/<application>/Version <n>/
// (~/.config when the variable is unset), named from the current CONTROL,
// with one file per setting named after it. Each file holds the setting's
// XML document as UTF-16LE with a terminating 0 unit:
//   <?xml version="1.0" encoding="UTF-16"?>\n
//   <record>\r\n
//   \t<integer id="valu" value="5"/>\r\n
//   </record>\r\n
// A file that is missing, unreadable or not such a document counts as "not
// stored"; nothing is shown. A file is replaced in one step, so a failed
// write leaves the old value. Settings whose name cannot be a file name
// (empty, ".", "..", or holding "/") live in the cache only.
//
// The names this system registers (with their codes) are made before any
// setting is read, so that a command-line word and a later reader agree on
// the id: "reset_preferences" 'resp', "console_server" 'cons',
// "power_save" 'pwrs', "small_screen" 'smsc', "windowed" 'wndw',
// "fullscreen" 'flls', "fullscreen_width" 'fscw', "fullscreen_height"
// 'fsch', "skin" 'skin', "cache_skin" 'cask', "short date" 'sdfm',
// "recent_folders" 'refo', "recent_folders_show_full_path" 'resf',
// "user_data_location" 'cudl'.

// Found or not, by the order above. When nothing is found and `default_value`
// is the null value, the answer is false and `out` is left as it was;
// otherwise `out` takes the default, which with `write_default` is also
// stored.
bool get_setting(const SYMBOL& name, TYPED_VALUE& out, const TYPED_VALUE& default_value, bool write_default,
    bool use_store);
// get_setting, then the value as text; empty when nothing was found.
STRING get_setting_string(const SYMBOL& name, const TYPED_VALUE& default_value, bool write_default, bool use_store);
// get_setting, then the value as a bool; false when nothing was found.
bool get_setting_bool(const SYMBOL& name, const TYPED_VALUE& default_value, bool write_default, bool use_store);

// Caches the value and stores it. True, whether or not the store took it:
// no caller can do better than go on.
bool set_setting(const SYMBOL& name, const TYPED_VALUE& value);
// Forgets the cached value only; the stored one stays and is read again.
bool remove_setting(const SYMBOL& name);

// The skin loader hands its settings over here each time it loads a skin:
// they become the defaults, and the cache is emptied but for the
// command-line values.
void set_setting_defaults(const PROPERTY_VALUE_LIST& defaults);

// Removes the whole store folder of this application and version (every
// stored value). The cache is left as it is.
void reset_settings();

// Reads setting words out of a command line: "-name" or "--name" makes the
// setting true for this run, "-name=value" or "--name=value" gives it the
// text after the first "=" (one pair of double quotes around a value longer
// than two characters is dropped). Words are cut at blanks, except inside
// single or double quotes; words not starting with "-" are ignored. The
// values start from `start_values` and are merged into the cache.
void parse_command_line(const STRING& command_line, const PROPERTY_VALUE_LIST& start_values);
// parse_command_line with the command line the entry point kept
// (main_loop.h) and no start values; arguments the system handed over one
// by one are read one word each, as they stand. The kernel's constructor
// calls it, so the command line is in the cache before any setting is
// read.
void parse_program_command_line();

// The store folder of the current control (name and version), with its
// trailing "/"; once known it is kept after the control has gone, for
// values written late in the shut-down. Empty while it cannot be known (no
// control yet, no home folder).
STRING settings_key();

// The store side alone. The write answers whether the value was stored;
// the read whether a document was found, with `out` its value (the null
// value when the document holds none).
bool write_registry_setting(const SYMBOL& name, const TYPED_VALUE& value);
bool read_registry_setting(const SYMBOL& name, TYPED_VALUE& out);

// Empties the cache, the command-line values and the defaults and forgets
// the store folder: for the very end of the run, and for tests.
void release_settings();
