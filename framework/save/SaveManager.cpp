#include "framework/save/SaveManager.h"

#include "framework/save/SaveLoad.h"

namespace TarvelFramework {

using QuillonFramework::Core::Save::SaveData;
using QuillonFramework::Core::Save::SaveLoad;

bool SaveManager::GlobalDataLoaded() {
    if (!m_GlobalData) LoadGlobalData();
    return m_GlobalData != nullptr;
}

void SaveManager::LoadGlobalData() {
    SaveLoad::SetSaveFilename(GLOBAL_FILE);
    const bool existed = SaveLoad::HasSaveFile(GLOBAL_FILE);
    m_GlobalData = std::make_unique<SaveData>(SaveLoad::Load<SaveData>());
    if (!existed) SaveGlobalData();
}

void SaveManager::SaveGlobalData() {
    if (!m_GlobalData) {
        const bool existed = SaveLoad::HasSaveFile(GLOBAL_FILE);
        LoadGlobalData();
        // Without a file the load has just written the very table we would write.
        if (!existed) return;
    }
    SaveLoad::SetSaveFilename(GLOBAL_FILE);
    SaveLoad::Save(*m_GlobalData);
    engine::Log::Warning("Save Global data");
}

void SaveManager::DeleteGlobalData() {
    SaveLoad::SetSaveFilename(GLOBAL_FILE);
    SaveLoad::Delete();
}

}  // namespace TarvelFramework
