#pragma once

// Registers the plus-minus button and the selection list with the class
// registry, with their words, and the side buttons' classes a skin may
// define in its own way.
void register_selection_classes();
