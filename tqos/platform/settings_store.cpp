/*
 * Finds the settings folder by the XDG rule, ~/.config as the fallback.
 */
#include "tqos/platform/settings_store.h"

#include "tqos/platform/standard_places.h"

#include <string>

std::u16string platform_settings_home(bool create)
{
    return platform_xdg_base_folder("XDG_CONFIG_HOME", ".config", create);
}
