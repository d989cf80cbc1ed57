#pragma once

// Puts the nation's statistics, coefficients and preferences pages in the
// class registry, so that the skin's layouts create them by name.
void register_nation_page_classes();
