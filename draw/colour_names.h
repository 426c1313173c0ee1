// Colours as people write them: the 147 colour names of SVG and CSS, `none`,
// and the hexadecimal forms #RGB and #RRGGBB.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "draw/canvas.h"

namespace tavrim {

// A colour, or none at all (no fill, no background).
struct Paint {
    bool none = false;
    Colour colour = clBlack;
    bool operator==(const Paint&) const = default;
};

struct NamedColour {
    const char* name;
    Colour colour;
};

// The 147 names in alphabetical order (grey and gray spellings both).
const std::vector<NamedColour>& ColourNames();

// A name (any case), `none`, #RGB or #RRGGBB; nothing for any other text.
std::optional<Paint> ParsePaint(std::string_view text);

// The forms ParsePaint accepts and where the names are listed, for help texts.
inline constexpr const char* kColourFormsHelp =
    "a colour is #RGB, #RRGGBB, none or one of the 147 SVG/CSS colour names "
    "(https://www.w3.org/TR/css-color-3/#svg-color; `tavrim-cli colours` lists them)";

}  // namespace tavrim
