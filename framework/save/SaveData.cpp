/*
 * Converts the table of save records to JSON and back, giving each record its concrete type by the
 * type name stored with it. Empty entries survive as null.
 */
#include "framework/save/SaveData.h"

namespace QuillonFramework::Core::Save {

void SaveData::WriteFields(nlohmann::json& fields) const {
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [key, record] : m_Data) table[key] = record ? WriteRecord(*record) : nlohmann::json(nullptr);
    fields["m_Data"] = std::move(table);
}

void SaveData::ReadFields(const nlohmann::json& fields) {
    auto it = fields.find("m_Data");
    if (it == fields.end()) return;
    if (!it->is_object()) throw SaveFormatError("m_Data: expected a table of records");
    // Filled apart from `m_Data`, so a record that throws halfway leaves the current table
    // untouched.
    std::map<std::string, std::shared_ptr<SaveRecord>> read;
    for (const auto& [key, value] : it->items()) {
        const std::string where = "m_Data." + key;
        if (value.is_null()) {
            read[key] = nullptr;
            continue;
        }
        std::string type = RecordTypeOf(value, where);
        std::shared_ptr<SaveRecord> record = SaveRecordTypes::Create(type);
        if (record) {
            ReadRecord(value, *record, where);
        } else {
            // A type that cannot be created is kept with its name and fields instead of being
            // dropped from the table.
            record = std::make_shared<RawRecord>(type, value.at("fields"));
        }
        read[key] = std::move(record);
    }
    m_Data = std::move(read);
}

}  // namespace QuillonFramework::Core::Save
