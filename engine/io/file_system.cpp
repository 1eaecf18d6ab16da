// Per-user data directory and atomic file writes on POSIX systems (Linux desktop and Android).
#include "engine/io/file_system.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace hs {
namespace fs = std::filesystem;

namespace {

struct IoState {
    std::string dataDirOverride;
    FileSystem::FaultHook faultHook;
    unsigned tempCounter = 0;
};
IoState& state() {
    static IoState s; // process-wide like the log; tests reset it through the setters
    return s;
}

bool injectedFault(FileSystem::WriteStage stage) {
    auto& hook = state().faultHook;
    return hook && hook(stage);
}

std::string systemReason(int err) {
    return std::strerror(err);
}

std::string uniqueSuffix() {
    return ".tmp" + std::to_string(static_cast<long>(::getpid())) + "_" +
           std::to_string(state().tempCounter++);
}

// Writes all of `text`, retrying short writes and interrupts. Returns 0 or the errno.
int writeAllTo(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Creates a file that did not exist, under a fresh name next to `base`. Returns the descriptor or -1.
int createTemp(const std::string& base, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = base + uniqueSuffix();
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Syncs the folder so that a rename inside it survives a power cut. Some file systems refuse; that is
// not worth failing a save for, the data itself is already on disk.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts a second name on what `path` holds now, next to `backup`, to be renamed into place once
// the new file is in. A hard link costs nothing; file systems without links (memory cards) get a synced
// copy. Returns 0 or the errno.
int prepareBackup(const std::string& path, const std::string& backup, std::string& staged) {
    // The name is unique to this process; a leftover from a crashed run with the same id is stale.
    staged = backup + uniqueSuffix();
    ::unlink(staged.c_str());
    if (::link(path.c_str(), staged.c_str()) == 0) return 0;
    auto old = FileSystem::readAll(path);
    if (!old) return EIO;
    int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int err = writeAllTo(fd, *old);
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) ::unlink(staged.c_str());
    return err;
}

} // namespace

const char* FileSystem::stageName(WriteStage stage) {
    switch (stage) {
    case WriteStage::Open:
        return "creating the temporary file";
    case WriteStage::Write:
        return "writing";
    case WriteStage::Sync:
        return "flushing to disk";
    case WriteStage::Close:
        return "closing";
    case WriteStage::Backup:
        return "keeping the backup";
    case WriteStage::Rename:
        return "replacing the old file";
    }
    return "?";
}

void FileSystem::setFaultHook(FaultHook hook) {
    state().faultHook = std::move(hook);
}

void FileSystem::setDataDirOverride(std::string path) {
    state().dataDirOverride = std::move(path);
}

std::string FileSystem::prefPath(const std::string& org, const std::string& app) {
#if defined(__unix__) && !defined(__ANDROID__)
    // The base-directory rules say a relative value is to be ignored; an empty one is the common case
    // (an exported but blank variable).
    std::optional<std::string> hiddenXdg;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/') {
        hiddenXdg = xdg;
        ::unsetenv("XDG_DATA_HOME");
    }
#endif
    char* raw = SDL_GetPrefPath(org.c_str(), app.c_str());
#if defined(__unix__) && !defined(__ANDROID__)
    if (hiddenXdg) ::setenv("XDG_DATA_HOME", hiddenXdg->c_str(), 1);
#endif
    if (!raw) {
        Log::error(std::string("no per-user data folder: ") + SDL_GetError());
        return {};
    }
    std::string path = raw;
    SDL_free(raw);
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string FileSystem::dataDir() {
    const std::string& override = state().dataDirOverride;
    if (override.empty()) return prefPath(kOrganization, kApplication);
    std::string dir = override;
    if (dir.back() != '/') dir += '/';
    if (auto made = createDirectories(dir); !made) Log::error(made.message);
    return dir;
}

std::string FileSystem::saveDir() {
    std::string dir = dataDir();
    return dir.empty() ? dir : dir + "SAVE/";
}

bool FileSystem::isSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

IoResult FileSystem::savePath(std::string_view name, std::string& path, std::string_view extension) {
    if (!isSafeRelativeName(name))
        return IoResult::failure("refused record name \"" + std::string(name) +
                                 "\": it must be a plain relative name without \"..\"");
    std::string dir = saveDir();
    if (dir.empty())
        return IoResult::failure("no per-user data folder to save \"" + std::string(name) + "\" in");
    path = dir;
    path += name;
    path += extension;
    return IoResult::success();
}

bool FileSystem::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> FileSystem::readAll(const std::string& path, std::string* error, size_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    auto notRegular = [&](mode_t mode) -> std::optional<std::string> {
        if (S_ISDIR(mode)) return fail("is a folder, not a file");
        if (S_ISFIFO(mode)) return fail("is a pipe, not a file; it was not read");
        if (S_ISCHR(mode) || S_ISBLK(mode)) return fail("is a device, not a file; it was not read");
        return fail("is not a regular file; it was not read");
    };
    auto tooLong = [&](size_t size) {
        return fail("is " + std::to_string(size) + " bytes long; files of ours hold at most " +
                    std::to_string(maxBytes));
    };
    // The type is checked before opening (opening a FIFO waits for a writer) and again on what was opened,
    // in case the name was replaced in between.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return fail(errno == ENOENT ? "no such file" : "cannot read: " + systemReason(errno));
    if (!S_ISREG(info.st_mode)) return notRegular(info.st_mode);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("cannot open: " + systemReason(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0) return fail("cannot read: " + systemReason(errno));
    if (!S_ISREG(info.st_mode)) return notRegular(info.st_mode);
    if (static_cast<uint64_t>(info.st_size) > maxBytes) return tooLong(static_cast<size_t>(info.st_size));
    std::string text;
    text.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            // The file may have grown since fstat; read on, within the limit.
            if (text.size() > maxBytes) return tooLong(text.size());
            text.resize(std::min(maxBytes + 1, std::max<size_t>(text.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("read failed: " + systemReason(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    if (done > maxBytes) return tooLong(done);
    text.resize(done);
    return text;
}

IoResult FileSystem::keepCopy(const std::string& path, const std::string& copy) {
    if (::link(path.c_str(), copy.c_str()) == 0) return IoResult::success();
    if (errno == EEXIST) return IoResult::failure(copy + ": already exists");
    std::string error;
    auto text = readAll(path, &error);
    if (!text) return IoResult::failure(error);
    int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return IoResult::failure(copy + ": cannot create: " + systemReason(errno));
    int err = writeAllTo(fd, *text);
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) {
        ::unlink(copy.c_str());
        return IoResult::failure(copy + ": cannot write: " + systemReason(err));
    }
    return IoResult::success();
}

bool FileSystem::processGone(long pid) {
    if (pid <= 0) return false;
    if (pid == static_cast<long>(::getpid())) return false;
    // EPERM means it exists under another user.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

namespace {

// The process id in "<base>.tmp<pid>_<n>" when `name` has that form and <base> is a record or its
// backup; 0 otherwise.
long temporaryOwner(const std::string& name) {
    size_t at = name.rfind(".tmp");
    if (at == std::string::npos) return 0;
    std::string_view base(name.data(), at);
    auto endsWith = [&](std::string_view tail) {
        return base.size() > tail.size() && base.substr(base.size() - tail.size()) == tail;
    };
    if (!endsWith(".sav") && !endsWith(".bak")) return 0;
    size_t i = at + 4;
    long pid = 0;
    size_t digits = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && digits < 10; ++i, ++digits)
        pid = pid * 10 + (name[i] - '0');
    if (digits == 0 || i >= name.size() || name[i] != '_') return 0;
    size_t counter = ++i;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    }
    return (i == name.size() && i > counter) ? pid : 0;
}

} // namespace

int FileSystem::removeStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        long pid = temporaryOwner(name);
        // Our own id counts too: saves run to their end on the main thread, so a file of ours found here
        // is from an earlier process that had the same id.
        if (pid == 0 || (pid != static_cast<long>(::getpid()) && !processGone(pid))) continue;
        if (!it->is_symlink(ec) && it->is_regular_file(ec) && ::unlink(it->path().c_str()) == 0) {
            Log::info("removed the leftover of an interrupted save: " + it->path().string());
            ++removed;
        }
    }
    return removed;
}

IoResult FileSystem::createDirectories(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return IoResult::success();
    fs::create_directories(path, ec);
    if (ec) return IoResult::failure("cannot make folder " + path + ": " + ec.message());
    if (!fs::is_directory(path, ec))
        return IoResult::failure("cannot make folder " + path + ": a file has that name");
    return IoResult::success();
}

IoResult FileSystem::writeFileAtomic(const std::string& path, std::string_view text) {
    if (path.empty()) return IoResult::failure("cannot write a file with an empty path");
    std::error_code ec;
    fs::path target(path);
    std::string folder = target.parent_path().string();
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec))
        return IoResult::failure(path + ": folder " + folder + " does not exist");
    if (fs::is_directory(target, ec)) return IoResult::failure(path + ": is a folder, not a file");

    std::string temp;
    int fd = -1;
    auto fail = [&](WriteStage stage, int err) {
        if (fd >= 0) ::close(fd);
        if (!temp.empty()) ::unlink(temp.c_str());
        return IoResult::failure(path + ": failed while " + stageName(stage) + ": " + systemReason(err) +
                                 "; the previous file is unchanged");
    };

    if (injectedFault(WriteStage::Open)) return fail(WriteStage::Open, EACCES);
    fd = createTemp(path, temp);
    if (fd < 0) {
        int err = errno;
        temp.clear(); // nothing was made
        return fail(WriteStage::Open, err);
    }

    if (injectedFault(WriteStage::Write)) {
        (void)writeAllTo(fd, text.substr(0, text.size() / 2));
        return fail(WriteStage::Write, ENOSPC);
    }
    if (int err = writeAllTo(fd, text)) return fail(WriteStage::Write, err);

    if (injectedFault(WriteStage::Sync)) return fail(WriteStage::Sync, EIO);
    if (::fsync(fd) != 0) return fail(WriteStage::Sync, errno);

    int closeResult = ::close(fd);
    fd = -1;
    if (injectedFault(WriteStage::Close)) return fail(WriteStage::Close, EIO);
    if (closeResult != 0) return fail(WriteStage::Close, errno);

    // The old file gets its backup name only after the new one is in place, so that a failed rename
    // leaves both the file and its previous backup as they were.
    std::string staged;
    auto dropStaged = [&] {
        if (!staged.empty()) ::unlink(staged.c_str());
    };
    if (exists(path)) {
        if (injectedFault(WriteStage::Backup)) return fail(WriteStage::Backup, EIO);
        if (int err = prepareBackup(path, backupPath(path), staged)) {
            staged.clear();
            return fail(WriteStage::Backup, err);
        }
    }

    if (injectedFault(WriteStage::Rename)) {
        dropStaged();
        return fail(WriteStage::Rename, EIO);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        dropStaged();
        return fail(WriteStage::Rename, err);
    }
    temp.clear();
    if (!staged.empty() && ::rename(staged.c_str(), backupPath(path).c_str()) != 0) {
        // The new file is saved; only the backup is stale. Worth a line in the log, not a failed save.
        Log::warning(path + ": saved, but the backup could not be updated: " + systemReason(errno));
        dropStaged();
    }
    syncFolder(folder);
    return IoResult::success();
}

} // namespace hs
