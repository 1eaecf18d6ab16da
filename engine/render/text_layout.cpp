// Rich-text parsing and line breaking (see text_layout.h).
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/font_cache.h"

namespace hs {

namespace {

// Turns marked-up UTF-8 text into positioned glyphs grouped in lines. Parsing first flattens the
// text into characters that each carry their own size and colour; layout then measures an advance
// for each one and walks them once, remembering the latest allowed break and emitting a line at a
// newline, at an overflow and at the end. Character indices are shared between the parsed text and
// the advances, so the two arrays must stay the same length. The small helpers decide what counts
// as a valid tag value and where a line may be split.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts six or eight hex digits after the '#'. With six, alpha keeps its initial 1, so "#FF8000"
// gives 1, 0.502, 0, 1. The output is written only on success.
bool parseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        int hi = hexValue(s[1 + 2 * i]), lo = hexValue(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool parseSize(std::string_view s, float& out) {
    if (s.empty() || s.size() > 8) return false;
    // strtod needs a terminated string, which a view into the middle of the text does not provide.
    std::string tmp(s);
    char* end = nullptr;
    double v = std::strtod(tmp.c_str(), &end);
    // The whole value must be consumed, so "12px" fails; writing the test as !(v > 0) also rejects
    // NaN.
    if (end != tmp.c_str() + tmp.size() || !(v > 0) || v > 1000) return false;
    out = static_cast<float>(v);
    return true;
}

bool isSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Closing marks that must not begin a line.
bool noBreakBefore(uint32_t cp) {
    static const char32_t kMarks[] = U"，。、；：？！）》」』】〕〉”’…—·%,.;:?!)]}";
    // The array includes its terminating zero, which the test on m skips so that code point 0 does
    // not count as a mark.
    for (char32_t m : kMarks)
        if (m && cp == static_cast<uint32_t>(m)) return true;
    return false;
}

// Opening marks that must not end a line.
bool noBreakAfter(uint32_t cp) {
    static const char32_t kMarks[] = U"（《「『【〔〈“‘([{";
    for (char32_t m : kMarks)
        if (m && cp == static_cast<uint32_t>(m)) return true;
    return false;
}

// The mark rules win over everything else, even after a space. Otherwise a break may fall after a
// run of spaces or beside a CJK character, but never in front of a space, so spaces stay at the
// end of the line they follow.
bool canBreakBetween(uint32_t prev, uint32_t next) {
    if (noBreakBefore(next) || noBreakAfter(prev)) return false;
    if (isSpace(prev) && !isSpace(next)) return true;
    return (isCjk(prev) || isCjk(next)) && !isSpace(next);
}

} // namespace

void parseRichText(std::string_view text, float size, Color color, bool rich, std::vector<RichChar>& out) {
    out.clear();
    // The bottom entry of each stack is the caller's value; closing tags pop only above it, so
    // back() is always valid.
    std::vector<float> sizes{size};
    std::vector<Color> colors{color};
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        if (rich && *p == '<') {
            std::string_view rest(p, static_cast<size_t>(end - p));
            size_t close = rest.find('>');
            if (close != std::string_view::npos) {
                std::string_view tag = rest.substr(1, close - 1);
                bool handled = true;
                Color c;
                float s = 0;
                if (tag.substr(0, 6) == "color=" && parseHexColor(tag.substr(6), c)) {
                    // Tag alpha is multiplied by the base alpha, so fading the whole text fades
                    // coloured spans too: 0.5 of base with a tag alpha of 0.5 gives 0.25.
                    colors.push_back({c.r, c.g, c.b, c.a * color.a});
                } else if (tag.substr(0, 5) == "size=" && parseSize(tag.substr(5), s)) {
                    sizes.push_back(s);
                } else if (tag == "/color" && colors.size() > 1) {
                    colors.pop_back();
                } else if (tag == "/size" && sizes.size() > 1) {
                    sizes.pop_back();
                } else {
                    // An unknown, malformed or unmatched tag is kept as ordinary text, starting
                    // with its '<'.
                    handled = false;
                }
                if (handled) {
                    p += close + 1;
                    continue;
                }
            }
        }
        uint32_t cp = decodeUtf8(p, end);
        // Dropped so that CRLF counts as a single newline.
        if (cp == '\r') continue;
        out.push_back({cp, sizes.back(), colors.back()});
    }
}

void layoutText(FontCache& fonts, std::string_view text, const TextLayoutOptions& opt, TextLayout& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.width = out.height = 0;
    // Kept between calls to reuse their memory, one pair per thread.
    static thread_local std::vector<RichChar> chars;
    static thread_local std::vector<float> advances;
    parseRichText(text, opt.size, opt.color, opt.richText, chars);
    // Empty text yields no lines and zero height, whereas a lone newline yields two empty lines.
    if (chars.empty()) return;

    // Advance of every character (kerning folded into the advance of the one before).
    advances.assign(chars.size(), 0);
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].codepoint == '\n') continue;
        float scale = 1;
        FontFace& f = fonts.faceFor(chars[i].size, scale);
        advances[i] = fonts.glyph(f, chars[i].codepoint, false).advance * scale;
        // Kerning applies only between neighbours of equal size on the same source line. The
        // previous advance is already set, so adding to it moves this character.
        if (i > 0 && chars[i - 1].size == chars[i].size && chars[i - 1].codepoint != '\n')
            advances[i - 1] += fonts.kerning(f, chars[i - 1].codepoint, chars[i].codepoint) * scale;
    }

    const bool wrap = opt.wrapWidth > 0;
    float top = 0;
    auto emitLine = [&](size_t from, size_t to) {
        // Trailing spaces hang past the edge and do not count.
        size_t last = to;
        while (last > from && isSpace(chars[last - 1].codepoint))
            --last;
        LaidLine line;
        line.first = static_cast<int>(out.glyphs.size());
        float ascent = 0, descent = 0, skip = 0, x = 0;
        for (size_t i = from; i < to; ++i) {
            float scale = 1;
            FontFace& f = fonts.faceFor(chars[i].size, scale);
            ascent = std::max(ascent, f.ascent * scale);
            descent = std::max(descent, f.descent * scale);
            skip = std::max(skip, f.lineSkip * scale);
            // Trailing spaces produce no glyph but still count towards the line's height.
            if (i < last) out.glyphs.push_back({chars[i].codepoint, x, chars[i].size, chars[i].color});
            x += advances[i];
            if (i + 1 == last) line.width = x;
        }
        // For a blank line, from points at its newline, which carries the size of the surrounding
        // tags; past the end of the text the base size is used.
        if (from == to || skip == 0) { // empty line: the size in effect
            float scale = 1;
            FontFace& f = fonts.faceFor(from < chars.size() ? chars[from].size : opt.size, scale);
            ascent = f.ascent * scale;
            descent = f.descent * scale;
            skip = f.lineSkip * scale;
        }
        line.count = static_cast<int>(out.glyphs.size()) - line.first;
        // Spacing scales the whole line height while the baseline stays one ascent below the top,
        // so extra space falls under the text. A skip of 20 with spacing 1.5 gives 30.
        line.height = std::max(skip, ascent + descent) * opt.lineSpacing;
        line.top = top;
        line.baseline = top + ascent;
        top += line.height;
        out.width = std::max(out.width, line.width);
        out.lines.push_back(line);
    };

    size_t lineStart = 0, lastBreak = 0;
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        uint32_t cp = chars[i].codepoint;
        if (cp == '\n') {
            emitLine(lineStart, i);
            lineStart = i + 1;
            lastBreak = lineStart;
            x = 0;
            continue;
        }
        // Updated before the overflow test, so a break directly in front of the current character
        // can be used at once.
        if (i > lineStart && canBreakBetween(chars[i - 1].codepoint, cp)) lastBreak = i;
        // Requiring i > lineStart leaves at least one character on every line, so a width narrower
        // than a glyph still makes progress. The small tolerance absorbs rounding in the summed
        // advances.
        if (wrap && i > lineStart && !isSpace(cp) && x + advances[i] > opt.wrapWidth + 0.01f) {
            size_t cut = lastBreak > lineStart ? lastBreak : i; // a word wider than the line breaks here
            emitLine(lineStart, cut);
            lineStart = cut;
            while (lineStart < i && isSpace(chars[lineStart].codepoint))
                ++lineStart;
            lastBreak = lineStart;
            x = 0;
            // Characters after the cut move to the new line, so their width is summed again. With
            // advances of 10 and a width of 50, "aaa bbb" overflows at the second b, cuts before
            // the first, and restarts with x at 10.
            for (size_t k = lineStart; k < i; ++k)
                x += advances[k];
        }
        x += advances[i];
    }
    // Runs even when nothing is left, so text ending in a newline gets a final empty line.
    emitLine(lineStart, chars.size());
    out.height = top;
}

} // namespace hs
