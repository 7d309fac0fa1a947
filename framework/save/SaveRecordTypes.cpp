#include "framework/save/SaveRecordTypes.h"

#include "framework/save/BaseScoreLoader.h"
#include "framework/save/BaseAudioLoader.h"
#include "framework/save/GeneralLoader.h"
#include "framework/save/RateAppExecutedLoader.h"

#include <map>

namespace QuillonFramework::Core::Save {

namespace {

using Factory = std::function<std::unique_ptr<SaveRecord>()>;

// Seeded here rather than by registrars in each record's file: objects of a static library that nothing
// references are dropped by the linker, and their registrars with them.
std::map<std::string, Factory> FrameworkTypes() {
    std::map<std::string, Factory> t;
    t[TarvelFramework::GeneralLoader::TYPE] = [] {
        return std::make_unique<TarvelFramework::GeneralLoader>();
    };
    t[TarvelFramework::BaseScoreLoader::TYPE] = [] {
        return std::make_unique<TarvelFramework::BaseScoreLoader>();
    };
    t[TarvelFramework::BaseAudioLoader::TYPE] = [] {
        return std::make_unique<TarvelFramework::BaseAudioLoader>();
    };
    t[TarvelFramework::RateAppExecutedLoader::TYPE] = [] {
        return std::make_unique<TarvelFramework::RateAppExecutedLoader>();
    };
    return t;
}

std::map<std::string, Factory>& Table() {
    static std::map<std::string, Factory> table = FrameworkTypes();
    return table;
}

}  // namespace

std::unique_ptr<SaveRecord> SaveRecordTypes::Create(const std::string& tag) {
    auto it = Table().find(tag);
    return it == Table().end() ? nullptr : it->second();
}

void SaveRecordTypes::Reset() { Table() = FrameworkTypes(); }

void SaveRecordTypes::Add(const std::string& tag, Factory factory) { Table()[tag] = std::move(factory); }

}  // namespace QuillonFramework::Core::Save
