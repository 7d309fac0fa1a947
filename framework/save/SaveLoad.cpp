#include "framework/save/SaveLoad.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FileWriter.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>

namespace QuillonFramework::Core::Save {

namespace {

constexpr const char* kFormat = "ringshot-save";
constexpr int kVersion = 1;
// A save holds a few small records; anything far past these is damage, never worth the stack or memory that
// copying it would take (an unknown record is copied whole, recursively, when it is kept for the next write).
constexpr engine::ContentLimits kLimits{4u * 1024u * 1024u, 128};

/// What this run knows of one save file. Only the frame thread touches it, but for `damaged`, which the
/// background write that keeps the file aside clears.
struct FileState {
    std::shared_ptr<std::atomic<bool>> damaged = std::make_shared<std::atomic<bool>>(false);
    std::optional<std::string> onDisk;
    int pending = 0;
};

struct State {
    std::string m_SaveFilename = "game.save";
    std::optional<std::string> m_SavePath;
    SaveFileSystem* fileSystem = nullptr;
    std::map<std::string, FileState> files;
    /// The kind of the last failure reported; the same kind again is not repeated.
    std::string lastFailure;
    bool writeFailed = false;
};

State& Current() {
    static State state;
    return state;
}

SaveFileSystem& Fs() {
    State& s = Current();
    return s.fileSystem ? *s.fileSystem : SaveFileSystem::Default();
}

FileState& File(const std::string& path) { return Current().files[path]; }

/// The write itself, on whichever thread runs it: it touches only what it is handed. The keep-aside flag is
/// cleared once the damaged file has its second name and the new save is in place.
engine::FileWriteResult WriteKeepingAside(SaveFileSystem& fs, const std::string& path, const std::string& bytes,
                                          std::atomic<bool>& damaged) {
    const bool keepAside = damaged.load();
    engine::FileWriteResult result = engine::WriteFileAtomically(fs, path, bytes, keepAside);
    if (result.written && keepAside) damaged.store(false);
    return result;
}

void LogError(const std::string& message) { engine::Log::Error(message); }
void LogWarning(const std::string& message) { engine::Log::Warning(message); }

}  // namespace

void SaveLoad::SetSaveFilename(const std::string& filename) { Current().m_SaveFilename = filename + ".save"; }

void SaveLoad::SetSavePath(const std::string& path) { Current().m_SavePath = path; }

const std::string& SaveLoad::SaveFilename() { return Current().m_SaveFilename; }

std::string SaveLoad::SavePath() {
    const State& s = Current();
    return s.m_SavePath ? *s.m_SavePath : engine::DataDirectory::Path() + "/";
}

std::string SaveLoad::FilePath() { return SavePath() + SaveFilename(); }

bool SaveLoad::HasSaveFile(const std::string& saveFileName) {
    return Fs().Exists(SavePath() + saveFileName + ".save");
}

bool SaveLoad::IsDamaged() { return File(FilePath()).damaged->load(); }

void SaveLoad::MarkDamaged() { File(FilePath()).damaged->store(true); }

bool SaveLoad::IsOnDisk(const std::string& bytes) {
    const FileState& f = File(FilePath());
    return f.pending == 0 && !f.damaged->load() && f.onDisk && *f.onDisk == bytes;
}

void SaveLoad::SetFileSystem(SaveFileSystem* fileSystem) { Current().fileSystem = fileSystem; }

void SaveLoad::Reset() {
    // A write on its way still uses this state's file system and keep-aside flags.
    engine::FileWriter::Main().Drain();
    Current() = State{};
}

std::string SaveLoad::Serialize(const SaveRecord& record) {
    nlohmann::json file;
    file["format"] = kFormat;
    file["version"] = kVersion;
    file["record"] = WriteRecord(record);
    return file.dump(2) + "\n";
}

void SaveLoad::Deserialize(const std::string& bytes, SaveRecord& record) {
    // Exactly 4194304 bytes still pass; one more is refused before any scanning.
    if (bytes.size() > kLimits.maxBytes)
        throw SaveFormatError("too large (" + std::to_string(bytes.size()) + " bytes, at most " +
                              std::to_string(kLimits.maxBytes) + ")");
    // Counted before parsing: nothing recursive may touch a hostile file.
    if (int depth = engine::JsonNestingDepth(bytes); depth > kLimits.maxDepth)
        throw SaveFormatError("nests too deeply (" + std::to_string(depth) + " levels, at most " +
                              std::to_string(kLimits.maxDepth) + ")");
    // With exceptions off, a syntax error comes back as a discarded value, which the next line
    // checks.
    nlohmann::json file = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (file.is_discarded()) throw SaveFormatError("not valid JSON (the file is cut short or corrupted)");
    // The object test has to come first, because value() throws on anything but an object.
    if (!file.is_object() || file.value("format", std::string()) != kFormat)
        throw SaveFormatError("not a save file of this game");
    auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer())
        throw SaveFormatError("version: expected an integer");
    // Negative numbers and numbers past 64 bits are not versions; read as signed they would pass as old ones.
    if (!version->is_number_unsigned() || version->get<std::uint64_t>() < 1)
        throw SaveFormatError("version: " + version->dump() + " is not a version of this save");
    // The parser stores non-negative integers as unsigned, so 1 passes the checks above, while -1
    // and 1.0 do not. With kVersion at 1, a 2 is refused here.
    if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kVersion))
        throw SaveFormatError("version " + version->dump() + " was written by a newer build");
    auto body = file.find("record");
    if (body == file.end()) throw SaveFormatError("record: missing");
    // "record" starts the key path that nested errors extend. A throw from here can leave `record`
    // partly filled, which is why Load returns a fresh T after a failure.
    ReadRecord(*body, record, "record");
}

