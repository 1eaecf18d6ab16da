// Rich text: colour and size tags, then line breaking and glyph placement for drawing and measuring.
// Tags (nestable): <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <size=40> ... </size>.
// Anything else in angle brackets, or a tag that is malformed, is shown as written.
// Breaking: at spaces in English, between any two characters in Chinese (not before closing
// punctuation or after opening punctuation), and inside a word only when the word alone is too wide.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace hs {

class FontCache;

struct RichChar {
    uint32_t codepoint = 0;
    float size = 0;
    Color color;
};

// Decodes UTF-8 and applies the tags (when rich) on top of the base size and colour.
// A <color> tag replaces red, green and blue and multiplies the base alpha.
void parseRichText(std::string_view text, float size, Color color, bool rich, std::vector<RichChar>& out);

struct LaidGlyph {
    uint32_t codepoint = 0;
    float x = 0; // pen position from the line's left end
    float size = 0;
    Color color;
};

struct LaidLine {
    int first = 0, count = 0; // into glyphs (trailing spaces not counted)
    float width = 0;
    float top = 0;      // from the top of the text
    float baseline = 0; // from the top of the text
    float height = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0;  // widest line
    float height = 0; // sum of line heights
    Vec2 size() const { return {width, height}; }
};

struct TextLayoutOptions {
    float size = 24;
    Color color = Color::white();
    float wrapWidth = 0; // <= 0: only explicit line breaks
    bool richText = true;
    float lineSpacing = 1;
};

void layoutText(FontCache& fonts, std::string_view text, const TextLayoutOptions& options, TextLayout& out);

} // namespace hs
