#pragma once
#include <string>

// Where the settings store lives: one folder per application and version
// under this user's configuration folder, $XDG_CONFIG_HOME (else
// ~/.config), holding one file per setting. The files themselves are read
// and written by the system layer's settings (tqos/system/settings.h)
// through the file streams, so that a setting is replaced in one step.

// The configuration folder, with its trailing "/". With `create`, made
// (for this user alone) when missing. Empty when there is no such place.
std::u16string platform_settings_home(bool create);
