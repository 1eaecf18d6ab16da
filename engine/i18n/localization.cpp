// The localization table with language matching, fallbacks and change notification.
#include "engine/i18n/localization.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include "engine/core/log.h"

namespace hs {
namespace {

// "zh_cn.UTF-8" -> "zh-cn": lower case, "-" between parts, no encoding or modifier.
std::string normalize(std::string_view name) {
    // Only ASCII letters are folded, so the result does not depend on the C locale. Two names
    // count as the same language when their normalized forms are equal, whichever separator or
    // case each used.
    std::string out;
    for (char c : name) {
        // Nothing after the first "." or "@" matters for matching, so the loop stops instead of
        // filtering.
        if (c == '.' || c == '@') break;
        if (c == ' ') continue;
        if (c == '_') c = '-';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

std::string baseOf(const std::string& normalized) {
    // Without a "-", find gives npos and substr returns the whole string, so "en" is its own base
    // and "zh-cn" gives "zh".
    return normalized.substr(0, normalized.find('-'));
}

} // namespace

Localization::Localization() {
    // Even an empty table needs a chain: it comes out empty here, and text() then returns the term
    // itself.
    rebuildChain();
}

bool Localization::load(const std::string& path) {
    std::string error, text;
    // Reading comes before any change to table_, so a failure leaves texts, language and listeners
    // as they were. True means the file was read; problems in its rows only reach the log.
    if (!readTermsFile(path, text, error)) {
        Log::error("localization: " + error);
        return false;
    }
    loadText(text, path);
    return true;
}

void Localization::loadText(std::string_view csv, const std::string& file) {
    Diagnostics diag;
    table_ = TermTable::parse(csv, diag, file);
    diag.log();
    // The check is for the exact column name, not a loose match: with "zh-CN" current and a new
    // table that has only "zh", the language becomes "en".
    if (table_.languageIndex(language_) < 0) language_ = "en";
    // Terms missing from the old table may exist in the new one, so each may warn afresh.
    // Switching the language does not reset this set.
    warned_.clear();
    rebuildChain();
    // Listeners run last because they usually call text(), which needs the new table and the chain
    // built from it.
    notify();
}

std::optional<std::string> Localization::matchLanguage(std::string_view name) const {
    std::string wanted = normalize(name);
    if (wanted.empty()) return std::nullopt;
    const auto& langs = table_.languages();
    // Three passes from strict to loose, each over all columns, so a later exact match beats an
    // earlier regional one. With columns "en" and "zh-CN", "en-GB" fails the first pass and finds
    // "en" in the second; "zh_TW" reaches the third and finds "zh-CN" through the base "zh".
    for (auto& l : langs)
        if (normalize(l) == wanted) return l;
    std::string base = baseOf(wanted);
    for (auto& l : langs)
        if (normalize(l) == base) return l;
    for (auto& l : langs)
        if (baseOf(normalize(l)) == base) return l;
    return std::nullopt;
}

bool Localization::setLanguage(std::string_view name) {
    auto match = matchLanguage(name);
    if (!match) return false;
    // Choosing the language already in use succeeds without a rebuild or any listener calls.
    if (*match != language_) {
        language_ = *match;
        rebuildChain();
        notify();
    }
    return true;
}

bool Localization::useFirstMatch(const std::vector<std::string>& preferred) {
    // Order decides: the first name with any match wins, even a loose one, over a later name that
    // would match exactly.
    for (auto& name : preferred)
        if (setLanguage(name)) return true;
    return false;
}

std::vector<std::string> Localization::systemLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null. The country may be null in a valid
    // entry, which then gives just "en".
    for (SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("-") + l->country;
        out.push_back(std::move(name));
    }
    // One call releases the whole array; the names in out are copies and outlive it.
    SDL_free(locales);
    return out;
}

void Localization::rebuildChain() {
    chain_.clear();
    auto add = [this](int index) {
        if (index < 0) return;
        // The passes below overlap, so a column already in the chain keeps its earlier, higher
        // place.
        for (int c : chain_)
            if (c == index) return;
        chain_.push_back(index);
    };
    const auto& langs = table_.languages();
    std::string current = normalize(language_);
    std::string base = baseOf(current);
    // With columns en, zh-CN, zh-TW, zh and "zh-CN" current, this adds 1, the base pass adds 3,
    // the region pass adds 2 and the last line adds 0: the chain is 1, 3, 2, 0.
    add(table_.languageIndex(language_));
    for (size_t i = 0; i < langs.size(); ++i)
        if (normalize(langs[i]) == base) add(static_cast<int>(i));
    for (size_t i = 0; i < langs.size(); ++i)
        if (baseOf(normalize(langs[i])) == base) add(static_cast<int>(i));
    add(table_.languageIndex("en"));
}

std::string Localization::text(const std::string& term) const {
    // find() gives nullptr for an empty cell as well as for an unknown term, so an untranslated
    // cell moves on to the next column.
    for (int column : chain_)
        if (const std::string* found = table_.find(term, column)) return *found;
    if (warned_.insert(term).second)
        Log::warning("localization: no text for term \"" + term + "\" in " + language_ + " or English");
    return term;
}

int Localization::onLanguageChanged(Listener listener) {
    // Ids count up from 1 and are not reused after unsubscribe, so an old id cannot remove a newer
    // listener. The map's key order makes notify() call in order of subscription.
    int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void Localization::unsubscribe(int id) {
    listeners_.erase(id);
}

void Localization::notify() {
    // Walk ids, not the map: listeners may add or remove entries. Each call runs on a copy, so a
    // listener that removes itself is not destroyed while it runs.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (auto& [id, l] : listeners_)
        ids.push_back(id);
    for (int id : ids) {
        // Looked up anew each time, since an earlier listener may have removed this one. A
        // listener added during the walk is not in ids and waits for the next change.
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        Listener call = it->second;
        call();
    }
}

std::string Localization::format(std::string_view text, const FormatArgs& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        size_t close = text.find('}', open + 1);
        // A "{" with no "}" after it cannot start a placeholder, so the rest is copied unchanged
        // below.
        if (close == std::string_view::npos) break;
        out.append(text, i, open - i);
        std::string_view name = text.substr(open + 1, close - open - 1);
        const std::string* value = nullptr;
        // The search does not stop at a hit: when args repeats a name, the last value is used.
        for (auto& [k, v] : args)
            if (k == name) value = &v;
        if (value) {
            out += *value;
            i = close + 1;
        } else {
            out += '{';
            i = open + 1; // "{{x}" still finds "{x}"
        }
    }
    out.append(text, i, std::string_view::npos);
    return out;
}

} // namespace hs
