#pragma once

#include <string>
#include <string_view>

namespace QuillonFramework::Core::Save {

/// The file operations the save code uses, one virtual per step so that a test can make any single step
/// fail (a full disk half way through a write, a flush or rename refused) and check what is left on disk.
/// The default implementation is plain POSIX. Every operation returns false and fills `error` with a
/// readable reason on failure.
class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;

    /// The file system the save code uses unless a test installs another.
    static SaveFileSystem& Default();

    virtual bool Exists(const std::string& path);
    virtual bool ReadAll(const std::string& path, std::string& out, std::string& error);
    /// Creates or truncates `path` for writing; `fd` receives the descriptor.
    virtual bool OpenForWrite(const std::string& path, int& fd, std::string& error);
    /// Writes every byte of `bytes` (short writes are continued).
    virtual bool Write(int fd, std::string_view bytes, std::string& error);
    /// Forces the written bytes to the disk (fsync).
    virtual bool Flush(int fd, std::string& error);
    virtual bool Close(int fd, std::string& error);
    /// Atomically replaces `to` by `from` (same directory).
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error);
    virtual bool Remove(const std::string& path, std::string& error);
    /// Makes a rename in `directory` durable. Failure is harmless for correctness, so it is not reported.
    virtual void SyncDirectory(const std::string& directory);
};

}  // namespace QuillonFramework::Core::Save
