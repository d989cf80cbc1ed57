#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The pictures the editor's own widgets take from the default skin:
//   clickable_label    a record link: bare text; a pale tint while pressed
//                      and an outline while navigated (a strip of three
//                      pieces, so it stretches to any label's width)
//   show, hide         the option toggle buttons: a small button with a
//                      chevron that opens (show) or closes (hide) what the
//                      button stands for
// Each state picture is one entry, named as the skin names it
// ("clickable_label_left", "show_clicked" ...), its pixels 0xAARRGGBB
// in rows from the top.
struct SKIN_PICTURE {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

std::vector<SKIN_PICTURE> draw_editor_pictures();
