/*
 * Reads, deletes and replaces files so that a reader finds either the old content or the complete
 * new one. Calls that take a name pass through Resolve first, which turns a plain name into a path
 * in the data folder. A write fills a temporary file beside the target, and CommitTemp then moves
 * it into place; the temporary file is removed when a step after its creation fails.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace eng {

namespace {
// Atomic because the download worker asks for temporary names too, possibly while the game thread
// is saving.
std::atomic<unsigned> g_tempCounter{0};

bool SyncPath(const std::filesystem::path& p, int flags) {
    int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

bool Files::IsPlainName(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    // The length is given because the set ends in a NUL character, which a plain C string would
    // drop.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> Files::Resolve(const std::string& name) {
    if (!IsPlainName(name)) {
        Log::Error("Files: refused file name \"{}\": only plain names in the data folder are allowed", name);
        return std::nullopt;
    }
    return DataFolder::File(name);
}

std::filesystem::path Files::TempPathFor(const std::filesystem::path& target) {
    // For "save.json" in process 4711 the first name is ".save.json.tmp-4711-0". It stays in the
    // target's folder because rename can't cross file systems.
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(g_tempCounter++);
    return target.parent_path() / name;
}

bool Files::CommitTemp(const std::filesystem::path& temp, const std::filesystem::path& target) {
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    if (!SyncPath(temp, O_RDONLY) || ::rename(temp.c_str(), target.c_str()) != 0) {
        Log::Error("Files: cannot replace {}: {}", target.string(), std::strerror(errno));
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The result is ignored: the new file is already in place, and only the durability of the
    // rename is at stake. A target without a folder part syncs the working directory.
    SyncPath(target.parent_path().empty() ? "." : target.parent_path(), O_RDONLY | O_DIRECTORY);
    return true;
}

bool Files::WriteAtomicPath(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temp = TempPathFor(path);
    // O_EXCL makes the open fail if the name already exists, so another writer's file is never
    // overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        // write may accept only part of the data, so the loop advances by what was taken and
        // retries after a signal.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = left == 0 && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when the write
    // or sync failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        Log::Error("Files: cannot write {}: {}", path.string(), std::strerror(errno));
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    return CommitTemp(temp, path);
}

bool Files::WriteAtomic(const std::string& name, std::string_view content) {
    auto path = Resolve(name);
    return path && WriteAtomicPath(*path, content);
}

std::optional<std::string> Files::Read(const std::string& name) {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Files::Exists(const std::string& name) {
    auto path = Resolve(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

bool Files::Delete(const std::string& name) {
    auto path = Resolve(name);
    if (!path) return false;
    std::error_code ec;
    // Removing a file that doesn't exist sets no error, so deleting it twice returns true both
    // times.
    std::filesystem::remove(*path, ec);
    if (ec) Log::Error("Files: cannot delete {}: {}", path->string(), ec.message());
    return !ec;
}

}  // namespace eng
