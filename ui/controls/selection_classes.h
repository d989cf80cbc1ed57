#pragma once

// Registers the plus-minus button and the selection list with the class
// registry, with their words. The side buttons' classes come from the skin.
void register_selection_classes();
