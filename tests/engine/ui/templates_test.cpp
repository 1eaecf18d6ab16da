// The interface templates in content/ui, and how bad fields in interface templates are reported.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/template_library.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hs::test {
namespace {

namespace fs = std::filesystem;

// The toolkit's own templates (content/ui/*.json and content/ui/widgets/), named as the asset database
// names them ("ui/widgets/Button"). The game's panels in the other folders need the game's components;
// the content check covers them.
void addContentTemplates(TemplateLibrary& lib, Diagnostics& diag) {
    fs::path content = fs::path(HELIOSTAT_SOURCE_DIR) / "content";
    for (auto& entry : fs::recursive_directory_iterator(content / "ui")) {
        // The recursive walk also yields directories, which this test drops along with other file
        // types.
        if (entry.path().extension() != ".json") continue;
        fs::path folder = fs::relative(entry.path().parent_path(), content / "ui");
        // A file directly in content/ui has the relative folder "."; otherwise the first path
        // component decides, so folders nested below widgets are included too.
        if (folder != "." && *folder.begin() != "widgets") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Relative to content and with forward slashes on any platform, so template names and
        // reported file names come out the same everywhere.
        std::string file = fs::relative(entry.path(), content).generic_string();
        lib.add(TemplateLibrary::nameForPath(file), Json::parse(text.str()), diag, file);
    }
}

class TemplatesTest : public UiFixture {
  protected:
    // The library needs the interface component types registered before templates are added or
    // checked, so the constructor does it ahead of each test body.
    TemplatesTest() { registerUiComponents(lib.components()); }
    TemplateLibrary lib;
    Diagnostics diag;
};

TEST_F(TemplatesTest, ContentTemplatesCheckClean) {
    addContentTemplates(lib, diag);
    // Guards against a pass on nothing: with no templates loaded, the check below would have
    // nothing to report.
    EXPECT_TRUE(lib.has("ui/DemoPanel"));
    // Runs after the whole folder is loaded, since directory iteration has no fixed order. The
    // same diag also collected what add reported, so the expectation below covers loading and
    // checking.
    lib.check(diag);
    EXPECT_TRUE(diag.empty()) << diag.toString();
}

TEST_F(TemplatesTest, DemoPanelWidgetsWorkUnderTouches) {
    addContentTemplates(lib, diag);
    GameObject* panel = lib.instantiate("ui/DemoPanel", world, &root(), diag);
    ASSERT_NE(panel, nullptr);
    // Stops here on a reported problem, because the steps below dereference the children and
    // components they look up without testing for null.
    ASSERT_TRUE(diag.empty()) << diag.toString();
    frame();

    auto* play = panel->transform().find("Play")->gameObject().getComponent<Button>();
    play->onClick.add([this] { clicks.push_back("Play"); });
    // The tap is aimed at the graphic's current rectangle, so the panel can be rearranged without
    // changing the test. tap runs a frame for the press and one for the release, so the click has
    // been delivered when it returns.
    tap(play->targetGraphic()->rectTransform().screenRect().center());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

    // The slider's references (fill, handle, track) resolve: a tap a quarter along sets a quarter.
    auto* volume = panel->transform().find("Volume")->gameObject().getComponent<Slider>();
    // The handle's parent serves as the track, and the tap is placed by its window rectangle: for
    // a track 400 pixels wide, 100 pixels from its left edge.
    Rect track = volume->handleRect.get(*volume)->parentRect()->screenRect();
    tap({track.x + track.w * 0.25f, track.center().y});
    EXPECT_NEAR(volume->value(), 0.25f, 0.01f);
    Rect fill = volume->fillRect.get(*volume)->screenRect();
    // The fill is measured against its own parent, which need not be the handle's; half a pixel of
    // difference is allowed.
    EXPECT_NEAR(fill.w, volume->fillRect.get(*volume)->parentRect()->screenRect().w * 0.25f, 0.5f);

    auto* language = panel->transform().find("Language")->gameObject().getComponent<Dropdown>();
    language->setOptions({{"English", ""}, {"Deutsch", ""}});
    tap(language->targetGraphic()->rectTransform().screenRect().center());
    EXPECT_TRUE(language->isExpanded());
}

TEST_F(TemplatesTest, BadInterfaceFieldsAreReportedWithTheirPlace) {
    struct Case {
        const char* component;
        const char* pointer;
        const char* message;
    };
    // Each entry pairs one faulty component with the JSON pointer and part of the message expected
    // for it. A fault between two fields is pinned to one of them: minValue 2 with maxValue 1 is
    // reported at maxValue, and value 3 with a single option, where only index 0 exists, at value.
    const Case cases[] = {
        {R"({"type": "Image", "shape": "Blob"})", "/components/0/shape", "unknown shape 'Blob'"},
        {R"({"type": "Text", "alignment": "Middle"})", "/components/0/alignment", "unknown value 'Middle'"},
        {R"({"type": "Image", "fillMethod": 7})", "/components/0/fillMethod", "out of range"},
        {R"({"type": "Slider", "minValue": 2, "maxValue": 1})", "/components/0/maxValue", "below minValue"},
        {R"({"type": "Dropdown", "options": [{"text": "A"}], "value": 3})", "/components/0/value",
         "not an index"},
        {R"({"type": "RectTransform", "pivot": [0.5]})", "/components/0/pivot", "expected 2 numbers"},
    };
    for (const Case& c : cases) {
        Diagnostics d;
        // The component becomes the sole entry of the components array, which is why the expected
        // pointers start with /components/0.
        std::string text = std::string(R"({"components": [)") + c.component + "]}";
        // The same name is used on every pass, so each case relies on add putting its template in
        // place of the previous one. Problems may be reported by add or by checkTemplate; both
        // write to this pass's own d.
        lib.add("ui/Bad", Json::parse(text), d, "ui/Bad.json");
        lib.checkTemplate("ui/Bad", d);
        ASSERT_FALSE(d.empty()) << c.component;
        // Only the first diagnostic is compared, so follow-up reports do not matter. The assertion
        // above keeps front() from being called on an empty list.
        const Diagnostic& first = d.all().front();
        EXPECT_EQ(first.file, "ui/Bad.json");
        EXPECT_EQ(first.pointer, c.pointer) << c.component;
        // A substring match, so the wording around the expected part can change freely.
        EXPECT_NE(first.message.find(c.message), std::string::npos) << first.message;
    }
}

} // namespace
} // namespace hs::test
