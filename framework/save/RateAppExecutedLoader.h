#pragma once

#include "framework/save/SaveRecord.h"

namespace TarvelFramework {

/// Whether the rate-app prompt was followed (key "RateAppExecutedLoader").
/// The field defaults are those of a new game.
class RateAppExecutedLoader : public QuillonFramework::Core::Save::SaveRecord {
public:
    static constexpr const char* TYPE = "RateAppExecutedLoader";

    std::string TypeName() const override { return TYPE; }
    void WriteFields(nlohmann::json& fields) const override;
    void ReadFields(const nlohmann::json& fields) override;

    /// The player followed the rate-app prompt.
    bool m_WasAppRated = false;
};

}  // namespace TarvelFramework
