#include "engine/platform/AtomicFile.h"

#include <atomic>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kTemporaryMark = ".tmp-";

std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::string DamagedName(const std::string& path, int index) {
    return index == 0 ? path + ".damaged" : path + ".damaged." + std::to_string(index);
}

/// A free ".damaged" name, or (all of them taken) the one of the oldest copy, removed to make room.
bool FreeDamagedName(FileSystem& fs, const std::string& path, std::string& name, std::string& error) {
    int oldest = 0;
    long long oldestTime = 0;
    for (int i = 0; i < MAX_DAMAGED_COPIES; ++i) {
        const std::string candidate = DamagedName(path, i);
        const long long time = fs.ModifiedTime(candidate);
        if (time < 0) {
            name = candidate;
            return true;
        }
        if (i == 0 || time < oldestTime) {
            oldest = i;
            oldestTime = time;
        }
    }
    name = DamagedName(path, oldest);
    return fs.Remove(name, error);
}

}  // namespace

std::string FailureKind(const FileWriteResult& result) {
    const auto colon = result.error.rfind(": ");
    return result.failedStep + ": " + (colon == std::string::npos ? result.error : result.error.substr(colon + 2));
}

bool IsLeftoverTemporary(std::string_view name) {
    const auto mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    std::string_view rest = name.substr(mark + 5);
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    return true;
}

FileWriteResult WriteFileAtomically(FileSystem& fs, const std::string& path, std::string_view bytes, bool keepAside) {
    FileWriteResult result;
    std::string temp;
    int fd = -1;
    // A name this process has never used; a stale file of a killed run under it is stepped over.
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = TemporaryName(path);
        if (fs.OpenForWrite(temp, fd, result.error)) break;
        if (attempt >= 8 || !fs.Exists(temp)) {
            result.failedStep = "create";
            return result;
        }
    }
    std::string ignored;
    const bool wrote = fs.Write(fd, bytes, result.error);
    if (!wrote || !fs.Flush(fd, result.error)) {
        result.failedStep = wrote ? "flush" : "write";
        fs.Close(fd, ignored);
        fs.Remove(temp, ignored);
        return result;
    }
    if (!fs.Close(fd, result.error)) {
        result.failedStep = "close";
        fs.Remove(temp, ignored);
        return result;
    }

    if (keepAside && fs.Exists(path)) {
        std::string aside;
        // A folder cannot be given a second name; moved aside whole, it keeps everything in it, and as it
        // was no save there is no good one to keep under the name meanwhile.
        const auto keep = [&] {
            if (fs.Link(path, aside, result.error)) return true;
            std::string linkError = result.error;
            if (fs.Rename(path, aside, result.error)) return true;
            result.error = linkError;
            return false;
        };
        if (!FreeDamagedName(fs, path, aside, result.error) || !keep()) {
            result.error = "the damaged file could not be kept aside: " + result.error;
            result.failedStep = "keep aside";
            fs.Remove(temp, ignored);
            return result;
        }
        result.keptAside = aside;
    }

    if (!fs.Rename(temp, path, result.error)) {
        result.failedStep = "rename";
        fs.Remove(temp, ignored);
        // The damaged file still has its own name; the next write keeps it aside again.
        if (!result.keptAside.empty()) fs.Remove(result.keptAside, ignored);
        result.keptAside.clear();
        return result;
    }
    result.written = true;
    result.previousUnchanged = false;
    result.error.clear();
    result.durable = fs.SyncDirectory(FileSystem::DirectoryOf(path), result.error);
    if (!result.durable) result.failedStep = "flush the folder";
    return result;
}

}  // namespace engine
