// The asset database: every file under a content folder, loaded once and read-only, with typed records for
// the kinds the game registers, the object templates and the scenes.
//
//   AssetDatabase db;
//   db.registerKind<LayerTable>("config/layers.json");      // one file
//   db.registerKind<TowerData>("towers/data/*.json");        // '*' inside one folder
//   db.registerTemplates("towers/**/*.json");                // '**' across folders
//   db.registerRaw("levels/**/*.tmj");                       // read by someone else (db.raw / db.text)
//   Diagnostics diag;
//   db.load(contentDir, diag);
//   const TowerData* cannon = db.get<TowerData>("towers/data/Cannon.json");
//
// Which kind claims a file: an exact path first, else the pattern with the most literal characters, else
// the one registered first. A file no kind claims is a warning ("no reader for this file"), so nothing is
// silently ignored. Files and folders whose names start with '.' are skipped.
//
// Loading goes: read and parse every file (".json" and ".tmj" are JSON; syntax errors name line and
// column), read every typed record with readRecord (every missing, unknown, wrongly typed or out-of-range
// field is reported with its JSON pointer), parse templates and scenes, then resolve every AssetRef and
// TemplateRef (a reference to a missing file or to a file of another kind is an error naming the
// referring file and pointer and the target path), check every template's components, and last call
// `bool validate(Diagnostics&, const std::string& file) const` on each record that has one. Records that
// need other records (a level and its map) have `void link(const AssetDatabase&, Diagnostics&, const
// std::string& file)`, called after every validate; it may keep what it finds.
//
// Every file is read within AssetLimits (only regular files, a size, a count; JSON within JsonLimits),
// and nothing a reader throws leaves load(): it becomes an error naming the file.
//
// Templates are TemplateDef assets and scene files SceneDef assets, so AssetRef<SceneDef> works.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/json_text.h"
#include "engine/core/diagnostics.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/template_library.h"

namespace hs {

// One content file as read from disk.
struct AssetFile {
    std::string path;    // relative to the content folder, with '/'
    std::string text;    // the bytes of the file
    Json json;           // parsed value (null unless `parsed`)
    bool isJson = false; // ".json" or ".tmj"
    bool parsed = false; // isJson and free of syntax errors
};

// Far above any authored content (a few hundred files of tens of kilobytes).
struct AssetLimits {
    size_t maxFiles = 20000;
    size_t maxFileBytes = 16u << 20; // any file; JSON files are held to json.maxBytes after reading
    JsonLimits json;
};

class AssetDatabase final : public AssetResolver {
  public:
    // Reads a T from a file; references met go to `refs`. Returns false on errors (already reported).
    template <class T>
    using Reader = std::function<bool(const AssetFile&, T&, Diagnostics&, std::vector<PendingRef>&)>;

    AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Files matching `pattern` are records of type T read with readRecord. `kindName` is used in messages
    // ("is a SoundList file, not a TowerData"); it defaults to the type's name.
    template <class T> void registerKind(const std::string& pattern, const std::string& kindName = "") {
        registerKind<T>(
            pattern,
            [](const AssetFile& f, T& record, Diagnostics& diag, std::vector<PendingRef>& refs) {
                if (!f.isJson) {
                    diag.error(f.path, "", "expected a JSON file");
                    return false;
                }
                return readRecord(f.json, record, diag, f.path, "", &refs);
            },
            kindName);
    }
    // The same with a reader of one's own (a Tiled map, a table of terms). For JSON files with syntax
    // errors the reader is not called.
    template <class T>
    void registerKind(const std::string& pattern, Reader<T> reader, const std::string& kindName = "") {
        Kind k;
        k.pattern = pattern;
        k.type = std::type_index(typeid(T));
        k.name = kindName.empty() ? typeLabel(k.type) : kindName;
        k.role = Role::Record;
        k.read = [reader](const AssetFile& f, Diagnostics& diag, std::vector<PendingRef>& refs) {
            auto record = std::make_shared<T>();
            bool ok = reader(f, *record, diag, refs);
            return std::make_pair(std::shared_ptr<void>(record), ok);
        };
        if constexpr (requires(const T& t, Diagnostics& d, const std::string& s) {
                          { t.validate(d, s) } -> std::convertible_to<bool>;
                      }) {
            k.validate = [](const void* p, Diagnostics& d, const std::string& file) {
                static_cast<const T*>(p)->validate(d, file);
            };
        }
        if constexpr (requires(T & t, const AssetDatabase& db, Diagnostics& d, const std::string& s) {
                          t.link(db, d, s);
                      }) {
            k.link = [](void* p, const AssetDatabase& db, Diagnostics& d, const std::string& file) {
                static_cast<T*>(p)->link(db, d, file);
            };
        }
        addKind(std::move(k));
    }
    // Files matching `pattern` are object templates, named by their path without ".json".
    void registerTemplates(const std::string& pattern);
    // Files matching `pattern` are scene files ({"objects": [...]}).
    void registerScenes(const std::string& pattern);
    // Files matching `pattern` are claimed but not read here: raw() and text() give them to their reader.
    void registerRaw(const std::string& pattern, const std::string& kindName = "raw file");

