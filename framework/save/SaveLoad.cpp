#include "framework/save/SaveLoad.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/DataDirectory.h"

#include <optional>
#include <set>

namespace QuillonFramework::Core::Save {

namespace {

constexpr const char* kFormat = "ringshot-save";
constexpr int kVersion = 1;
// A save holds a few small records; anything far past these is damage, never worth the stack or memory that
// copying it would take (an unknown record is copied whole, recursively, when it is kept for the next write).
constexpr engine::ContentLimits kLimits{4u * 1024u * 1024u, 128};

struct State {
    std::string m_SaveFilename = "game.save";
    std::optional<std::string> m_SavePath;
    SaveFileSystem* fileSystem = nullptr;
    /// Files that failed to read this run and must be kept aside before they are replaced.
    std::set<std::string> damaged;
};

State& Current() {
    static State state;
    return state;
}

SaveFileSystem& Fs() {
    State& s = Current();
    return s.fileSystem ? *s.fileSystem : SaveFileSystem::Default();
}

void LogError(const std::string& message) { engine::Log::Error(message); }
void LogWarning(const std::string& message) { engine::Log::Warning(message); }

std::string DirectoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string FreeDamagedName(const std::string& path) {
    std::string candidate = path + ".damaged";
    for (int n = 1; Fs().Exists(candidate); ++n) candidate = path + ".damaged." + std::to_string(n);
    return candidate;
}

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

bool SaveLoad::IsDamaged() { return Current().damaged.count(FilePath()) != 0; }

void SaveLoad::MarkDamaged() { Current().damaged.insert(FilePath()); }

void SaveLoad::SetFileSystem(SaveFileSystem* fileSystem) { Current().fileSystem = fileSystem; }

void SaveLoad::Reset() { Current() = State{}; }

std::string SaveLoad::Serialize(const SaveRecord& record) {
    nlohmann::json file;
    file["format"] = kFormat;
    file["version"] = kVersion;
    file["record"] = WriteRecord(record);
    return file.dump(2) + "\n";
}

void SaveLoad::Deserialize(const std::string& bytes, SaveRecord& record) {
    if (bytes.size() > kLimits.maxBytes)
        throw SaveFormatError("too large (" + std::to_string(bytes.size()) + " bytes, at most " +
                              std::to_string(kLimits.maxBytes) + ")");
    // Counted before parsing: nothing recursive may touch a hostile file.
    if (int depth = engine::JsonNestingDepth(bytes); depth > kLimits.maxDepth)
        throw SaveFormatError("nests too deeply (" + std::to_string(depth) + " levels, at most " +
                              std::to_string(kLimits.maxDepth) + ")");
    nlohmann::json file = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (file.is_discarded()) throw SaveFormatError("not valid JSON (the file is cut short or corrupted)");
    if (!file.is_object() || file.value("format", std::string()) != kFormat)
        throw SaveFormatError("not a save file of this game");
    auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer())
        throw SaveFormatError("version: expected an integer");
    // Negative numbers and numbers past 64 bits are not versions; read as signed they would pass as old ones.
    if (!version->is_number_unsigned() || version->get<std::uint64_t>() < 1)
        throw SaveFormatError("version: " + version->dump() + " is not a version of this save");
    if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kVersion))
        throw SaveFormatError("version " + version->dump() + " was written by a newer build");
    auto body = file.find("record");
    if (body == file.end()) throw SaveFormatError("record: missing");
    ReadRecord(*body, record, "record");
}

bool SaveLoad::LoadRecordFromFile(SaveRecord& record) {
    const std::string path = FilePath();
    if (!Fs().Exists(path)) return false;
    std::string bytes, error;
    if (Fs().ReadAll(path, bytes, error)) {
        try {
            Deserialize(bytes, record);
            return true;
        } catch (const SaveFormatError& e) {
            error = e.what();
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
        }
    }
    LogError("Ops... something went wrong. The save file will be overridden");
    LogWarning("[SaveLoad] " + path + ": " + error);
    Current().damaged.insert(path);
    return false;
}

bool SaveLoad::SaveRecordToFile(const SaveRecord& record) {
    return WriteAtomically(FilePath(), Serialize(record));
}

bool SaveLoad::WriteAtomically(const std::string& path, const std::string& bytes) {
    SaveFileSystem& fs = Fs();
    const std::string temp = path + ".tmp";
    std::string error;

    auto fail = [&](const std::string& reason) {
        std::string ignored;
        fs.Remove(temp, ignored);
        LogError("[SaveLoad] Could not write " + path + ": " + reason + ". The previous save is unchanged.");
        return false;
    };

    int fd = -1;
    if (!fs.OpenForWrite(temp, fd, error)) return fail(error);
    if (!fs.Write(fd, bytes, error) || !fs.Flush(fd, error)) {
        std::string ignored;
        fs.Close(fd, ignored);
        return fail(error);
    }
    if (!fs.Close(fd, error)) return fail(error);

    State& s = Current();
    if (s.damaged.count(path)) {
        if (fs.Exists(path)) {
            const std::string aside = FreeDamagedName(path);
            // Rename rather than copy: it needs no free space, so a full disk cannot make us overwrite the
            // damaged file before it is safe.
            if (!fs.Rename(path, aside, error)) return fail("the damaged save could not be kept aside: " + error);
            LogWarning("[SaveLoad] The damaged save was kept as " + aside);
        }
        s.damaged.erase(path);
    }

    if (!fs.Rename(temp, path, error)) return fail(error);
    fs.SyncDirectory(DirectoryOf(path));
    return true;
}

void SaveLoad::Delete() {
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
    Current().damaged.erase(path);
    engine::BrowserPage::DataWritten();
}

}  // namespace QuillonFramework::Core::Save
