#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveRecordTypes.h"

#include <memory>
#include <string>

namespace TarvelFramework {

/// Holds every persistent value of the game: one table of keyed records, loaded from "GlobalData.save" in
/// the data directory on the first binding and written whole at the moments the game asks for it.
/// A component binds its record once by key and keeps the pointer; the table holds the very same object,
/// so every change to its fields is part of the next write.
class SaveManager : public engine::Component {
public:
    /// The base name of the global file.
    static constexpr const char* GLOBAL_FILE = "GlobalData";

    /// Loads the table first when none is loaded yet; then whether one is loaded.
    bool GlobalDataLoaded();
    /// Reads the table from the file (an empty one when the file is missing or damaged). A missing or
    /// damaged file is written at once, so the player always leaves with a good save (the damaged file is
    /// kept aside as "GlobalData.save.damaged").
    void LoadGlobalData();
    /// Writes the whole table, on the background writer, and logs "Save Global data" once it is on disk (a
    /// failure is logged instead, once per kind). A table that is already on disk as it stands is not
    /// written again. Loads first when nothing is loaded yet, so a write can never replace the player's file
    /// with an empty table.
    void SaveGlobalData();
    /// Whether a write of the save has failed in this run (or the data directory cannot be used), so the
    /// player's progress may not be kept; the game tells the player once.
    static bool ProgressCannotBeKept();
    /// Deletes the file; the table in memory stays as it is.
    void DeleteGlobalData();

    /// The live record of type T under `key`, created with its defaults (and stored) when the table has
    /// none. Binding a key twice returns the same object. The binding that loads the table writes a missing
    /// or damaged file at once, with this record in it. A key holding a record of another type (or one that
    /// does not read) is damage: it is logged once, the record starts from its defaults, and the file is
    /// written at once with the old one kept aside as "GlobalData.save.damaged".
    template <class T>
    std::shared_ptr<T> BindGlobalData(const std::string& key) {
        QuillonFramework::Core::Save::SaveRecordTypes::Register<T>();
        const bool mustWrite = !m_GlobalData && ReadTable();
        if (!m_GlobalData) {
            engine::Log::Error("[SaveLoad] Data has not been loaded.");
            return std::make_shared<T>();
        }
        std::string error;
        std::shared_ptr<T> record = m_GlobalData->GetData<T>(key, &error);
        m_GlobalData->AddData(key, record);
        if (!error.empty()) MarkDamaged(key, error);
        if (mustWrite || !error.empty()) WriteTable();
        return record;
    }

    /// The loaded table; nullptr until the first load.
    QuillonFramework::Core::Save::SaveData* GlobalData() const { return m_GlobalData.get(); }

private:
    /// LoadGlobalData; true when it wrote the table.
    bool LoadTable();
    /// Reads the table; true when the file was missing or damaged and must be written.
    bool ReadTable();
    void WriteTable();
    /// Logs the damage of one record and has the next write keep the file aside.
    void MarkDamaged(const std::string& key, const std::string& error);

    std::unique_ptr<QuillonFramework::Core::Save::SaveData> m_GlobalData;
};

}  // namespace TarvelFramework
