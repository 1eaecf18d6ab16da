// Player files on disk: the per-user data directory, plain reads, and crash-safe whole-file writes.
//
// Every save goes through writeFileAtomic: the text is written to a temporary file in the same folder,
// flushed to the disk, and renamed over the old file, so a crash or a full disk at any moment leaves
// either the old file or the new one, never a torn mix. The file it replaces is kept as "<name>.bak".
//
// The data directory override and the fault hook are process-wide (like the log): the headless tool sets
// the directory from its command line, tests set both and clear them again. Saves run on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/io_result.h"

namespace hs {

class FileSystem {
  public:
    static constexpr const char* kOrganization = "Heliostat";
    static constexpr const char* kApplication = "Heliostat";

    // The per-user data directory, always ending with '/', made when missing. It is the override when
    // one is set, else the platform's folder for our organization and application. Empty (with an error
    // in the log) when the platform gives none.
    static std::string dataDir();
    // Replaces dataDir() for tests and the headless tool. An empty path goes back to the platform folder.
    static void setDataDirOverride(std::string path);
    // SDL's per-user folder for org/app, with an empty or relative XDG_DATA_HOME counted as unset (SDL would
    // otherwise build a path from it, or read before the start of an empty one). Empty on failure.
    static std::string prefPath(const std::string& org, const std::string& app);

    // "<dataDir>/SAVE/", where every record file lives.
    static std::string saveDir();
    // "<dataDir>/SAVE/<name><extension>" in `path`. Names come from our own code, yet a name that is
    // empty, absolute or has a ".." component is refused so that no record can be written outside SAVE/.
    static IoResult savePath(std::string_view name, std::string& path, std::string_view extension = ".sav");
    static bool isSafeRelativeName(std::string_view name);

    static bool exists(const std::string& path);
    // Far above any file of ours (a save with every level of every chapter cleared is a few kilobytes).
    static constexpr size_t kMaxReadBytes = size_t{64} << 20;
    // The whole file as bytes; nullopt when it cannot be read, with the reason in `error` when given.
    // Only regular files are read (links are followed): a FIFO would block, a device may never end.
    // A file longer than `maxBytes` is refused, not cut.
    static std::optional<std::string> readAll(const std::string& path, std::string* error = nullptr,
                                              size_t maxBytes = kMaxReadBytes);
    // Makes the folder and its missing parents; success when it already exists.
    static IoResult createDirectories(const std::string& path);
    // Replaces the file at `path` with `text` atomically and keeps the replaced file as backupPath(path).
    // The folder must exist. On failure the old file is untouched, no temporary file is left behind, and
    // the message names the path, the step and the system's reason.
    static IoResult writeFileAtomic(const std::string& path, std::string_view text);
    static std::string backupPath(const std::string& path) { return path + ".bak"; }
    // A second name for the file as it is now (a hard link, else a copy); never replaces `copy`.
    static IoResult keepCopy(const std::string& path, const std::string& copy);

    // Removes the temporary files that writes killed half way left in `folder` ("<file>.tmp<pid>_<n>",
    // where <file> ends in ".sav" or ".bak"), but only those of processes that are gone: another running
    // copy of the game may be saving right now (our own id counts as gone: saves finish before they
    // return). Logs each removal; returns how many were removed.
    static int removeStaleTemporaries(const std::string& folder);
    // True when no process of that id runs any more.
    static bool processGone(long pid);

    // The steps of writeFileAtomic, in order.
    enum class WriteStage { Open, Write, Sync, Close, Backup, Rename };
    static const char* stageName(WriteStage stage);
    // Tests make a step fail by returning true for it. A failing Write stores half the text first, as a
    // full disk would. An empty hook turns fault injection off.
    using FaultHook = std::function<bool(WriteStage)>;
    static void setFaultHook(FaultHook hook);
};

// Sets a fault hook for the lifetime of a test scope.
class ScopedWriteFault {
  public:
    explicit ScopedWriteFault(FileSystem::FaultHook hook) { FileSystem::setFaultHook(std::move(hook)); }
    // Fails exactly the given stage.
    explicit ScopedWriteFault(FileSystem::WriteStage stage)
        : ScopedWriteFault([stage](FileSystem::WriteStage s) { return s == stage; }) {}
    ~ScopedWriteFault() { FileSystem::setFaultHook({}); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

} // namespace hs
