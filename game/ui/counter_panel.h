// The body the money and rock counters share: a number that rolls to each new value with a flash, an icon
// chosen by the amount from a list ordered by rising minimum, and an icon pop on every change. The two
// counters keep their own named fields (moneyIcon, lastRock, ...) and hand them to CounterPanel, which
// runs the same steps for both.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/ui_util.h"

namespace hs {
class RectTransform;
class Text;
class Transform;
class UiImage;
} // namespace hs

namespace hs::game {

class CounterPanelBase : public Component {
  public:
    RectTransform* rectTransform = nullptr;
    RectTransform* iconRectTransform = nullptr;
    Vec3 scaleDelta{0.25f, 0.25f, 0};
    float scaleDuration = 0.3f;
    Ease scaleEase = Ease::OutBack;
    float textRollDuration = 0.4f;
    Ease textRollEase = Ease::OutCubic;
    Vec3 startScale = Vec3::one(); // the icon's scale at creation

    // The entry shown for an amount: walking the list from the first entry, the first one whose successor
    // asks for more than the amount, or the last one; null for an empty list.
    template <class Entry, class Amount>
    static const Entry* IconFor(const std::vector<Entry>& list, Amount amount, int Entry::*minimum) {
        for (size_t i = 0; i < list.size(); ++i)
            if (i + 1 == list.size() || static_cast<Amount>(list[i + 1].*minimum) > amount) return &list[i];
        return nullptr;
    }

  protected:
    // The tuning fields, after the counter's own.
    void ReflectCounter(Reflector& r);
    // Remembers the panel's and the icon's placements and the icon's resting scale.
    void AwakeCounter(UiImage* icon);
    // The number at once, in the thousands form.
    static void ShowNumber(Text* label, int number);
    // Flashes the panel and rolls the label from `shown` to `number`; `shown` (the counter's last value,
    // also the roll's identity) holds `number` afterwards.
    template <class Shown> void Roll(Text* label, Shown& shown, int number) {
        RollFrom(label, &shown, static_cast<float>(shown), number);
        shown = static_cast<Shown>(number);
    }
    // Stops a roll of `shown` (the panel opening shows the value at once).
    static void StopRoll(const void* shown);
    // The icon's pop: from its resting scale plus scaleDelta back to rest.
    void PopIcon();

  private:
    void RollFrom(Text* label, const void* key, float from, int number);
};

// The named fields of one counter.
template <class Entry, class Shown> struct CounterFields {
    UiRef<Transform>& panel;
    UiRef<UiImage>& icon;
    UiRef<Text>& text;
    const std::vector<Entry>& dataList;
    int Entry::*minimum;
    // The value last shown: an int for money, a float for rock.
    Shown& last;
};

// The steps of a counter, once for money and rock: Self hands its named fields over through Fields().
template <class Self, class Entry, class Shown> class CounterPanel : public CounterPanelBase {
  protected:
    void AwakeCounter() { CounterPanelBase::AwakeCounter(Fields().icon.get(*this)); }
    // The panel shows the amount at once.
    void OpenCounter(int amount) {
        CounterFields<Entry, Shown> f = Fields();
        SetActive(f.panel.get(*this), true);
        StopRoll(&f.last);
        f.last = static_cast<Shown>(amount);
        ShowNumber(f.text.get(*this), amount);
        ShowIcon(f, amount);
    }
    // A changed amount rolls and pops the icon; the amount already shown does nothing.
    void CountTo(int number) {
        if (static_cast<Shown>(number) == Fields().last) return;
        RollTo(number);
        PopIcon();
    }
    void RollTo(int number) {
        CounterFields<Entry, Shown> f = Fields();
        Roll(f.text.get(*this), f.last, number);
        ShowIcon(f, number);
    }

  private:
    CounterFields<Entry, Shown> Fields() { return static_cast<Self&>(*this).Fields(); }
    void ShowIcon(const CounterFields<Entry, Shown>& f, int amount) {
        if (const Entry* entry = IconFor(f.dataList, amount, f.minimum))
            SetIcon(f.icon.get(*this), entry->icon);
    }
};

} // namespace hs::game
