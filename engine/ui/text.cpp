// Text labels: drawing through the renderer and the localization binding.
#include "engine/ui/text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_reflect.h"

namespace hs {

namespace {

// The value of a size tag as the text layout reads it (see text_layout.cpp), or 0 when it reads none.
float sizeTagValue(std::string_view tag) {
    if (tag.substr(0, 5) != "size=") return 0;
    std::string value(tag.substr(5));
    if (value.empty() || value.size() > 8) return 0;
    char* end = nullptr;
    double v = std::strtod(value.c_str(), &end);
    if (end != value.c_str() + value.size() || !(v > 0) || v > 1000) return 0;
    return static_cast<float>(v);
}

// The text with every <size=N> tag scaled like the label's own size, so that a sized run keeps its
// proportion to the label on every screen. Returns the text itself when it has no size tag.
std::string_view scaleSizeTags(std::string_view text, float scale, std::string& out) {
    if (scale == 1 || text.find("<size=") == std::string_view::npos) return text;
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        size_t close = text.find('>', open);
        float v = close == std::string_view::npos ? 0 : sizeTagValue(text.substr(open + 1, close - open - 1));
        if (v > 0) {
            // Kept within what the layout reads as a size: above 0, at most 1000, eight characters.
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.2f", std::clamp(v * scale, 0.01f, 1000.0f));
            out.append("<size=").append(buf).append(">");
            i = close + 1;
        } else {
            out.push_back('<');
            i = open + 1;
        }
    }
    out.append(text.substr(i));
    return out;
}

} // namespace

void Text::reflect(Reflector& r) {
    Graphic::reflect(r);
    r.field("text", text_);
    r.field("term", term_);
    r.field("fontSize", fontSize, {.min = 1, .max = 400});
    reflectEnumName(r, "alignment", alignment, kTextAnchorNames);
    r.field("wrap", wrap);
    r.field("richText", richText);
    r.field("lineSpacing", lineSpacing, {.min = 0.1, .max = 10});
}

void Text::setText(std::string text) {
    if (!term_.empty()) {
        term_.clear();
        args_.clear();
        unsubscribe();
    }
    text_ = std::move(text);
}

void Text::setTerm(std::string term, FormatArgs args) {
    term_ = std::move(term);
    args_ = std::move(args);
    if (term_.empty()) {
        unsubscribe();
        return;
    }
    if (isActiveAndEnabled()) subscribe();
    refreshTerm();
}

void Text::onEnable() {
    Graphic::onEnable();
    if (!term_.empty()) {
        subscribe();
        refreshTerm();
    }
}

void Text::onDisable() {
    Graphic::onDisable();
    unsubscribe();
}

void Text::subscribe() {
    if (listener_) return;
    if (auto* loc = world().getSystem<Localization>())
        listener_ = loc->onLanguageChanged([this] { refreshTerm(); });
}

void Text::unsubscribe() {
    if (!listener_) return;
    if (auto* loc = world().getSystem<Localization>()) loc->unsubscribe(listener_);
    listener_ = 0;
}

void Text::refreshTerm() {
    if (term_.empty()) return;
    auto* loc = world().getSystem<Localization>();
    text_ = loc ? loc->text(term_, args_) : term_;
}

TextStyle Text::style(float pixelScale) const {
    TextStyle s;
    s.size = fontSize * pixelScale;
    float fx = anchorFactorX(alignment), fy = anchorFactorFromTop(alignment);
    s.align = fx == 0 ? HAlign::Left : (fx == 1 ? HAlign::Right : HAlign::Center);
    s.valign = fy == 0 ? VAlign::Top : (fy == 1 ? VAlign::Bottom : VAlign::Middle);
    s.wrap = wrap;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    return s;
}

Vec2 Text::preferredSize(Renderer& renderer) const {
    TextStyle s = style(1);
    s.wrapWidth = wrap ? rectTransform().rect().w : 0;
    return renderer.measureText(text_, s);
}

void Text::draw(Renderer& renderer, const UiElementState& state) {
    if (text_.empty()) return;
    ScreenBox sb = screenBox();
    if (sb.box.w <= 0 || sb.box.h <= 0) return;
    TextStyle s = style(sb.pixelScale);
    s.color = drawColor(state);
    if (s.color.a <= 0) return;
    std::string scaled;
    renderer.drawText(richText ? scaleSizeTags(text_, sb.pixelScale, scaled) : text_, sb.box, s);
}

} // namespace hs
