#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace QuillonFramework::Core::Save {

/// Thrown while reading a save file whose content does not match the records it claims to hold. The message
/// names the key path and what is wrong ("m_Data.GeneralLoader.m_FirstTime: expected a boolean").
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A record that lives in the save file. On disk every record is written as
/// `{"type": TypeName(), "fields": {...}}`, its fields by name, so a record can gain fields later and
/// older files still read (a field missing from the file keeps its constructor default).
class SaveRecord {
public:
    virtual ~SaveRecord() = default;

    /// The type tag written to the file. Fixed for the life of every save: renaming a tag orphans the
    /// records already saved under it.
    virtual std::string TypeName() const = 0;
    virtual void WriteFields(nlohmann::json& fields) const = 0;
    /// Reads what the file holds over the constructor defaults. Throws SaveFormatError on a field of the
    /// wrong kind; unknown fields are ignored.
    virtual void ReadFields(const nlohmann::json& fields) = 0;
};

/// `{"type": ..., "fields": {...}}` for one record.
nlohmann::json WriteRecord(const SaveRecord& record);

/// Reads `json` into `record`, checking that its type tag is the record's own. `where` is the key path used
/// in error messages.
void ReadRecord(const nlohmann::json& json, SaveRecord& record, const std::string& where);

/// Checks the `{"type": string, "fields": object}` shape and returns the tag.
std::string RecordTypeOf(const nlohmann::json& json, const std::string& where);

/// Reads one named field over its default. Absent keeps the default; present with the wrong kind (or an
/// integer out of range) throws SaveFormatError.
template <class V>
void ReadField(const nlohmann::json& fields, const char* name, V& out) {
    auto it = fields.find(name);
    if (it == fields.end()) return;
    const nlohmann::json& v = *it;
    if constexpr (std::is_same_v<V, bool>) {
        if (!v.is_boolean()) throw SaveFormatError(std::string(name) + ": expected a boolean");
        out = v.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        if (!v.is_number_integer()) throw SaveFormatError(std::string(name) + ": expected an integer");
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
                throw SaveFormatError(std::string(name) + ": integer out of range");
            out = static_cast<V>(u);
        } else {
            auto s = v.get<std::int64_t>();
            if (s < static_cast<std::int64_t>(std::numeric_limits<V>::min()) ||
                s > static_cast<std::int64_t>(std::numeric_limits<V>::max()))
                throw SaveFormatError(std::string(name) + ": integer out of range");
            out = static_cast<V>(s);
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!v.is_number()) throw SaveFormatError(std::string(name) + ": expected a number");
        out = v.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!v.is_string()) throw SaveFormatError(std::string(name) + ": expected a string");
        out = v.get<std::string>();
    } else {
        static_assert(sizeof(V) == 0, "ReadField: use ReadRecordList for lists of records");
    }
}

/// Reads a list of records of one type; `Container` is any sequence of default-constructible SaveRecords
/// with push_back.
template <class Container>
void ReadRecordList(const nlohmann::json& fields, const char* name, Container& out) {
    auto it = fields.find(name);
    if (it == fields.end()) return;
    if (!it->is_array()) throw SaveFormatError(std::string(name) + ": expected a list");
    Container read;
    std::size_t index = 0;
    for (const auto& item : *it) {
        typename Container::value_type record;
        ReadRecord(item, record, std::string(name) + "[" + std::to_string(index++) + "]");
        read.push_back(std::move(record));
    }
    out = std::move(read);
}

template <class Container>
nlohmann::json WriteRecordList(const Container& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : records) list.push_back(WriteRecord(r));
    return list;
}

}  // namespace QuillonFramework::Core::Save
