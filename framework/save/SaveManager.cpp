#include "framework/save/SaveManager.h"

#include "framework/save/SaveLoad.h"

namespace TarvelFramework {

using QuillonFramework::Core::Save::SaveData;
using QuillonFramework::Core::Save::SaveLoad;

bool SaveManager::GlobalDataLoaded() {
    if (!m_GlobalData) LoadGlobalData();
    return m_GlobalData != nullptr;
}

void SaveManager::LoadGlobalData() { LoadTable(); }

bool SaveManager::LoadTable() {
    if (!ReadTable()) return false;
    WriteTable();
    return true;
}

bool SaveManager::ReadTable() {
    SaveLoad::SetSaveFilename(GLOBAL_FILE);
    const bool existed = SaveLoad::HasSaveFile(GLOBAL_FILE);
    m_GlobalData = std::make_unique<SaveData>(SaveLoad::Load<SaveData>());
    // A damaged file is replaced at once, like a missing one: the write keeps the damaged file aside, and
    // the player has a good save again even if the run ends before any of the usual writes.
    return !existed || SaveLoad::IsDamaged();
}

void SaveManager::MarkDamaged(const std::string& key, const std::string& error) {
    SaveLoad::SetSaveFilename(GLOBAL_FILE);
    engine::Log::Error("[SaveLoad] " + SaveLoad::FilePath() + ": " + error + "; the saved " + key +
                       " starts from its defaults and the file is kept aside");
    SaveLoad::MarkDamaged();
}

void SaveManager::SaveGlobalData() {
    // Load first rather than write nothing over the player's file; a load that had to write has just
    // written this very table.
    if (!m_GlobalData && LoadTable()) return;
    WriteTable();
}

void SaveManager::WriteTable() {
    SaveLoad::SetSaveFilename(GLOBAL_FILE);
    std::string bytes = SaveLoad::Serialize(*m_GlobalData);
    // Nothing changed since the file was read or last written: it is saved as it stands.
    if (SaveLoad::IsOnDisk(bytes)) {
        engine::Log::Warning("Save Global data");
        return;
    }
    // The frame goes on; the result is heard at a later frame, or when the writer is drained (focus lost,
    // quit). The report needs nothing of this component, which may be gone by then.
    SaveLoad::SaveInBackground(std::move(bytes), [path = SaveLoad::FilePath()](const engine::FileWriteResult& result) {
        if (SaveLoad::ReportWrite(path, result)) engine::Log::Warning("Save Global data");
    });
}

bool SaveManager::ProgressCannotBeKept() { return SaveLoad::WriteHasFailed(); }

void SaveManager::DeleteGlobalData() {
    SaveLoad::SetSaveFilename(GLOBAL_FILE);
    SaveLoad::Delete();
}

}  // namespace TarvelFramework
