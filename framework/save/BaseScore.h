#pragma once

#include "framework/save/SaveRecord.h"

#include <cstdint>

namespace TarvelFramework {

/// One named score in the save: the name itself is never stored, only its identifier hash.
class BaseScore : public QuillonFramework::Core::Save::SaveRecord {
public:
    static constexpr const char* TYPE = "BaseScore";

    BaseScore() = default;
    explicit BaseScore(std::int32_t hash);

    /// Raises m_HighestScore to `score` when that is greater.
    void UpdateHighestLevel(int score);

    std::string TypeName() const override { return TYPE; }
    void WriteFields(nlohmann::json& fields) const override;
    void ReadFields(const nlohmann::json& fields) override;

    std::int32_t m_HashKey = 0;
    int m_Score = 0;
    int m_HighestScore = 0;
};

}  // namespace TarvelFramework
