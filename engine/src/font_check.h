// A full check of a TrueType font before stb_truetype touches it. stb_truetype
// trusts every offset and count in the file; this reads everything it will
// read, the same way, with bounds, so a font that passes can be handed to it.
#ifndef ENGINE_FONT_CHECK_H
#define ENGINE_FONT_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::font_check {

// The extent of a glyph's outline points in font units (after the transforms
// of a composite), or empty for a glyph without an outline.
struct Extent {
    bool empty = true;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct Checked {
    int fontOffset = 0;  // where the font starts (non-zero inside a collection)
    int numGlyphs = 0;
    std::vector<Extent> outlines;  // per glyph: the points and the glyph's own box together
};

// True when the font's tables, character map, metrics and every glyph's
// outline are readable within `size` bytes and composites are well founded;
// otherwise false with the reason in `why`.
bool Check(const unsigned char* data, std::size_t size, Checked* checked, std::string* why);

}  // namespace engine::font_check

#endif  // ENGINE_FONT_CHECK_H
