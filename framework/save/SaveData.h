#pragma once

#include "framework/save/SaveRecord.h"
#include "framework/save/SaveRecordTypes.h"

#include <map>
#include <memory>
#include <string>

namespace QuillonFramework::Core::Save {

/// A record read from the file whose type this build does not know (or had not registered yet when the
/// file was read). It is written back exactly as it was read.
class RawRecord : public SaveRecord {
public:
    RawRecord(std::string type, nlohmann::json fields) : m_Type(std::move(type)), m_Fields(std::move(fields)) {}

    std::string TypeName() const override { return m_Type; }
    void WriteFields(nlohmann::json& fields) const override { fields = m_Fields; }
    void ReadFields(const nlohmann::json& fields) override { m_Fields = fields; }

    const nlohmann::json& Fields() const { return m_Fields; }

private:
    std::string m_Type;
    nlohmann::json m_Fields;
};

/// The table of keyed records that makes up the whole save file. Records are shared: whoever binds a key
/// holds the very object the table holds, so changes to its fields are part of the next write.
class SaveData : public SaveRecord {
public:
    static constexpr const char* TYPE = "SaveData";

    /// Stores `data` under `key`, replacing what was there (an empty pointer stores an empty entry).
    template <class T>
    void AddData(const std::string& key, std::shared_ptr<T> data) {
        m_Data[key] = std::move(data);
    }

    /// The record of type T stored under `key`. When the key is absent or holds an empty entry, a new
    /// default T that is not stored. A kept raw entry with T's tag is read into a T now and replaces the raw
    /// entry. When that read fails, or the key holds a record of another type, `error` (when given) receives
    /// the reason ("m_Data.<key>: ...") and a new default T is returned: the file is not what this build
    /// wrote, and the caller decides what to do with it (the save manager treats it as damage).
    template <class T>
    std::shared_ptr<T> GetData(const std::string& key, std::string* error = nullptr) {
        auto it = m_Data.find(key);
        if (it == m_Data.end() || !it->second) return std::make_shared<T>();
        if (auto typed = std::dynamic_pointer_cast<T>(it->second)) return typed;
        if (auto raw = std::dynamic_pointer_cast<RawRecord>(it->second); raw && raw->TypeName() == T::TYPE) {
            auto typed = std::make_shared<T>();
            try {
                typed->ReadFields(raw->Fields());
            } catch (const SaveFormatError& e) {
                if (error) *error = "m_Data." + key + "." + e.what();
                return std::make_shared<T>();
            }
            it->second = typed;
            return typed;
        }
        if (error)
            *error = "m_Data." + key + ": expected a " + std::string(T::TYPE) + " record, found " +
                     it->second->TypeName();
        return std::make_shared<T>();
    }

    bool HasKey(const std::string& key) const { return m_Data.count(key) != 0; }

    std::string TypeName() const override { return TYPE; }
    void WriteFields(nlohmann::json& fields) const override;
    void ReadFields(const nlohmann::json& fields) override;

    /// Ordered by key so that the file comes out the same for the same content.
    std::map<std::string, std::shared_ptr<SaveRecord>> m_Data;
};

}  // namespace QuillonFramework::Core::Save
