// Loading, claiming, reference resolution and checking of content files.
#include "engine/assets/asset_database.h"

#include "engine/core/shape_kind.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/json_text.h"
#include "engine/assets/path_pattern.h"

namespace hs {

namespace fs = std::filesystem;

// The template library gets this object's own address as its resolver, so the database must stay
// where it was built for as long as the library may call back.
AssetDatabase::AssetDatabase() {
    templates_.setResolver(this);
}

// The order number is the index at registration, which claim() uses as its last tie-break. Each
// kind sits behind its own pointer because entries keep a plain pointer to their kind, and that
// must survive the vector growing.
void AssetDatabase::addKind(Kind k) {
    k.order = static_cast<int>(kinds_.size());
    kinds_.push_back(std::make_unique<Kind>(std::move(k)));
}

// No read function is set: load() goes by the role and hands the file to the template library. The
// type is what lets resolveAsset() accept such a file for a TemplateDef reference.
void AssetDatabase::registerTemplates(const std::string& pattern) {
    Kind k;
    k.pattern = pattern;
    k.name = "template";
    k.type = std::type_index(typeid(TemplateDef));
    k.role = Role::Template;
    addKind(std::move(k));
}

void AssetDatabase::registerScenes(const std::string& pattern) {
    Kind k;
    k.pattern = pattern;
    k.name = "scene";
    k.type = std::type_index(typeid(SceneDef));
    k.role = Role::Scene;
    addKind(std::move(k));
}

// load() makes no object for a raw file, so a typed reference to one can't resolve. Its content is
// reached through raw() or text().
void AssetDatabase::registerRaw(const std::string& pattern, const std::string& kindName) {
    Kind k;
    k.pattern = pattern;
    k.name = kindName;
    k.role = Role::Raw;
    addKind(std::move(k));
}

// Gives a readable name for messages. When demangling fails, the compiler's own name is used as it
// is. Names with '<' keep their namespaces, since the last "::" may lie inside the template
// arguments: cutting "Box<hs::Item>" there would leave "Item>".
std::string AssetDatabase::typeLabel(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // the string. On failure the pointer is null, which free accepts.
    std::free(demangled);
    // "hs::game::TowerData" reads better as "TowerData".
    if (auto pos = name.rfind("::"); pos != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

// Picks one kind when several patterns match. An exact pattern beats a wildcard one, then the
// longer literal part wins (12 characters beat 5), then the earlier registration. Order numbers
// are unique, so there is never a tie.
const AssetDatabase::Kind* AssetDatabase::claim(const std::string& path) const {
    const Kind* best = nullptr;
    auto better = [](const Kind& a, const Kind& b) {
        bool ea = isExactPattern(a.pattern), eb = isExactPattern(b.pattern);
        if (ea != eb) return ea;
        size_t la = patternLiteralLength(a.pattern), lb = patternLiteralLength(b.pattern);
        if (la != lb) return la > lb;
        return a.order < b.order;
    };
    for (auto& k : kinds_)
        if (matchPathPattern(k->pattern, path) && (!best || better(*k, *best))) best = k.get();
    return best;
}

namespace {

bool hasExtension(const std::string& path, const char* ext) {
    size_t n = std::char_traits<char>::length(ext);
    // The size check comes first, since the subtraction would wrap around for a path shorter than
    // the extension. The comparison is case-sensitive: "map.JSON" does not count as ".json".
    return path.size() >= n && path.compare(path.size() - n, n, ext) == 0;
}

std::string withArticle(const std::string& word) {
    bool vowel = !word.empty() && std::string("AEIOUaeiou").find(word[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + word;
}

// Reads at most `limit` bytes: a file that grew past the size seen when listing is still cut short.
bool readFile(const fs::path& p, std::string& out, size_t limit, std::string& problem) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        problem = "cannot read the file";
        return false;
    }
    out.clear();
    char buf[65536];
    // The last read usually comes up short and sets the fail state, yet gcount() still tells how
    // many bytes arrived, so they are appended before the loop ends. The limit is tested after
    // appending, so the text can pass it by up to one buffer before the file is refused.
    while (in) {
        in.read(buf, sizeof buf);
        out.append(buf, static_cast<size_t>(in.gcount()));
        if (out.size() > limit) {
            problem =
                "the file is larger than " + std::to_string(limit) + " bytes; no content file is that large";
            return false;
        }
    }
    // Reaching the end also stops the loop; only bad() tells a real read error from that.
    if (in.bad()) {
        problem = "cannot read the file";
        return false;
    }
    return true;
}

} // namespace

// Problems are collected rather than stopping at the first one, so a single run reports as many as
// it can. The result compares error counts, so errors already in the diagnostics don't fail the
// load, and warnings never do.
bool AssetDatabase::load(const std::string& contentDir, Diagnostics& diag) {
    int before = diag.errorCount();
    if (loaded_) {
        diag.error(contentDir, "", "the asset database was already loaded; it loads once");
        return false;
    }
    // Set before the folder is even looked at, so a failed load can't be tried again on the same
    // object.
    loaded_ = true;

    std::error_code ec;
    fs::path root(contentDir);
    if (!fs::is_directory(root, ec)) {
        diag.error(contentDir, "", "content folder not found");
        return false;
    }

    // 1. Read and parse every file.
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) {
        diag.error(contentDir, "", "cannot list the content folder: " + ec.message());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            diag.error(contentDir, "", "cannot list the content folder: " + ec.message());
            break;
        }
        const fs::path& p = it->path();
        // Names starting with a dot are skipped. For a folder the pending descent is cancelled
        // too, or the walk would still enter it and read its files.
        if (p.filename().string().rfind('.', 0) == 0) {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // Only regular files: a pipe or a device would block or never end.
        if (!it->is_regular_file(ec)) {
            // Plain folders end up here as well and pass without a warning, as the walk goes into
            // them by itself.
            if (!it->is_directory(ec))
                diag.warning(p.lexically_relative(root).generic_string(), "",
                             "not a regular file; it is skipped");
            continue;
        }
        std::string rel = p.lexically_relative(root).generic_string();
        // Only files that were kept count towards the limit. Those read before it was reached
        // still go through the later steps.
        if (entries_.size() >= limits_.maxFiles) {
            diag.error(contentDir, "",
                       "more than " + std::to_string(limits_.maxFiles) + " files; the rest are not read");
            break;
        }
        Entry e;
        e.file.path = rel;
        std::string problem;
        // Spares reading a file known to be too large. If the size can't be had, the file goes on
        // to readFile(), which applies the same limit while reading.
        if (auto size = it->file_size(ec); !ec && size > limits_.maxFileBytes) {
            diag.error(rel, "",
                       "the file is " + std::to_string(size) + " bytes; a content file holds at most " +
                           std::to_string(limits_.maxFileBytes));
            continue;
        }
        if (!readFile(p, e.file.text, limits_.maxFileBytes, problem)) {
            diag.error(rel, "", problem);
            continue;
        }
        e.file.isJson = hasExtension(rel, ".json") || hasExtension(rel, ".tmj");
        entries_.emplace(rel, std::move(e));
    }
    for (auto& [path, e] : entries_)
        if (e.file.isJson) e.file.parsed = parseJsonText(e.file.text, e.file.json, diag, path, limits_.json);

    // 2. Claim each file and read its record, template or scene.
    std::vector<PendingRef> refs;
    for (auto& [path, e] : entries_) {
        e.kind = claim(path);
        // Only a warning, and the entry stays: text() still returns the file, and an image no kind
        // claims can still serve as a picture.
        if (!e.kind) {
            diag.warning(path, "", "no reader for this file");
            continue;
        }
        // A file with a syntax error was reported already; reading it would only add noise.
        if (e.file.isJson && !e.file.parsed && e.kind->role != Role::Raw) continue;
        // A reader that throws has a fault of its own; the file is still refused by name, never the load.
        guarded(diag, path, [&] {
            switch (e.kind->role) {
            case Role::Record: {
                // References are only noted in refs here, because the file they name may not have
                // been read yet.
                auto [record, ok] = e.kind->read(e.file, diag, refs);
                (void)ok; // a record with bad fields still exists (with defaults), so references to it hold
                e.record = std::move(record);
                e.object = e.record.get();
                break;
            }
            case Role::Template:
                templates_.add(TemplateLibrary::nameForPath(path), e.file.json, diag, path);
                e.object = templates_.find(TemplateLibrary::nameForPath(path));
                break;
            case Role::Scene:
                templates_.addScene(path, e.file.json, diag);
                e.object = templates_.scene(path);
                break;
            case Role::Raw:
                break;
            }
        });
    }

    // 3. Resolve the references of records, now that every file is in.
    for (auto& ref : refs) {
        // Template references hold the library's name for a template, not a file path, so they are
        // looked up there instead of among the entries.
        if (ref.isTemplate) {
            if (!templates_.has(ref.path))
                diag.error(ref.file, ref.pointer,
                           "refers to template '" + ref.path + "', which does not exist");
            continue;
        }
        if (ref.isPicture) {
            if (std::string problem = pictureProblem(ref.path); !problem.empty())
                diag.error(ref.file, ref.pointer, problem);
            continue;
        }
        // On success the target's address is written into the slot; on failure the slot keeps what
        // it had. A reference without a slot is only checked.
        std::string problem;
        const void* target = resolveAsset(ref.path, ref.type, problem);
        if (!target)
            diag.error(ref.file, ref.pointer, "refers to '" + ref.path + "', which " + problem);
        else if (ref.slot)
            *ref.slot = target;
    }

    // 4. Templates and scenes: component types, fields and references.
    guarded(diag, contentDir, [&] { templates_.check(diag); });

    // 5. Checks beyond ranges, with every reference in place.
    for (auto& [path, e] : entries_)
        if (e.kind && e.kind->validate && e.object)
            guarded(diag, path, [&] { e.kind->validate(e.object, diag, path); });

    // 6. Records that need others (a level and its map) link up last, knowing every problem found so far.
    for (auto& [path, e] : entries_)
        if (e.kind && e.kind->link && e.record)
            guarded(diag, path, [&] { e.kind->link(e.record.get(), *this, diag, path); });

    return diag.errorCount() == before;
}

// Turns an exception into an error on the given file, so the load goes on with the next one but
// returns false at the end. If a record's reader throws, its object stays null and references to
// it report "could not be read".
void AssetDatabase::guarded(Diagnostics& diag, const std::string& file, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        diag.error(file, "", std::string("cannot be read: ") + e.what());
    } catch (...) {
        diag.error(file, "", "cannot be read");
    }
}

// An empty prefix counts every error of the file. The out pointer is written only when an error is
// found, so the caller should set it beforehand.
int AssetDatabase::errorsIn(const Diagnostics& diag, const std::string& path,
                            const std::string& pointerPrefix, const Diagnostic** first) {
    int n = 0;
    for (auto& d : diag.all()) {
        if (d.severity != Severity::Error || d.file != path) continue;
        // Matches the pointer itself or anything below it. The added slash keeps neighbours apart:
        // "/waves/1" takes in "/waves/1/count" but not "/waves/10".
        if (!pointerPrefix.empty() && d.pointer != pointerPrefix &&
            d.pointer.rfind(pointerPrefix + "/", 0) != 0)
            continue;
        if (n++ == 0 && first) *first = &d;
    }
    return n;
}

// The problem text is worded to follow "refers to '...', which". It is set on each path that
// returns null.
const void* AssetDatabase::resolveAsset(const std::string& path, std::type_index type,
                                        std::string& problem) const {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        problem = "does not exist";
        return nullptr;
    }
    const Entry& e = it->second;
    std::string wanted;
    // Several kinds may share a type; the first one registered gives the name for the message.
    // Without any, the C++ type name stands in.
    for (auto& k : kinds_)
        if (k->type == type) {
            wanted = k->name;
            break;
        }
    if (wanted.empty()) wanted = typeLabel(type);
    if (!e.kind) {
        problem = "is not read by any kind (wanted " + withArticle(wanted) + ")";
        return nullptr;
    }
    // The result is an untyped pointer, so this comparison is what protects the caller's cast.
    // Types must be equal; a derived type does not pass for its base.
    if (e.kind->type != type) {
        problem = "is " + withArticle(e.kind->name) + " file, not " + withArticle(wanted);
        return nullptr;
    }
    if (!e.object) {
        problem = "could not be read";
        return nullptr;
    }
    return e.object;
}

