#pragma once

// Registers the pitch, the pitch with players and the match panels, which
// skins create by name, with the property words they add.
void register_pitch_classes();
