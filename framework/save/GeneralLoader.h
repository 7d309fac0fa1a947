#pragma once

#include "framework/save/SaveRecord.h"

namespace TarvelFramework {

/// The general record of the save (key "GeneralLoader"): consent and analytics.
/// The field defaults are those of a new game.
class GeneralLoader : public QuillonFramework::Core::Save::SaveRecord {
public:
    static constexpr const char* TYPE = "GeneralLoader";

    std::string TypeName() const override { return TYPE; }
    void WriteFields(nlohmann::json& fields) const override;
    void ReadFields(const nlohmann::json& fields) override;

    /// The consent prompt has not been answered yet.
    bool m_FirstTime = true;
    /// The player allowed analytics.
    bool m_AnalyticsEnable = false;
};

}  // namespace TarvelFramework