bool SaveLoad::LoadRecordFromFile(SaveRecord& record) {
    const std::string path = FilePath();
    if (!Fs().Exists(path)) return false;
    std::string bytes, error;
    const engine::ReadStatus status = Fs().Read(path, kLimits.maxBytes, bytes, error);
    if (status == engine::ReadStatus::Ok) {
        try {
            Deserialize(bytes, record);
            File(path).onDisk = std::move(bytes);
            return true;
        } catch (const SaveFormatError& e) {
            error = e.what();
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
        }
    } else if (status == engine::ReadStatus::Missing) {
        return false;  // gone between the two looks
    }
    LogError("Ops... something went wrong. The save file will be overridden");
    LogWarning("[SaveLoad] " + engine::Printable(path) + ": " + error);
    File(path).damaged->store(true);
    return false;
}

namespace {

constexpr const char* kUnusableDirectory = "data directory";

/// A write that is not tried: the data directory cannot be used, and has said so once.
engine::FileWriteResult NotTried() {
    engine::FileWriteResult result;
    result.failedStep = kUnusableDirectory;
    result.error = "the data directory cannot be used";
    return result;
}

bool InUnusableDataDirectory() {
    return !Current().m_SavePath && !engine::DataDirectory::Usable();
}

}  // namespace

bool SaveLoad::ReportWrite(const std::string& path, const engine::FileWriteResult& result) {
    State& s = Current();
    if (!result.keptAside.empty())
        LogWarning("[SaveLoad] The damaged save was kept as " + engine::Printable(result.keptAside));
    if (result.written && result.durable) {
        s.lastFailure.clear();
        return true;
    }
    const std::string kind = engine::FailureKind(result);
    const bool repeated = kind == s.lastFailure;
    s.lastFailure = kind;
    if (result.written) {
        if (!repeated)
            LogWarning("[SaveLoad] " + engine::Printable(path) + " was written, but " + result.error +
                       "; a power cut may still take this save back");
        return true;
    }
    s.writeFailed = true;
    if (!repeated && result.failedStep != kUnusableDirectory)
        LogError("[SaveLoad] Could not write " + engine::Printable(path) + ": " + result.error +
                 (result.previousUnchanged ? ". The previous save is unchanged." : "."));
    return false;
}

bool SaveLoad::WriteHasFailed() { return Current().writeFailed; }

bool SaveLoad::SaveRecordToFile(const SaveRecord& record) {
    const std::string path = FilePath();
    const std::string bytes = Serialize(record);
    engine::FileWriter::Main().Drain();  // never beside a background write of the same file
    const engine::FileWriteResult result =
        InUnusableDataDirectory() ? NotTried() : WriteKeepingAside(Fs(), path, bytes, *File(path).damaged);
    if (result.written) File(path).onDisk = bytes;
    return ReportWrite(path, result);
}

void SaveLoad::SaveInBackground(std::string bytes, WriteDone done) {
    const std::string path = FilePath();
    FileState& file = File(path);
    ++file.pending;
    // The job holds its own copies: the keep-aside flag is shared with the frame thread, nothing else is.
    SaveFileSystem* fs = &Fs();
    std::shared_ptr<std::atomic<bool>> damaged = file.damaged;
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    if (InUnusableDataDirectory()) {
        --file.pending;
        if (done) done(NotTried());
        return;
    }
    engine::FileWriter::Main().Submit(
        path,
        [fs, path, damaged, shared] { return WriteKeepingAside(*fs, path, *shared, *damaged); },
        [path, shared, done = std::move(done)](const engine::FileWriteResult& result) {
            FileState& f = File(path);
            --f.pending;
            // Coalesced requests all hear the one write, which carried the newest bytes: the last of them
            // to hear it sets what is on disk.
            if (result.written) f.onDisk = *shared;
            else if (!result.previousUnchanged) f.onDisk.reset();
            if (done) done(result);
        });
}

void SaveLoad::Delete() {
    engine::FileWriter::Main().Drain();
    const std::string path = FilePath();
    if (!Fs().Exists(path)) {
        LogWarning("File " + path + " does not exist!");
        return;
    }
    std::string error;
    if (!Fs().Remove(path, error)) {
        LogError("[SaveLoad] Could not delete " + path + ": " + error);
        return;
    }
    FileState& f = File(path);
    f.damaged->store(false);
    f.onDisk.reset();
    // Not a writer's job, so the page hears of it here.
    engine::BrowserPage::DataWritten();
}

}  // namespace QuillonFramework::Core::Save