    // The templates (and scenes) read from the content; its component registry must be filled before load.
    TemplateLibrary& templates() { return templates_; }
    const TemplateLibrary& templates() const { return templates_; }
    ComponentRegistry& components() { return templates_.components(); }

    // Loads every file under `contentDir` once. Returns false if anything was an error.
    bool load(const std::string& contentDir, Diagnostics& diag);
    // Limits for the next load (tests lower them).
    void setLimits(const AssetLimits& limits) { limits_ = limits; }
    const AssetLimits& limits() const { return limits_; }

    // How many errors in `diag` name `path` (with `pointerPrefix`, only those at it or inside it); the
    // first one goes to `first`. For links that refuse a record whose parts were refused.
    static int errorsIn(const Diagnostics& diag, const std::string& path,
                        const std::string& pointerPrefix = "", const Diagnostic** first = nullptr);
    bool loaded() const { return loaded_; }

    // The record at `path`, or nullptr with a logged warning when it is missing or of another kind.
    template <class T> const T* get(const std::string& path) const {
        std::string problem;
        const void* p = resolveAsset(path, std::type_index(typeid(T)), problem);
        if (!p) Log::warning("asset '" + path + "' " + problem);
        return static_cast<const T*>(p);
    }
    // The same without the warning, for optional assets.
    template <class T> const T* find(const std::string& path) const {
        std::string problem;
        return static_cast<const T*>(resolveAsset(path, std::type_index(typeid(T)), problem));
    }
    // Every record of type T, sorted by path.
    template <class T> std::vector<std::pair<std::string, const T*>> all() const {
        std::vector<std::pair<std::string, const T*>> out;
        for (auto& [path, e] : entries_)
            if (e.kind && e.kind->type == std::type_index(typeid(T)) && e.object)
                out.emplace_back(path, static_cast<const T*>(e.object));
        return out;
    }

    bool exists(const std::string& path) const { return entries_.count(path) != 0; }
    // The parsed JSON of a .json or .tmj file, or nullptr.
    const Json* raw(const std::string& path) const;
    // The bytes of any file, or nullptr.
    const std::string* text(const std::string& path) const;
    // Every file, sorted.
    std::vector<std::string> files() const;
    // Name of the kind that claimed the file ("template", "scene", a record kind), or empty.
    std::string kindOf(const std::string& path) const;

    const void* resolveAsset(const std::string& path, std::type_index type,
                             std::string& problem) const override;
    std::string pictureProblem(const std::string& picture) const override;

  private:
    enum class Role { Record, Template, Scene, Raw };
    struct Kind {
        std::string pattern;
        std::string name;
        std::type_index type = std::type_index(typeid(void));
        Role role = Role::Record;
        std::function<std::pair<std::shared_ptr<void>, bool>(const AssetFile&, Diagnostics&,
                                                             std::vector<PendingRef>&)>
            read;
        std::function<void(const void*, Diagnostics&, const std::string&)> validate;
        std::function<void(void*, const AssetDatabase&, Diagnostics&, const std::string&)> link;
        int order = 0;
    };
    struct Entry {
        AssetFile file;
        const Kind* kind = nullptr;
        std::shared_ptr<void> record; // owned record (Role::Record)
        const void* object = nullptr; // the record, TemplateDef or SceneDef; null when unreadable
    };

    void addKind(Kind k);
    // Runs one step of the load; an exception becomes an error naming `file`.
    static void guarded(Diagnostics& diag, const std::string& file, const std::function<void()>& step);
    const Kind* claim(const std::string& path) const;
    static std::string typeLabel(std::type_index type);

    std::vector<std::unique_ptr<Kind>> kinds_;
    std::map<std::string, Entry> entries_;
    TemplateLibrary templates_;
    AssetLimits limits_;
    bool loaded_ = false;
};

} // namespace hs
