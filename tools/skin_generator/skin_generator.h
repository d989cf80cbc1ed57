#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Draws the default skin "metallic2006" from code: every picture as a PNG
// file, the picture descriptions, the folder settings, the skin's
// description and its settings, and the common grass texture. The same
// program run twice writes the same bytes, so the committed skin can be
// checked against it.
//
// `data_folder` is the program's data folder (with or without a trailing
// "/"); the files go to skins/metallic2006/ and graphics/ below it. Answers
// the paths written, relative to the data folder, or false with `error`.
bool make_default_skin(const std::string& data_folder, std::vector<std::string>& written, std::string& error);

// A colour (a, b as 0xAARRGGBB) the given fraction of the way from a to b,
// each channel on its own; the skin's gradients and state shades use it.
uint32_t mix(uint32_t a, uint32_t b, int32_t numerator, int32_t denominator);
