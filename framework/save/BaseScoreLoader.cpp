/*
 * Keeps scores in a list searched by hash; an update finds or creates its entry, moves it to the
 * end and then changes it.
 */
#include "framework/save/BaseScoreLoader.h"

namespace TarvelFramework {

namespace Save = QuillonFramework::Core::Save;

// Searches from the front; a miss appends an entry, so even a plain lookup can grow the table that
// WriteFields saves.
BaseScore& BaseScoreLoader::GetElement(std::int32_t hash) {
    for (BaseScore& s : m_SavedScores)
        if (s.m_HashKey == hash) return s;
    return m_SavedScores.emplace_back(hash);
}

// Matches by address, not by hash, so an entry outside this list changes nothing.
void BaseScoreLoader::MoveToEnd(BaseScore& entry) {
    for (auto it = m_SavedScores.begin(); it != m_SavedScores.end(); ++it) {
        if (&*it == &entry) {
            // splice relinks the node, so references to the entry held by callers survive the move.
            m_SavedScores.splice(m_SavedScores.end(), m_SavedScores, it);
            return;
        }
    }
}

// The entry moves to the end even when its best score stays the same.
void BaseScoreLoader::UpdateHighestScoreValue(std::int32_t id, int highestScore) {
    BaseScore& entry = GetElement(id);
    MoveToEnd(entry);
    entry.UpdateHighestLevel(highestScore);
}

void BaseScoreLoader::UpdateScoreValue(std::int32_t id, int scoreValue) {
    BaseScore& entry = GetElement(id);
    MoveToEnd(entry);
    entry.m_Score = scoreValue;
}

void BaseScoreLoader::WriteFields(nlohmann::json& fields) const {
    fields["m_SavedScores"] = Save::WriteRecordList(m_SavedScores);
}

void BaseScoreLoader::ReadFields(const nlohmann::json& fields) {
    Save::ReadRecordList(fields, "m_SavedScores", m_SavedScores);
}

}  // namespace TarvelFramework
