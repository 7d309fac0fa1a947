/*
 * Holds a current and a best score under a hash; the two change independently, so raising m_Score
 * leaves m_HighestScore as it was.
 */
#include "framework/save/BaseScore.h"

namespace TarvelFramework {

using QuillonFramework::Core::Save::ReadField;

BaseScore::BaseScore(std::int32_t hash) : m_HashKey(hash) {}

// With a best of 50, 40 changes nothing and 70 makes it 70.
void BaseScore::UpdateHighestLevel(int score) {
    if (score > m_HighestScore) m_HighestScore = score;
}

void BaseScore::WriteFields(nlohmann::json& fields) const {
    fields["m_HashKey"] = m_HashKey;
    fields["m_Score"] = m_Score;
    fields["m_HighestScore"] = m_HighestScore;
}

void BaseScore::ReadFields(const nlohmann::json& fields) {
    ReadField(fields, "m_HashKey", m_HashKey);
    ReadField(fields, "m_Score", m_Score);
    ReadField(fields, "m_HighestScore", m_HighestScore);
}

}  // namespace TarvelFramework
