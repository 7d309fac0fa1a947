#pragma once

#include "framework/save/SaveRecord.h"

namespace TarvelFramework {

/// The saved sound switches (key "BaseAudioLoader").
/// The field defaults are those of a new game.
class BaseAudioLoader : public QuillonFramework::Core::Save::SaveRecord {
public:
    static constexpr const char* TYPE = "BaseAudioLoader";

    std::string TypeName() const override { return TYPE; }
    void WriteFields(nlohmann::json& fields) const override;
    void ReadFields(const nlohmann::json& fields) override;

    /// Sound effects are on.
    bool m_SFXEnable = true;
    /// Music is on.
    bool m_MusicEnable = true;
};

}  // namespace TarvelFramework
