#pragma once

#include "engine/platform/AtomicFile.h"
#include "framework/save/SaveFileSystem.h"
#include "framework/save/SaveRecord.h"

#include <functional>
#include <string>
#include <type_traits>

namespace QuillonFramework::Core::Save {

/// The file work of the save: where the file is, writing a record to it and reading it back.
///
/// A write never leaves a broken file (see `engine::WriteFileAtomically`): a crash, a kill or a full disk at
/// any point leaves either the old save or the new one under the save's name. A file that fails to read is
/// kept aside (as "<name>.save.damaged", ".damaged.1" or ".damaged.2"; a fourth replaces the oldest) by the
/// write that replaces it, so whatever could be recovered from it is not overwritten, and at every instant
/// of that write a file with the save's name exists.
///
/// Reads refuse what is not a regular file (a FIFO, a folder, a device, a symbolic link) and never take more
/// than the size limit + 1 bytes.
class SaveLoad {
public:
    /// The file name in use becomes `filename` + ".save".
    static void SetSaveFilename(const std::string& filename);
    /// The directory prefix of the file, ending in "/". Unset, it is the data directory followed by "/".
    static void SetSavePath(const std::string& path);

    static const std::string& SaveFilename();
    static std::string SavePath();
    /// SavePath() + SaveFilename().
    static std::string FilePath();

    /// Writes `data` over the file at FilePath(), atomically, on the calling thread. Returns false when the
    /// write failed; the failure is logged, and the file on disk is whatever it was before unless the log
    /// says otherwise.
    template <class T>
    static bool Save(const T& data) {
        static_assert(std::is_base_of_v<SaveRecord, T>, "SaveLoad::Save takes a SaveRecord");
        return SaveRecordToFile(data);
    }

    using WriteDone = std::function<void(const engine::FileWriteResult&)>;
    /// Writes `bytes` (what Serialize made) over the file at FilePath() on the background writer
    /// (`engine::FileWriter::Main()`), coalescing with a write of the same file still waiting. `done` hears
    /// the result on the frame thread; nothing is logged here, the caller reports.
    static void SaveInBackground(std::string bytes, WriteDone done);

    /// Whether SavePath() + `saveFileName` + ".save" exists.
    static bool HasSaveFile(const std::string& saveFileName);

    /// The record stored at FilePath(), or a new default T when the file is missing. An unreadable or
    /// damaged file (also one that is not a regular file, one past 4 MiB or nested more than 128 levels
    /// deep, or with a version that is not a whole number from 1 to this build's), or one holding another
    /// type of record, logs
    /// "Ops... something went wrong. The save file will be overridden" (and the reason on a second line),
    /// yields a default T and is kept aside by the next write.
    template <class T>
    static T Load() {
        static_assert(std::is_base_of_v<SaveRecord, T>, "SaveLoad::Load returns a SaveRecord");
        T data;
        if (!LoadRecordFromFile(data)) return T{};
        return data;
    }

    /// Whether the file at FilePath() failed to read and has not been kept aside yet.
    static bool IsDamaged();
    /// Treats the file at FilePath() as damaged although it read: the next write keeps it aside first. For a
    /// file whose content turned out wrong after the load (a key holding a record of another type).
    static void MarkDamaged();

    /// Deletes the file at FilePath(). A missing file logs the warning "File <path> does not exist!".
    static void Delete();

    /// Installs the file system every operation goes through; nullptr restores the real one. Tests use this
    /// to make single steps of a write fail. The caller keeps ownership.
    static void SetFileSystem(SaveFileSystem* fileSystem);

    /// Logs what a write of `path` came to, once per kind of failure (a full disk that fails every save is one
    /// line, not one a save): the kept-aside copy, "Could not write <path>: <why>." followed by "The previous
    /// save is unchanged." only when that is so, or that a written save is not yet durable. A data
    /// directory that cannot be used has said so itself and is not repeated. True when the save was written.
    static bool ReportWrite(const std::string& path, const engine::FileWriteResult& result);
    /// Whether a write of this run has failed: the player's progress may not be kept.
    static bool WriteHasFailed();

    /// Whether the file at FilePath() holds exactly `bytes` already: this run read or wrote them, no write
    /// of it is still on its way, and it is not waiting to be kept aside. Such a write can be left out.
    static bool IsOnDisk(const std::string& bytes);

    /// Back to the start-up state: "game.save", the data directory, the real file system, no file waiting
    /// to be kept aside. Writes still queued are finished first.
    static void Reset();

    /// The bytes written for `record` (the file's whole content).
    static std::string Serialize(const SaveRecord& record);
    /// Reads bytes written by Serialize into `record`; throws SaveFormatError on anything else.
    static void Deserialize(const std::string& bytes, SaveRecord& record);

private:
    static bool SaveRecordToFile(const SaveRecord& record);
    static bool LoadRecordFromFile(SaveRecord& record);
};

}  // namespace QuillonFramework::Core::Save
