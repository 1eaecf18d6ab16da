// heliostat-sim ui-demo: renders the interface toolkit's demo panel (content/ui/DemoPanel.json) without a
// display: buttons in their states, a slider, toggles, an open drop-down list, a scroll list and texts
// in the chosen language.
#include <cstdio>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_components.h"
#include "tools/asset_kinds.h"
#include "tools/commands.h"
#include "tools/offscreen_renderer.h"

namespace hs::tools {

// Renders one still picture of a demo panel without a display and saves it as a PNG. The command
// checks its options, loads the content, opens an offscreen window and builds a world holding a
// canvas with the panel on it. fillPanel then puts texts, values and states into the widgets,
// which part looks up by path, before some frames run and the picture is written. The order
// matters: components are registered before the content loads, and the demo's terms and language
// are set before the panel is filled.
int uiDemo(const Args& args);

namespace {

// The demo's own texts, so it shows both languages without touching the game's table.
constexpr const char* kDemoTerms = R"(term,en,zh-CN
UI_Demo_Title,Interface toolkit,界面工具包
UI_Demo_Buttons,Buttons,按钮
UI_Demo_Play,Play,开始
UI_Demo_Pressed,Pressed,按下
UI_Demo_Locked,Locked,锁定
UI_Demo_Volume,Music volume,音乐音量
UI_Demo_Damage,Damage numbers,伤害数字
UI_Demo_On,On,开
UI_Demo_Off,Off,关
UI_Demo_Language,Language,语言
UI_Demo_Levels,Levels,关卡
UI_Demo_Level,Level {n},第 {n} 关
UI_Demo_Tags,Tags: <color=#FF7FE0>colour</color> and <size=38>size</size>,标签：<color=#FF7FE0>颜色</color>与<size=38>大小</size>
UI_Demo_Wrap,"Long texts wrap inside their box, line after line, and stay clear of its edges.",长文本在框内自动换行，一行接一行，不会越过边缘。
)";

// Finds a component by its path below the panel. A missing object and an object without a T both
// give null and the same message on stderr, so callers need only test the pointer.
template <class T> T* part(GameObject& panel, const char* path) {
    Transform* t = panel.transform().find(path);
    T* c = t ? t->gameObject().template getComponent<T>() : nullptr;
    if (!c) std::fprintf(stderr, "ui-demo: the demo panel has no '%s' of the expected kind\n", path);
    return c;
}

// Fills the panel the way a panel controller would: texts, values and widget states.
bool fillPanel(World& world, GameObject& panel, const AssetDatabase& db, const std::string& lang) {
    const std::pair<const char*, const char*> terms[] = {
        {"Title", "UI_Demo_Title"},
        {"ButtonsLabel", "UI_Demo_Buttons"},
        {"Play/Label", "UI_Demo_Play"},
        {"Pressed/Label", "UI_Demo_Pressed"},
        {"Locked/Label", "UI_Demo_Locked"},
        {"VolumeLabel", "UI_Demo_Volume"},
        {"DamageLabel", "UI_Demo_Damage"},
        {"DamageToggles/On/Label", "UI_Demo_On"},
        {"DamageToggles/Off/Label", "UI_Demo_Off"},
        {"LanguageLabel", "UI_Demo_Language"},
        {"LevelsLabel", "UI_Demo_Levels"},
        {"Tags", "UI_Demo_Tags"},
        {"Paragraph", "UI_Demo_Wrap"},
    };
    // The first label missing from the template ends the fill, and uiDemo then returns 1 without
    // writing a picture.
    for (auto& [path, term] : terms) {
        Text* t = part<Text>(panel, path);
        if (!t) return false;
        t->setTerm(term);
    }
    Text* paragraph = part<Text>(panel, "Paragraph");
    Slider* volume = part<Slider>(panel, "Volume");
    Text* volumeValue = part<Text>(panel, "VolumeValue");
    Button* pressed = part<Button>(panel, "Pressed");
    Button* locked = part<Button>(panel, "Locked");
    ToggleGroup* group = part<ToggleGroup>(panel, "DamageToggles");
    Toggle* on = part<Toggle>(panel, "On");
    Toggle* off = part<Toggle>(panel, "Off");
    Dropdown* language = part<Dropdown>(panel, "Language");
    Transform* content = panel.transform().find("Levels/Viewport/Content");
    // Tested only after all the lookups, so one run reports every missing widget that part looked
    // for, not just the first.
    if (!paragraph || !volume || !volumeValue || !pressed || !locked || !group || !on || !off || !language ||
        !content)
        return false;

    paragraph->wrap = true;
    paragraph->alignment = TextAnchor::UpperLeft;
    // Added before the value is set below, so that change can reach the label. Adding 0.5 before
    // the cast rounds to the nearest percent: 0.6 gives 60.5, cut to "60%".
    volume->onValueChanged.add([volumeValue](float v) {
        volumeValue->setText(std::to_string(static_cast<int>(v * 100 + 0.5f)) + "%");
    });
    volume->setValue(0.6f);
    // The pressed look, as while a finger holds it.
    PointerEvent held;
    // No release or exit event follows, so the button stays held down until the picture is taken.
    pressed->onPointerEnter(held);
    pressed->onPointerDown(held);
    locked->setInteractable(false);
    on->setGroup(group);
    off->setGroup(group);
    on->setIsOn(true);
    language->setOptions({{"English", ""}, {"简体中文", ""}});
    // The index follows the order of the options above: 0 is English, 1 is Chinese. It only has to
    // match the language that uiDemo has already set, so no listener needs to hear of it.
    language->setValueWithoutNotify(lang == "en" ? 0 : 1);

    for (int i = 0; i < 12; ++i) {
        GameObject* item = db.templates().instantiate("ui/widgets/ListItem", world, content);
        if (!item) return false;
        item->setName("Level " + std::to_string(i + 1));
        // Twelve items make three chapters of four levels: i = 5 gives 5 / 4 + 1 = 2 and 5 % 4 + 1
        // = 2, so "2-2", which fills {n} in the term.
        std::string n = std::to_string(i / 4 + 1) + "-" + std::to_string(i % 4 + 1);
        part<Text>(*item, "Label")->setTerm("UI_Demo_Level", {{"n", n}});
        std::string stars;
        // The star count runs 3, 2, 1, 3 within each chapter: for i = 3, 3 % 4 % 3 is 0, which
        // leaves three stars. The count never drops below one.
        for (int s = 0; s < 3 - i % 4 % 3; ++s)
            stars += "\u2605"; // black star
        part<Text>(*item, "Value")->setText(stars);
    }
    return true;
}

} // namespace

