#pragma once

// Puts the award pages and the competition history and team pages in the
// class registry, so that the skin's layouts create them by name.
void register_award_page_classes();
