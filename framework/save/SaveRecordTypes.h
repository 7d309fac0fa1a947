#pragma once

#include "framework/save/SaveRecord.h"

#include <functional>
#include <memory>
#include <string>

namespace QuillonFramework::Core::Save {

/// The record types a save file can be read into, by type tag. The framework's records are known from the
/// start; a game adds its own with Register<T>() (binding a record registers its type as well). A file entry
/// whose tag is not known is kept as written and saved back unchanged, so records of a newer build survive
/// a run of an older one.
class SaveRecordTypes {
public:
    template <class T>
    static void Register() {
        Add(T::TYPE, [] { return std::make_unique<T>(); });
    }

    /// A default record of the type `tag`, or nullptr when the tag is unknown.
    static std::unique_ptr<SaveRecord> Create(const std::string& tag);
    /// Back to the framework's own types (a game's registrations are dropped).
    static void Reset();

private:
    static void Add(const std::string& tag, std::function<std::unique_ptr<SaveRecord>()> factory);
};

}  // namespace QuillonFramework::Core::Save
