// Record files: atomic writes with a backup, member-wise reads, damaged or repaired files kept aside.
#include "game/progress/save_load_manager.h"

#include <filesystem>
#include <functional>

#include "engine/core/diagnostics.h"
#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/json_reader.h"
#include "engine/io/json_writer.h"
#include "game/progress/save_notice.h"

namespace hs::game {

// Loads and saves record files, carrying what a read discovered over to the next save of the same
// name. Loading fills lastRead_, repaired_ and frozen_; saving consults frozen_ and repaired_
// before it overwrites anything. Problems from both sides only raise flags through Report, and
// update() turns them into on-screen notices one at a time. Awake has to come first, since each
// path starts with jsonFolder and saves are refused while it is empty.
void SaveLoadManager::Awake() {
    jsonFolder = FileSystem::saveDir();
    // Writes killed half way (a crash, a closed phone app) leave their temporary files behind.
    if (!jsonFolder.empty()) FileSystem::removeStaleTemporaries(jsonFolder);
}

std::string SaveLoadManager::ToSaveText(const Json& json) {
    JsonWriteOptions options;
    options.indent = 2;
    return writeJson(json, options);
}

// Raises a flag instead of queueing, so many failures of one kind end in a single notice.
void SaveLoadManager::Report(FileProblem problem) {
    if (problem == FileProblem::Read) readPending_ = true;
    if (problem == FileProblem::Write) writePending_ = true;
}

// A pending read problem is handed out before a write problem, whichever was reported first.
SaveLoadManager::FileProblem SaveLoadManager::TakeProblemToTell() {
    if (readPending_ && !readTold_) {
        readTold_ = true;
        return FileProblem::Read;
    }
    if (writePending_ && !writeTold_) {
        writeTold_ = true;
        return FileProblem::Write;
    }
    return FileProblem::None;
}

void SaveLoadManager::update() {
    if (!HasProblemToTell()) return;
    // While the previous notice still exists in the world, the next one waits.
    if (noticeId_ && world().findById(noticeId_)) return;
    Transform* canvas = SaveNotice::MenuCanvas(world());
    if (!canvas) return;
    // Taken only once a canvas is found: taking marks the problem as told, so doing it earlier
    // would lose the notice whenever no menu is up.
    FileProblem problem = TakeProblemToTell();
    GameObject* line = SaveNotice::Show(
        world(), *canvas, problem == FileProblem::Read ? SaveNotice::kReadTerm : SaveNotice::kWriteTerm);
    noticeId_ = line ? line->id() : 0;
}

// Each refusal goes through one lambda that logs the reason, flags a write problem and returns the
// failure. The name, folder and frozen checks come before any file is touched.
IoResult SaveLoadManager::SaveJson(const Json& json, const std::string& name) {
    auto refuse = [&](const std::string& why) {
        Log::error("Save failed: " + why);
        Report(FileProblem::Write);
        return IoResult::failure(why);
    };
    if (!FileSystem::isSafeRelativeName(name)) return refuse("'" + name + "' is not a plain record name");
    if (jsonFolder.empty()) return refuse("there is no per-user data folder to save " + name + " in");
    std::string path = PathOf(name);
    Log::info("Save:" + path);
    if (frozen_.count(name))
        return refuse(path + " could not be read nor moved aside, so it is not overwritten; the progress of "
                             "this run is not saved");
    // The path stored here may be the backup's, if that was the file read. When the copy fails the
    // entry stays, so the next save tries the copy again before writing.
    if (auto it = repaired_.find(name); it != repaired_.end()) {
        // The file as it was before the repairs stays where the player can find it.
        if (FileSystem::exists(it->second)) {
            std::string aside = KeepAside(it->second, "repaired", true);
            if (aside.empty())
                return refuse(it->second + " was read with repairs and could not be copied aside");
            Log::warning("Save: " + it->second + " as it was before its repairs is kept as " + aside);
        }
        // Dropped once the copy exists, so later saves do not make another one for the same read.
        repaired_.erase(it);
    }
    if (!FileSystem::exists(path)) {
        if (IoResult made = FileSystem::createDirectories(jsonFolder); !made) return refuse(made.message);
    }
    IoResult written = FileSystem::writeFileAtomic(path, ToSaveText(json));
    if (!written) return refuse(written.message);
    return written;
}

// Tries the numbers 1 to 999 and takes the first free one: with "x.sav.repaired-1" present the
// result ends in "repaired-2". symlink_status does not follow links, so even a dangling link
// counts as taken. The result is empty when no number is free or the copy or rename fails.
std::string SaveLoadManager::KeepAside(const std::string& path, const char* suffix, bool copy) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + "." + suffix + "-" + std::to_string(n);
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found)
            continue;
        if (copy) return FileSystem::keepCopy(path, aside) ? aside : std::string();
        std::filesystem::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    return {};
}

