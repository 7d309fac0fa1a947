#pragma once

#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"

namespace engine {

/// What one write of a file in the data directory came to.
struct FileWriteResult {
    /// The new bytes are in place under the file's name.
    bool written = false;
    /// Written, and the folder was flushed too; false means a power cut may still take the write back.
    bool durable = false;
    /// Not written: the file on disk is exactly what it was before the write began.
    bool previousUnchanged = true;
    /// Why the write failed, or why it is not durable.
    std::string error;
    /// The step that failed ("create", "write", "flush", "close", "keep aside", "rename", "flush the folder"),
    /// so that a caller can tell one kind of failure from another; empty when none did.
    std::string failedStep;
    /// The name the replaced file was kept under, when it was kept aside.
    std::string keptAside;
};

/// The kind of a failure, for reporting each kind once: the step and the system's reason, without the file
/// names ("rename: Read-only file system"; a temporary name differs at every write).
std::string FailureKind(const FileWriteResult& result);

/// How many copies of a damaged file are kept beside it at most ("<name>.damaged", ".damaged.1",
/// ".damaged.2"); a further one replaces the oldest.
inline constexpr int MAX_DAMAGED_COPIES = 3;

/// Writes `bytes` over `path` so that a crash, a kill or a full disk at any step leaves the old file or the
/// new one under that name, never a broken one and never none: the bytes go to a temporary file of this
/// write's own beside it (created exclusively, so never through a planted link), are flushed to the disk,
/// and the temporary is renamed over the file; then the folder is flushed. With `keepAside`, the file being
/// replaced (a damaged one) is first given a second name as a ".damaged" copy (a hard link, so it needs no
/// space and the file keeps its own name until the rename), and at most MAX_DAMAGED_COPIES are kept.
/// Runs on whatever thread calls it; it touches nothing but the file system.
FileWriteResult WriteFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes,
                                    bool keepAside = false);

/// Whether `name` is a temporary file a write of `WriteFileAtomically` left behind when it was killed
/// ("<file>.tmp-<pid>-<n>").
bool IsLeftoverTemporary(std::string_view name);

}  // namespace engine
