/*
 * Wraps POSIX file calls so that each failure comes back as a status plus a readable reason built
 * from errno. Read does a whole job in one call: open, check, read up to a limit, close. Writing
 * is split into steps that share only the descriptor: OpenForWrite yields it, Write and Flush use
 * it, and Close ends it. The object holds no state, so the caller keeps the order and closes the
 * descriptor after a failed Write or Flush.
 */
#include "engine/platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Printable.h"

namespace engine {

namespace {

// Reads errno, so call it right after the failing call and before close, which may overwrite the
// value.
std::string Reason(const char* what, const std::string& path) {
    return std::string(what) + " " + Printable(path) + ": " + std::strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

}  // namespace

FileSystem& FileSystem::Default() {
    static FileSystem fs;
    return fs;
}

// Works on the text alone: "a/b" gives "a", "/b" gives "/", and "b" gives ".".
std::string FileSystem::DirectoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Because lstat looks at the name itself, a link whose target is gone still counts as existing.
bool FileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

ReadStatus FileSystem::Read(const std::string& path, std::size_t limit, std::string& out, std::string& error) {
    out.clear();
    // O_NOFOLLOW: a planted link to /dev/zero or to a file outside the folder is refused, not read.
    // O_NONBLOCK: opening a FIFO does not wait for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // The one failure that leaves `error` untouched, so an absent file can be told from a
        // broken one by status alone.
        if (errno == ENOENT) return ReadStatus::Missing;
        if (errno == ELOOP) {
            error = Printable(path) + " is a symbolic link; it is not followed";
            return ReadStatus::NotRegular;
        }
        error = Reason("cannot open", path);
        return ReadStatus::Failed;
    }
    struct stat st {};
    // Inspects the open descriptor, not the path, so the file checked is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = Reason("cannot inspect", path);
        ::close(fd);
        return ReadStatus::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Printable(path) + " is " + KindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return ReadStatus::NotRegular;
    }
    char buffer[16384];
    for (;;) {
        // Asks for one byte past the limit to tell a full file from an oversized one. With a limit
        // of 10, a 10-byte file leaves room for 1 more and the next read returns 0, giving Ok; an
        // 11-byte file reaches size 11 and gives TooLarge.
        const std::size_t room = limit + 1 - out.size();
        ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room : sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read", path);
            ::close(fd);
            out.clear();
            return ReadStatus::Failed;
        }
        out.append(buffer, static_cast<std::size_t>(n));
        if (out.size() > limit) {
            ::close(fd);
            error = Printable(path) + " is larger than " + std::to_string(limit) + " bytes";
            out.clear();
            return ReadStatus::TooLarge;
        }
    }
    ::close(fd);
    return ReadStatus::Ok;
}

// On failure `fd` is left at -1 and there is nothing to close.
bool FileSystem::OpenForWrite(const std::string& path, int& fd, std::string& error) {
    // O_EXCL with O_CREAT never follows a link: a name planted by someone else makes this fail instead.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = Reason("cannot create", path);
        return false;
    }
    return true;
}

// Drops what each call accepted and goes on with the rest: if 60 of 100 bytes are taken, the next
// call offers the last 40. Empty input succeeds without a call. After a failure, the file may hold
// a leading part of the bytes.
bool FileSystem::Write(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot write: ") + std::strerror(errno);
            return false;
        }
        // Without this check, a call that takes nothing would repeat forever.
        if (n == 0) {
            error = "cannot write: the disk took nothing";
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Covers the file's contents; a newly created or renamed name needs SyncDirectory as well.
bool FileSystem::Flush(int fd, std::string& error) {
    if (::fsync(fd) != 0) {
        error = std::string("cannot flush to disk: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool FileSystem::Close(int fd, std::string& error) {
    // A close that fails has still released the descriptor; retrying on EINTR could close a descriptor
    // reused by someone else.
    if (::close(fd) != 0) {
        error = std::string("cannot close: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool FileSystem::Link(const std::string& from, const std::string& to, std::string& error) {
    // linkat without AT_SYMLINK_FOLLOW names a link itself, never the file it points at.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) {
        error = "cannot link " + Printable(from) + " as " + Printable(to) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// When both names are already hard links to one file, POSIX rename reports success and leaves both
// in place.
bool FileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = "cannot rename " + Printable(from) + " to " + Printable(to) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Takes away one name; the contents stay while another hard link or an open descriptor refers to
// them. A missing name is an error here.
bool FileSystem::Remove(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) != 0) {
        error = Reason("cannot delete", path);
        return false;
    }
    return true;
}

bool FileSystem::SyncDirectory(const std::string& directory, std::string& error) {
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open the folder", directory);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    // The reason is taken before close so that errno still belongs to fsync.
    if (!ok) error = Reason("cannot flush the folder", directory);
    ::close(fd);
    return ok;
}

long long FileSystem::ModifiedTime(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return -1;
    // Widened before multiplying so the product is computed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace engine
