// Render components read their template fields by name, and bad values name the field.
#include <gtest/gtest.h>

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"

namespace hs {
namespace {

// Reads JSON text into render components with readRecord and checks the values that arrive, or the
// diagnostics left behind. The components are built on their own, without a World or a renderer.
// The first test also writes the sprite back with writeRecord, so names survive the round trip;
// the second feeds one mistake at a time and follows it to its field.
TEST(RenderFields, SpriteReadsShapeColourAndBlendByName) {
    Json j =
        Json::parse(R"({"shape": "FastForward", "color": "#FF000080", "size": [2, 0.5], "blend": "Additive",
                             "glowRadius": 0.3, "outlineWidth": 0.05, "outlineColor": "#00E5FF",
                             "sortingLayer": "Units", "orderInLayer": 4})");
    SpriteRenderer s;
    Diagnostics diag;
    EXPECT_TRUE(readRecord(j, s, diag, "t.json")) << diag.toString();
    EXPECT_TRUE(diag.empty()) << diag.toString();
    EXPECT_EQ(s.shape(), ShapeKind::FastForward);
    // The last two hex digits are alpha: 0x80 is 128, stored as 128 / 255.
    EXPECT_EQ(s.color(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(s.size(), (Vec2{2, 0.5f}));
    EXPECT_EQ(s.blend(), BlendMode::Additive);
    EXPECT_TRUE(s.hasGlow());
    EXPECT_EQ(s.sortingLayer(), "Units");
    EXPECT_EQ(s.orderInLayer(), 4);
    // And back out, by name.
    Json out = writeRecord(s);
    EXPECT_EQ(out["shape"], "FastForward");
    EXPECT_EQ(out["blend"], "Additive");
}

TEST(RenderFields, BadValuesAreErrorsAtTheirField) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    // Covers a name outside the list, a number where a name belongs, a value below its range, and
    // a misspelt key.
    const Case cases[] = {
        {R"({"shape": "Blob"})", "/shape"},      {R"({"shape": 3})", "/shape"},
        {R"({"blend": "Screen"})", "/blend"},    {R"({"glowRadius": -1})", "/glowRadius"},
        {R"({"colour": "#FFFFFF"})", "/colour"}, // unknown field
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        SpriteRenderer s;
        Diagnostics diag;
        readRecord(Json::parse(k.json), s, diag, "towers/Cannon.json");
        // Has to stop the test here, since the next lines index the first diagnostic.
        ASSERT_FALSE(diag.empty());
        EXPECT_EQ(diag.all()[0].pointer, k.pointer);
        // The file name is only the label passed to readRecord; the text itself comes from the
        // string above.
        EXPECT_EQ(diag.all()[0].file, "towers/Cannon.json");
    }
    TextRenderer t;
    Diagnostics diag;
    readRecord(Json::parse(R"({"align": "Middle"})"), t, diag, "x.json");
    ASSERT_EQ(diag.errorCount(), 1);
    // The message lists the names that are allowed, so whoever edits the data can correct it
    // without the source.
    EXPECT_NE(diag.all()[0].message.find("Left, Center, Right"), std::string::npos);
    Camera cam;
    Diagnostics cd;
    // A viewport takes four numbers; three give a single error for the whole field.
    readRecord(Json::parse(R"({"viewport": [0, 0, 1]})"), cam, cd, "x.json");
    EXPECT_EQ(cd.errorCount(), 1);
}

} // namespace
} // namespace hs
