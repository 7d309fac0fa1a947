#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// What reading one file of the data directory found.
enum class ReadStatus {
    Ok,          ///< the bytes were read
    Missing,     ///< nothing of that name
    NotRegular,  ///< a directory, a FIFO, a device, a socket or a symbolic link: refused unopened or unread
    TooLarge,    ///< more than the limit; at most limit + 1 bytes were read
    Failed,      ///< the open or a read failed (the reason is given)
};

/// The file operations the game uses in its data directory, one virtual per step, so that a test can make
/// any single step fail (a full disk half way through a write, a refused rename) or stop the process at it,
/// and check what is left on disk. The default implementation is plain POSIX. Every operation returns false
/// and fills `error` with a readable reason on failure; none throws.
///
/// Nothing here follows a final symbolic link: reads refuse one, new files are created exclusively, and a
/// rename or link replaces or names the link itself, never what it points at.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// The file system used unless a test installs another.
    static FileSystem& Default();

    /// Whether anything (a file, a link, a folder) has this name.
    virtual bool Exists(const std::string& path);
    /// Reads the regular file at `path` into `out`, never more than `limit` + 1 bytes. A FIFO is opened
    /// without waiting for a writer, and refused with everything else that is not a regular file.
    virtual ReadStatus Read(const std::string& path, std::size_t limit, std::string& out, std::string& error);
    /// Creates `path`, which must not exist yet (never through a link), for writing; `fd` receives it.
    virtual bool OpenForWrite(const std::string& path, int& fd, std::string& error);
    /// Writes every byte of `bytes` (short writes are continued).
    virtual bool Write(int fd, std::string_view bytes, std::string& error);
    /// Forces the written bytes to the disk (fsync).
    virtual bool Flush(int fd, std::string& error);
    virtual bool Close(int fd, std::string& error);
    /// Gives the file at `from` the second name `to` (a hard link; `to` must not exist).
    virtual bool Link(const std::string& from, const std::string& to, std::string& error);
    /// Atomically replaces `to` by `from` (same directory).
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error);
    virtual bool Remove(const std::string& path, std::string& error);
    /// Makes the names changed in `directory` durable (fsync of the folder).
    virtual bool SyncDirectory(const std::string& directory, std::string& error);
    /// The modification time of what has this name, in nanoseconds since the epoch; -1 when nothing does.
    virtual long long ModifiedTime(const std::string& path);

    /// The folder part of `path` ("." when it has none).
    static std::string DirectoryOf(const std::string& path);
};

}  // namespace engine
