// The only part that touches record files: "<data dir>/SAVE/<name>.sav", indented JSON. Writes are atomic
// and keep the previous good file as "<name>.sav.bak". A file that exists but cannot be read is renamed
// aside (never overwritten, never deleted), reported in the log, and the backup is tried in its place.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/json.h"
#include "engine/io/io_result.h"
#include "game/core/singleton.h"

namespace hs::game {

class SaveLoadManager final : public Singleton<SaveLoadManager> {
public:
    const char* typeName() const override { return "SaveLoadManager"; }

    std::string jsonFolder; // "<data dir>/SAVE/", set at creation

    // Writes "Save:<path>", then the record. A failed write is logged as an error and returned; the old
    // file stays as it was.
    template <class T>
    IoResult Save(const T& record, const std::string& name) {
        return SaveJson(record.ToJson(), name);
    }
    // Writes "Load:<path>"; nothing when no readable file (or backup) is there.
    template <class T>
    std::optional<T> Load(const std::string& name) {
        std::optional<T> out;
        LoadJson(name, [&](const Json& j, std::string& error) {
            T record;
            if (!T::FromJson(j, record, error)) return false;
            out = std::move(record);
            return true;
        });
        return out;
    }

    IoResult SaveJson(const Json& json, const std::string& name);
    // Calls parse on the first readable candidate: the file, then its backup.
    template <class F>
    void LoadJson(const std::string& name, F&& parse) {
        LoadJsonImpl(name, std::function<bool(const Json&, std::string&)>(std::forward<F>(parse)));
    }
    std::string PathOf(const std::string& name) const { return jsonFolder + name + ".sav"; }

    // The JSON text of a record file: two spaces per level, one member per line.
    static std::string ToSaveText(const Json& json);

protected:
    void Awake() override;

private:
    void LoadJsonImpl(const std::string& name, const std::function<bool(const Json&, std::string&)>& parse);
    // Renames an unreadable file to the first free "<file>.unreadable-N"; returns the new path.
    static std::string KeepAside(const std::string& path);
};

} // namespace hs::game
