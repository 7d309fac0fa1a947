// The save reader, fed any bytes as the content of GlobalData.save: it must refuse what it cannot read with
// an error, never crash, hang or run out of stack, and what it reads must write back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/save/BaseScoreLoader.h"
#include "framework/save/BaseAudioLoader.h"
#include "framework/save/GeneralLoader.h"
#include "framework/save/RateAppExecutedLoader.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveLoad.h"
#include "framework/save/SaveRecordTypes.h"

using namespace QuillonFramework::Core::Save;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SaveRecordTypes::Register<TarvelFramework::GeneralLoader>();
    SaveRecordTypes::Register<TarvelFramework::BaseScoreLoader>();
    SaveRecordTypes::Register<TarvelFramework::BaseAudioLoader>();
    SaveRecordTypes::Register<TarvelFramework::RateAppExecutedLoader>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SaveData table;
    try {
        SaveLoad::Deserialize(bytes, table);
    } catch (const std::exception&) {
        return 0;  // refused: the game starts from defaults and keeps the file aside
    }
    // Binding every record the game binds, as the save manager does, may find damage but must not crash.
    std::string error;
    table.GetData<TarvelFramework::GeneralLoader>("GeneralLoader", &error);
    table.GetData<TarvelFramework::BaseScoreLoader>("BaseScoreLoader", &error);
    table.GetData<TarvelFramework::BaseAudioLoader>("BaseAudioLoader", &error);
    table.GetData<TarvelFramework::RateAppExecutedLoader>("RateAppExecutedLoader", &error);
    const std::string written = SaveLoad::Serialize(table);
    SaveData again;
    SaveLoad::Deserialize(written, again);  // what this build wrote, it reads
    if (SaveLoad::Serialize(again) != written) __builtin_trap();
    return 0;
}
