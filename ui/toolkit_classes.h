#pragma once

// Registers the toolkit's classes that skins and descriptions name, in
// their fixed order, with their property words. Handed to the class
// registry (add_class_registration) when the screen client manager starts.
void register_toolkit_classes();
