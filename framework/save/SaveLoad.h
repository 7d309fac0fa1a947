#pragma once

#include "framework/save/SaveFileSystem.h"
#include "framework/save/SaveRecord.h"

#include <string>
#include <type_traits>

namespace QuillonFramework::Core::Save {

/// The file work of the save: where the file is, writing a record to it and reading it back.
///
/// A write never leaves a broken file: the bytes go to a temporary file beside the save, are flushed to the
/// disk, and only then is the temporary renamed over the save, so a crash or a full disk at any point
/// leaves either the old save or the new one. A file that fails to read is kept aside (as
/// "<name>.save.damaged", or ".damaged.1" and so on when that name is taken) by the write that replaces it,
/// so whatever could be recovered from it is never overwritten.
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

    /// Writes `data` over the file at FilePath(), atomically. Returns false when the write failed; the
    /// failure is logged and the file on disk is whatever it was before.
    template <class T>
    static bool Save(const T& data) {
        static_assert(std::is_base_of_v<SaveRecord, T>, "SaveLoad::Save takes a SaveRecord");
        return SaveRecordToFile(data);
    }

    /// Whether SavePath() + `saveFileName` + ".save" exists.
    static bool HasSaveFile(const std::string& saveFileName);

    /// The record stored at FilePath(), or a new default T when the file is missing. An unreadable or
    /// damaged file (also one past 4 MiB or nested more than 128 levels deep, or with a version that is not
    /// a whole number from 1 to this build's), or one holding another type of record, logs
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

    /// Back to the start-up state: "game.save", the data directory, the real file system, no file waiting
    /// to be kept aside.
    static void Reset();

    /// The bytes written for `record` (the file's whole content).
    static std::string Serialize(const SaveRecord& record);
    /// Reads bytes written by Serialize into `record`; throws SaveFormatError on anything else.
    static void Deserialize(const std::string& bytes, SaveRecord& record);

private:
    static bool SaveRecordToFile(const SaveRecord& record);
    static bool LoadRecordFromFile(SaveRecord& record);
    static bool WriteAtomically(const std::string& path, const std::string& bytes);
};

}  // namespace QuillonFramework::Core::Save
