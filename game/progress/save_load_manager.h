// The only part that touches record files: "<data dir>/SAVE/<name>.sav", indented JSON. Writes are atomic
// and keep the previous good file as "<name>.sav.bak". Nothing the player may still want is ever
// overwritten: a file that exists but cannot be read is renamed aside ("<file>.unreadable-N") and the
// backup is tried in its place; a file read with repairs (a member defaulted or dropped) is copied aside
// ("<file>.repaired-N") before it is next overwritten; and a record whose file could be neither read nor
// moved aside is not saved again in this run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/io/io_result.h"
#include "game/core/singleton.h"

namespace hs::game {

class SaveLoadManager final : public Singleton<SaveLoadManager> {
  public:
    const char* typeName() const override { return "SaveLoadManager"; }

    std::string jsonFolder; // "<data dir>/SAVE/", set at creation

    // Writes "Save:<path>", then the record. A failed or refused write is logged as an error and
    // returned; the old file stays as it was.
    template <class T> IoResult Save(const T& record, const std::string& name) {
        return SaveJson(record.ToJson(), name);
    }
    // Writes "Load:<path>"; nothing when no readable file (or backup) is there. The record reads member by
    // member (T::FromJson), and each repair it needed is logged with the file's path.
    template <class T> std::optional<T> Load(const std::string& name) {
        std::optional<T> out;
        LoadJson(name, [&](const Json& j, std::string& error, std::vector<std::string>& repairs) {
            T record;
            if (!T::FromJson(j, record, error, repairs)) return false;
            out = std::move(record);
            return true;
        });
        return out;
    }

    IoResult SaveJson(const Json& json, const std::string& name);
    // Calls parse on the first readable candidate: the file, then its backup. parse returns false for a
    // file it cannot use at all, and lists what it had to repair in a file it could.
    using Parse = std::function<bool(const Json&, std::string& error, std::vector<std::string>& repairs)>;
    template <class F> void LoadJson(const std::string& name, F&& parse) {
        LoadJsonImpl(name, Parse(std::forward<F>(parse)));
    }
    // A repair found after the record was read (a tower name the game no longer has): logged like the
    // others, and the file read last under `name` is copied aside before its next overwrite.
    void NoteRepair(const std::string& name, const std::string& repair);
    std::string PathOf(const std::string& name) const { return jsonFolder + name + ".sav"; }

    // The JSON text of a record file: two spaces per level, one member per line.
    static std::string ToSaveText(const Json& json);
    // Record files are never longer than this (a save holding every level ever made is a few kilobytes).
    static constexpr size_t kMaxFileBytes = size_t{32} << 20;

    // What the player is to be told about their files, each kind once a run.
    enum class FileProblem { None, Read, Write };
    // The oldest problem not yet told, marked as told; None when there is nothing (more) to tell. The
    // manager tells them itself through SaveNotice as soon as a menu is on screen.
    FileProblem TakeProblemToTell();
    bool HasProblemToTell() const { return (readPending_ && !readTold_) || (writePending_ && !writeTold_); }

  protected:
    void Awake() override;
    void update() override;
    // The notice of a failed save shows on the menus whatever the game's speed.
    bool updatesOnRealTime() const override { return true; }

  private:
    void LoadJsonImpl(const std::string& name, const Parse& parse);
    void Report(FileProblem problem);
    // Renames (or, with `copy`, copies) the file to the first free "<file>.<suffix>-N"; the new path, or
    // empty when that failed.
    static std::string KeepAside(const std::string& path, const char* suffix, bool copy);

    std::map<std::string, std::string> lastRead_; // record name -> the file it was read from
    std::map<std::string, std::string> repaired_; // record name -> the file read with repairs
    std::set<std::string> frozen_;                // records whose unreadable file could not be moved aside
    bool readPending_ = false, writePending_ = false;
    bool readTold_ = false, writeTold_ = false;
    uint64_t noticeId_ = 0; // the line on screen, so that a second one waits for it
};

} // namespace hs::game
