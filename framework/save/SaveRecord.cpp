/*
 * Wraps a record's fields together with its type tag, and on reading checks shape and tag before
 * the record sees any field.
 */
#include "framework/save/SaveRecord.h"

namespace QuillonFramework::Core::Save {

nlohmann::json WriteRecord(const SaveRecord& record) {
    // Starts as an object so that a record writing no fields yields {} instead of null, which
    // RecordTypeOf would reject.
    nlohmann::json fields = nlohmann::json::object();
    record.WriteFields(fields);
    return nlohmann::json{{"type", record.TypeName()}, {"fields", std::move(fields)}};
}

std::string RecordTypeOf(const nlohmann::json& json, const std::string& where) {
    if (!json.is_object()) throw SaveFormatError(where + ": expected a record object");
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) throw SaveFormatError(where + ": record has no type tag");
    auto fields = json.find("fields");
    if (fields == json.end() || !fields->is_object())
        throw SaveFormatError(where + ": record has no fields object");
    return type->get<std::string>();
}

void ReadRecord(const nlohmann::json& json, SaveRecord& record, const std::string& where) {
    std::string type = RecordTypeOf(json, where);
    if (type != record.TypeName())
        throw SaveFormatError(where + ": expected a " + record.TypeName() + " record, found " + type);
    try {
        record.ReadFields(json.at("fields"));
    } catch (const SaveFormatError& e) {
        // Each level prepends its own path: "m_FirstTime: expected a boolean" under "record"
        // becomes "record.m_FirstTime: expected a boolean".
        throw SaveFormatError(where + "." + e.what());
    }
}

}  // namespace QuillonFramework::Core::Save
