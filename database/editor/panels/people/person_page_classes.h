#pragma once

// Puts the person record pages in the class registry, so that the skin's
// layouts create them by name.
void register_person_page_classes();