// Without a successful read under this name, the record's normal path is assumed. The entry in
// repaired_ is what makes the next SaveJson keep a copy.
void SaveLoadManager::NoteRepair(const std::string& name, const std::string& repair) {
    auto read = lastRead_.find(name);
    const std::string file = read != lastRead_.end() ? read->second : PathOf(name);
    Log::warning("Load: " + file + ": " + repair);
    repaired_[name] = file;
    Report(FileProblem::Read);
}

void SaveLoadManager::LoadJsonImpl(const std::string& name, const Parse& parse) {
    if (!FileSystem::isSafeRelativeName(name)) {
        Log::error("Load refused: '" + name + "' is not a plain record name");
        return;
    }
    std::string path = PathOf(name);
    Log::info("Load:" + path);
    // A new read decides afresh what the next save must keep aside.
    repaired_.erase(name);
    // frozen_ is deliberately not cleared with these two: a file that could not be moved aside
    // stays protected for the whole run.
    lastRead_.erase(name);
    // The main file is tried before its backup, and the first one that parses ends the loop. If
    // neither does, parse has never succeeded and Load returns an empty optional.
    for (const std::string& candidate : {path, FileSystem::backupPath(path)}) {
        std::error_code ec;
        // A link that leads nowhere is no file to read, yet something the player may want to see.
        auto type = std::filesystem::symlink_status(candidate, ec).type();
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
            continue;
        // Holds the reason for the log line below, whether it comes from reading the file, from
        // the JSON diagnostics or from parse itself.
        std::string problem;
        std::vector<std::string> repairs;
        if (auto text = FileSystem::readAll(candidate, &problem, kMaxFileBytes)) {
            Diagnostics diag;
            if (auto json = readJsonTolerant(*text, diag, candidate)) {
                if (parse(*json, problem, repairs)) {
                    lastRead_[name] = candidate;
                    // Falling back to the backup counts as a read problem even though loading
                    // succeeds, so the player is told.
                    if (candidate != path) {
                        Log::warning("Load: using the backup " + candidate);
                        Report(FileProblem::Read);
                    }
                    for (const std::string& repair : repairs)
                        Log::warning("Load: " + candidate + ": " + repair);
                    if (!repairs.empty()) {
                        repaired_[name] = candidate;
                        Report(FileProblem::Read);
                    }
                    return;
                }
            } else {
                problem = diag.toString();
            }
        }
        // Kept aside, so the next save cannot overwrite what may still be recovered by hand.
        Report(FileProblem::Read);
        std::string aside = KeepAside(candidate, "unreadable", false);
        // Freezing goes by record name, not by file: if the main file cannot be moved but the
        // backup then loads, saves under this name are still refused.
        if (aside.empty()) frozen_.insert(name);
        Log::error("Load: " + candidate + " cannot be read (" + problem + "); " +
                   (aside.empty() ? std::string("it could not be moved aside, so it will not be overwritten")
                                  : "kept as " + aside));
    }
}

} // namespace hs::game
