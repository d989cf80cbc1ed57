#pragma once

// Registers the scrolling box and the other controls that panels and skins
// use around the core ones, with the property words they add.
void register_peripheral_control_classes();
