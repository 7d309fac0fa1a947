/*
 * Turns POSIX file calls into single steps that report failure as false plus a readable reason.
 * The only thing the writing steps share is the descriptor: OpenForWrite hands it out, Write and
 * Flush use it, and the caller must Close it even after one of them fails. For a replacement to
 * survive a power cut, the new bytes are flushed before Rename, and SyncDirectory comes after it.
 */
#include "framework/save/SaveFileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/BrowserPage.h"

namespace QuillonFramework::Core::Save {

namespace {

// Reads errno, so it must run before any other system call can overwrite it.
std::string Reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

SaveFileSystem& SaveFileSystem::Default() {
    static SaveFileSystem fs;
    return fs;
}

bool SaveFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool SaveFileSystem::ReadAll(const std::string& path, std::string& out, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return false;
    }
    // Cleared only once the open succeeds: a failed open leaves the caller's string alone, while a
    // failed read leaves the part read so far.
    out.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Built before the close, which may change errno.
            error = Reason("cannot read", path);
            ::close(fd);
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

bool SaveFileSystem::OpenForWrite(const std::string& path, int& fd, std::string& error) {
    // An existing file is emptied right here, before any byte is written.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", path);
        return false;
    }
    return true;
}

bool SaveFileSystem::Write(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot write: ") + std::strerror(errno);
            return false;
        }
        // A write may take only part: if 4096 of 10000 bytes go out, the loop continues with the
        // remaining 5904.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SaveFileSystem::Flush(int fd, std::string& error) {
    // Write only hands bytes to the kernel; this waits for them to reach the device.
    if (::fsync(fd) != 0) {
        error = std::string("cannot flush to disk: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool SaveFileSystem::Close(int fd, std::string& error) {
    // A close that fails after a successful fsync has still released the descriptor; retrying on EINTR
    // could close a descriptor reused by someone else.
    if (::close(fd) != 0) {
        error = std::string("cannot close: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool SaveFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    // An existing target is replaced in one step, but both paths must be on the same file system.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = "cannot rename " + from + " to " + to + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool SaveFileSystem::Remove(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) != 0) {
        error = Reason("cannot delete", path);
        return false;
    }
    return true;
}

void SaveFileSystem::SyncDirectory(const std::string& directory) {
    // An empty name means the current directory.
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    // In a browser the folder is a copy of the page's store: the flush is copying it back.
    engine::BrowserPage::DataWritten();
}

}  // namespace QuillonFramework::Core::Save
