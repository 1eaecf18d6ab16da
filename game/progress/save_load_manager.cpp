// Record files: atomic writes with a backup, tolerant reads, unreadable files kept aside.
#include "game/progress/save_load_manager.h"

#include <filesystem>
#include <functional>

#include "engine/core/diagnostics.h"
#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/json_reader.h"
#include "engine/io/json_writer.h"

namespace hs::game {

void SaveLoadManager::Awake() { jsonFolder = FileSystem::saveDir(); }

std::string SaveLoadManager::ToSaveText(const Json& json) {
    JsonWriteOptions options;
    options.indent = 2;
    return writeJson(json, options);
}

IoResult SaveLoadManager::SaveJson(const Json& json, const std::string& name) {
    if (!FileSystem::isSafeRelativeName(name)) {
        Log::error("Save refused: '" + name + "' is not a plain record name");
        return IoResult::failure("unsafe record name " + name);
    }
    std::string path = PathOf(name);
    Log::info("Save:" + path);
    if (!FileSystem::exists(path)) {
        if (IoResult made = FileSystem::createDirectories(jsonFolder); !made) {
            Log::error("Save failed: " + made.message);
            return made;
        }
    }
    IoResult written = FileSystem::writeFileAtomic(path, ToSaveText(json));
    if (!written) Log::error("Save failed: " + written.message);
    return written;
}

std::string SaveLoadManager::KeepAside(const std::string& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".unreadable-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        return ec ? std::string() : aside;
    }
    return {};
}

void SaveLoadManager::LoadJsonImpl(const std::string& name,
                                   const std::function<bool(const Json&, std::string&)>& parse) {
    if (!FileSystem::isSafeRelativeName(name)) {
        Log::error("Load refused: '" + name + "' is not a plain record name");
        return;
    }
    std::string path = PathOf(name);
    Log::info("Load:" + path);
    for (const std::string& candidate : {path, FileSystem::backupPath(path)}) {
        if (!FileSystem::exists(candidate)) continue;
        std::string readError;
        std::string problem;
        if (auto text = FileSystem::readAll(candidate, &readError)) {
            Diagnostics diag;
            if (auto json = readJsonTolerant(*text, diag, candidate)) {
                if (parse(*json, problem)) {
                    if (candidate != path) Log::warning("Load: using the backup " + candidate);
                    return;
                }
            } else {
                problem = diag.toString();
            }
        } else {
            problem = readError;
        }
        // Kept aside, so the next save cannot overwrite what may still be recovered by hand.
        std::string aside = KeepAside(candidate);
        Log::error("Load: " + candidate + " cannot be read (" + problem + "); " +
                   (aside.empty() ? std::string("it could not be moved aside") : "kept as " + aside));
    }
}

} // namespace hs::game
