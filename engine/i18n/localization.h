// Every text the player reads, by term, in the current language.
//
// Localization is a System with no frame work: the world owns it, so a test's fresh world starts with
// a fresh table and no listeners, and code finds it with world.system<Localization>(). Objects are
// destroyed before systems, so a label may unsubscribe in its onDestroy.
//
//   auto& loc = world.system<Localization>();
//   loc.load(contentDir + "/i18n/terms.csv");
//   loc.setLanguage(settings.languageName);     // or loc.useSystemLanguage() when the settings give none
//   label.setText(loc.text("UI_Common_Yes"));
//   int id = loc.onLanguageChanged([&] { label.setText(loc.text(term)); });
//
// Lookup falls back from the current language to its base language ("zh" for "zh-CN"), then to other
// regions of that language, then to English, then to the term itself; the last logs one warning per term.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/system.h"
#include "engine/i18n/term_table.h"

namespace hs {

class Localization : public System {
  public:
    using FormatArgs = std::vector<std::pair<std::string, std::string>>;
    using Listener = std::function<void()>;

    Localization();

    // Replaces the table with the file's. Problems in the file are logged (rows with problems are left
    // out); false when the file cannot be read, and the old table stays. Listeners are told, since texts
    // may have changed. The current language is kept when the new table has it, else it becomes English.
    bool load(const std::string& path);
    void loadText(std::string_view csv, const std::string& file);

    // The term's text in the current language, with the fallbacks above.
    std::string text(const std::string& term) const;
    // text(term) with format() applied.
    std::string text(const std::string& term, const FormatArgs& args) const {
        return format(text(term), args);
    }
    bool has(const std::string& term) const { return table_.has(term); }

    // Language columns of the table, in file order.
    const std::vector<std::string>& languages() const { return table_.languages(); }
    // The current language as the table names it ("en" before anything is set).
    const std::string& language() const { return language_; }
    // The table's language for a name: an exact match first, else the same language with another or no
    // region ("zh-TW" and "zh" find "zh-CN", "en-GB" finds "en"). Case does not matter, "_" is read as "-".
    std::optional<std::string> matchLanguage(std::string_view name) const;
    bool hasLanguage(std::string_view name) const { return matchLanguage(name).has_value(); }
    // Switches when the table has a match for the name; otherwise nothing changes and it returns false.
    // Listeners are told when the language actually changed.
    bool setLanguage(std::string_view name);
    // The first of the player's preferred languages that the table has, through setLanguage.
    bool useSystemLanguage() { return useFirstMatch(systemLanguages()); }
    bool useFirstMatch(const std::vector<std::string>& preferred);
    // The operating system's preferred languages, most preferred first ("zh-CN", "en").
    static std::vector<std::string> systemLanguages();

    // Called after every language switch and every reload. The id is for unsubscribe. Listeners may
    // subscribe or unsubscribe (themselves too) while being called.
    int onLanguageChanged(Listener listener);
    void unsubscribe(int id);

    // Replaces each "{name}" whose name is in args with its value, in one pass (values are not scanned
    // again). Placeholders not in args stay as written. There is no positional form: use the names
    // "0", "1", ... for that, format("{0} of {1}", {{"0", "3"}, {"1", "5"}}).
    static std::string format(std::string_view text, const FormatArgs& args);

  private:
    void rebuildChain();
    void notify();

    TermTable table_;
    std::string language_ = "en";
    std::vector<int> chain_; // language columns to try, in order
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
    mutable std::unordered_set<std::string> warned_;
};

} // namespace hs