// Returns 0 only once the picture is written, 2 for bad usage and 1 when the folder, content,
// window, panel or file fails.
int uiDemo(const Args& args) {
    if (!checkOptions(args, "ui-demo",
                      "ui-demo --out FILE.png [--size WxH] [--lang en|zh-CN] [--content DIR]",
                      {textOption("--out"), sizeOption("--size", 320, 240), textOption("--lang"),
                       textOption("--content")}))
        return 2;
    std::string out = option(args, "--out");
    if (out.empty()) {
        std::fprintf(stderr, "ui-demo: --out FILE.png is required\n");
        return 2;
    }
    // Checked before the content loads, so a wrong path fails early.
    if (std::string why; !outputFolderExists("--out", out, why)) {
        std::fprintf(stderr, "ui-demo: %s\n", why.c_str());
        return 1;
    }
    int width = 1280, height = 720;
    // Without --size the picture stays 1280 x 720. The minimum of 320 x 240 is the same one given
    // to checkOptions above.
    if (std::string s = option(args, "--size"); !s.empty()) parseSize(s, width, height, 320, 240);
    std::string lang = option(args, "--lang", "en");
    // These are the two language columns of kDemoTerms.
    if (lang != "en" && lang != "zh-CN") {
        std::fprintf(stderr, "ui-demo: --lang is en or zh-CN, got '%s'\n", lang.c_str());
        return 2;
    }

    std::string content = contentDir(args);
    AssetDatabase db;
    registerAssetKinds(db);
    registerUiComponents(db.components());
    Diagnostics diag;
    db.load(content, diag);
    // Only the toolkit's own templates (ui/*.json and ui/widgets/) matter here: the game's panels in the
    // other ui/ folders need the game's components, and they are the content check's business.
    int uiProblems = 0;
    for (const auto& d : diag.all()) {
        // rfind with position 0 tests for a prefix. "ui/DemoPanel.json" counts, having no further
        // slash after "ui/", while "ui/game/InLevelUI.json" does not.
        bool toolkit = d.file.rfind("ui/widgets/", 0) == 0 ||
                       (d.file.rfind("ui/", 0) == 0 && d.file.find('/', 3) == std::string::npos);
        if (!toolkit) continue;
        std::fprintf(stderr, "%s\n", d.toString().c_str());
        ++uiProblems;
    }
    if (uiProblems) return 1;

    OffscreenWindow window;
    if (std::string error; !window.open(width, height, error)) {
        std::fprintf(stderr, "ui-demo: %s\n", error.c_str());
        return 1;
    }
    int result = 1;
    {
        // The inner block destroys the world before window.close(), because its event system holds
        // a pointer to the window's renderer.
        World world;
        Renderer& renderer = window.renderer();
        window.attach(world, content).setBarColor(Color::fromRgba(0x03050CFF));
        auto& loc = world.system<Localization>();
        loc.loadText(kDemoTerms, "ui-demo terms");
        loc.setLanguage(lang);
        auto& events = world.system<EventSystem>();
        events.setRenderer(&renderer);

        GameObject* canvas = db.templates().instantiate("ui/Canvas", world);
        GameObject* panel =
            canvas ? db.templates().instantiate("ui/DemoPanel", world, &canvas->transform()) : nullptr;
        // A missing canvas or panel template leaves panel null, so result keeps its initial 1.
        if (panel && fillPanel(world, *panel, db, lang)) {
            world.frame(1.0f / 60.0f);
            // Opened from code: a tap would first release the held button.
            if (auto* dd = panel->transform().find("Language")->gameObject().getComponent<Dropdown>())
                dd->show();
            // Twenty frames of 1/60 s move the world on by a third of a second after the list
            // opens, and the saved picture shows that state.
            for (int i = 0; i < 20; ++i)
                world.frame(1.0f / 60.0f);
            if (renderer.savePng(out)) {
                std::printf("ui-demo: %s (%dx%d, %s)\n", out.c_str(), width, height, lang.c_str());
                result = 0;
            } else {
                std::fprintf(stderr, "ui-demo: cannot write %s\n", out.c_str());
            }
        }
    }
    window.close();
    return result;
}

} // namespace hs::tools
