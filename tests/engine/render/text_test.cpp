// Rich-text tags and line breaking, checked through measured widths (no pixel comparisons of glyphs).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace hs {
namespace {

// Checks both stages of text: parseRichText() turns a tagged string into characters that each
// carry a colour and size, and layoutText() measures them and breaks them into lines. Parser tests
// compare the characters left over through codepoints(), which drops the styling. Layout tests
// take their wrap widths from measured strings, so they don't depend on fixed glyph widths. The
// fixture's width() and lines() refill one shared layout, which therefore describes the latest
// call only.
std::u32string codepoints(const std::vector<RichChar>& chars) {
    std::u32string s;
    for (auto& c : chars)
        s += char32_t(c.codepoint);
    return s;
}

TEST(RichText, TagsSetColourAndSizeAndNest) {
    std::vector<RichChar> out;
    // An alpha of 0.5 makes it visible that a tag's alpha is multiplied with the base: 0x80 gives
    // 0.5 * 128 / 255, about 0.25.
    const Color base{1, 1, 1, 0.5f};
    parseRichText("a<color=#FF0000>b<size=40>c<color=#00FF0080>d</color>e</size>f</color>g", 20, base, true,
                  out);
    // Stops here on a mismatch, since the checks below index all seven characters.
    ASSERT_EQ(codepoints(out), U"abcdefg");
    EXPECT_EQ(out[0].color, base);
    EXPECT_EQ(out[1].color, (Color{1, 0, 0, 0.5f})); // RGB replaced, alpha times the base alpha
    EXPECT_EQ(out[2].size, 40);
    EXPECT_NEAR(out[3].color.a, 0.5f * 128 / 255.0f, 1e-6); // #RRGGBBAA
    EXPECT_EQ(out[3].color.g, 1);
    EXPECT_EQ(out[4].color, (Color{1, 0, 0, 0.5f})); // inner colour closed
    EXPECT_EQ(out[5].size, 20);                      // size closed
    EXPECT_EQ(out[6].color, base);
}

TEST(RichText, MalformedOrUnknownTagsStayAsText) {
    struct Case {
        const char* in;
        std::u32string shown;
    };
    // A colour needs six or eight hex digits, so the five in #12345 leave the tag as text. The
    // last row shows the contrast: a valid tag disappears from the output.
    const Case cases[] = {
        {"<b>x</b>", U"<b>x</b>"},
        {"<color=red>x", U"<color=red>x"},
        {"<color=#12345>x", U"<color=#12345>x"},
        {"<size=big>x", U"<size=big>x"},
        {"</color>x", U"</color>x"}, // nothing open
        {"a < b", U"a < b"},
        {"日<size=30>光</size>塔", U"日光塔"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in);
        std::vector<RichChar> out;
        parseRichText(k.in, 20, Color::white(), true, out);
        EXPECT_EQ(codepoints(out), k.shown);
    }
    std::vector<RichChar> plain;
    // With false as the fourth argument even a well-formed tag is kept as plain characters.
    parseRichText("<color=#FF0000>x", 20, Color::white(), false, plain);
    EXPECT_EQ(codepoints(plain), U"<color=#FF0000>x");
}

class TextLayoutTest : public ::testing::Test {
  protected:
    // No renderer is needed, because these tests measure text and never draw it.
    FontCache fonts{nullptr};
    TextLayout layout;
    float width(std::string_view s, float size = 20) {
        TextLayoutOptions o;
        o.size = size;
        layoutText(fonts, s, o, layout);
        return layout.width;
    }
    // The text of each line.
    std::vector<std::u32string> lines(std::string_view s, float wrap, float size = 20) {
        TextLayoutOptions o;
        o.size = size;
        o.wrapWidth = wrap;
        layoutText(fonts, s, o, layout);
        std::vector<std::u32string> out;
        for (auto& l : layout.lines) {
            std::u32string t;
            // All lines share one glyph array, and each line is a range of it. An empty line has a
            // count of 0 and yields an empty string.
            for (int i = l.first; i < l.first + l.count; ++i)
                t += char32_t(layout.glyphs[size_t(i)].codepoint);
            out.push_back(t);
            EXPECT_LE(l.width, wrap + 0.01f) << "line wider than the wrap width";
        }
        return out;
    }
};

TEST_F(TextLayoutTest, UsesTheBundledFace) {
    EXPECT_NE(fonts.path().find("wqy"), std::string::npos) << fonts.path();
}

TEST_F(TextLayoutTest, WidthAddsUpAndSizeTagsScale) {
    float ab = width("ab"), a = width("a"), b = width("b");
    EXPECT_GT(a, 0);
    EXPECT_NEAR(ab, a + b, 1.01f); // kerning at most a pixel here
    EXPECT_NEAR(width("<size=40>a</size>"), width("a", 40), 0.01f);
    EXPECT_NEAR(width("<color=#FF0000>ab</color>"), ab, 0.01f); // tags take no room
    // Three full-width characters at size 20 take about 60 px, so 50 is a loose lower bound.
    EXPECT_GT(width("日光塔"), 2.5f * 20);                      // full-width characters
}

TEST_F(TextLayoutTest, EnglishWrapsAtSpaces) {
    // The wrap width is exactly that of the first two words, so the next word has to move down and
    // the space before it belongs to neither line.
    const float wrap = width("heliostat towers");
    auto ls = lines("heliostat towers burn through the night", wrap);
    ASSERT_GE(ls.size(), 2u);
    EXPECT_EQ(ls[0], U"heliostat towers");
    for (auto& l : ls) {
        EXPECT_NE(l.front(), U' ');
        EXPECT_NE(l.back(), U' ');
    }
    // Checks that the end of the text isn't lost. substr() would throw if the last line had fewer
    // than five characters.
    EXPECT_EQ(ls.back().substr(ls.back().size() - 5), U"night");
}

TEST_F(TextLayoutTest, ChineseWrapsAtAnyCharacterButNotBeforeClosingMarks) {
    const float em = width("日");
    // Room for five and a half characters means five a line, so twelve characters split into 5, 5
    // and 2.
    auto ls = lines("白天收集阳光夜晚守护光塔", em * 5.5f);
    ASSERT_EQ(ls.size(), 3u);
    EXPECT_EQ(ls[0], U"白天收集阳");
    EXPECT_EQ(ls[1], U"光夜晚守护");
    // A comma may not begin a line: the character before it moves down with it.
    auto punct = lines("白天收集阳，光", em * 5.5f);
    ASSERT_EQ(punct.size(), 2u);
    // The comma would be the sixth character and start the second line, so the first line gives up
    // its fifth.
    EXPECT_EQ(punct[0], U"白天收集");
    EXPECT_EQ(punct[1], U"阳，光");
}

TEST_F(TextLayoutTest, TooLongWordBreaksAndNewlinesForceBreaks) {
    const float wrap = width("abcd");
    auto ls = lines("abcdefghij", wrap);
    ASSERT_EQ(ls.size(), 3u);
    EXPECT_EQ(ls[0], U"abcd");
    EXPECT_EQ(ls[2], U"ij");
    auto nl = lines("a\n\nb", 1000);
    ASSERT_EQ(nl.size(), 3u);
    EXPECT_EQ(nl[1], U"");
    // The empty middle line has to add its height too; two lines alone would stay below 2.5.
    EXPECT_GT(layout.height, 2.5f * layout.lines[0].height);
}

TEST_F(TextLayoutTest, MixedLanguagesBreakBetweenScripts) {
    auto ls = lines("Heliostat 日光塔 tower", width("Heliostat 日光"));
    ASSERT_EQ(ls.size(), 2u);
    EXPECT_EQ(ls[0], U"Heliostat 日光");
    EXPECT_EQ(ls[1], U"塔 tower");
}

TEST(TextMeasure, RendererMeasuresTheSameWithOrWithoutAScreen) {
    Renderer null;
    Vec2 one = null.measureText("Heliostat 日光塔", 24);
    // One extra pixel lets the first half fit on a line but not both halves, which gives two lines
    // of equal width.
    Vec2 wrapped = null.measureText("Heliostat 日光塔 Heliostat 日光塔", 24, one.x + 1);
    EXPECT_GT(one.x, 0);
    EXPECT_NEAR(wrapped.y, 2 * one.y, 0.5f);
    EXPECT_NEAR(wrapped.x, one.x, 0.5f);
    // Empty text has no height either, not that of one blank line.
    EXPECT_EQ(null.measureText("", 24), (Vec2{0, 0}));
}

} // namespace
} // namespace hs
