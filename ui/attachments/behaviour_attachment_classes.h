#pragma once

// Registers the behaviour attachments (globals, settings, flashing,
// slide-out, dragging, menu line-ups) and the input checks of edit boxes
// with the class registry, with their words.
void register_behaviour_attachment_classes();