// An empty result means the picture is usable. Shape names are tried first, so a file of the same
// name would not be looked up.
std::string AssetDatabase::pictureProblem(const std::string& picture) const {
    ShapeKind shape;
    if (shapeFromName(picture, shape)) return "";
    auto it = entries_.find(picture);
    if (it != entries_.end() && !it->second.file.isJson) return "";
    return "the picture '" + picture + "' is neither a shape (" + shapeNameList() +
           ") nor an image file under content/";
}

// Null for an unknown path and for a file that was not parsed as JSON. text() still returns the
// content of a file with a syntax error.
const Json* AssetDatabase::raw(const std::string& path) const {
    auto it = entries_.find(path);
    return it != entries_.end() && it->second.file.parsed ? &it->second.file.json : nullptr;
}

const std::string* AssetDatabase::text(const std::string& path) const {
    auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second.file.text;
}

std::vector<std::string> AssetDatabase::files() const {
    std::vector<std::string> out;
    for (auto& [path, e] : entries_)
        out.push_back(path);
    return out;
}

// Empty both for an unknown path and for a file that no kind claims.
std::string AssetDatabase::kindOf(const std::string& path) const {
    auto it = entries_.find(path);
    return it != entries_.end() && it->second.kind ? it->second.kind->name : std::string();
}

} // namespace hs
