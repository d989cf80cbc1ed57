#pragma once

// Puts the record pages of the reference records (cities, continents,
// injuries, languages, currencies, media sources, weather) in the class
// registry, so that the skin's layouts create them by name.
void register_world_page_classes();
