#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Files directly in the data folder. Names are plain file names: one with a path separator, "..",
/// or nothing in it is refused with an error line.
class Files {
public:
    /// Replaces the file's content all at once: temporary file, flush, fsync, rename.
    static bool WriteAtomic(const std::string& name, std::string_view content);
    static std::optional<std::string> Read(const std::string& name);
    static bool Exists(const std::string& name);
    /// True when the file is gone afterwards.
    static bool Delete(const std::string& name);

    /// Whether `name` is a plain file name (no separator, no "..", not empty, no NUL).
    static bool IsPlainName(std::string_view name);
    /// The file's path in the data folder, or empty (logged) for a refused name.
    static std::optional<std::filesystem::path> Resolve(const std::string& name);
    /// Atomic replacement of any path; used for downloads as well.
    static bool WriteAtomicPath(const std::filesystem::path& path, std::string_view content);
    /// Renames `temp` over `target` after syncing it, then syncs the folder so the rename survives a crash.
    static bool CommitTemp(const std::filesystem::path& temp, const std::filesystem::path& target);
    /// A fresh temporary name beside `target`.
    static std::filesystem::path TempPathFor(const std::filesystem::path& target);
};

}  // namespace eng
