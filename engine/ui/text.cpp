// Text labels: drawing through the renderer and the localization binding.
#include "engine/ui/text.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_reflect.h"

namespace hs {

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
    renderer.drawText(text_, sb.box, s);
}

} // namespace hs
