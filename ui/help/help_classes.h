#pragma once

// Registers the help browser's classes that skins name: the glyph
// container, the HTML panel, the help index and the help dialog.
void register_help_classes();
