#pragma once

// Registers the controls and the standard dialogs with the class registry,
// with their property words.
void register_control_classes();
