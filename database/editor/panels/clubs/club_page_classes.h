#pragma once

// Puts the record pages of clubs, nations and competitions in the class
// registry, so that the skin's layouts create them by name.
void register_club_page_classes();
