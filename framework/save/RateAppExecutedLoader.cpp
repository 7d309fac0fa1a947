/*
 * Stores the rated flag in a JSON object and reads it back under the same key.
 */
#include "framework/save/RateAppExecutedLoader.h"

namespace TarvelFramework {

using QuillonFramework::Core::Save::ReadField;

void RateAppExecutedLoader::WriteFields(nlohmann::json& fields) const {
    fields["m_WasAppRated"] = m_WasAppRated;
}

void RateAppExecutedLoader::ReadFields(const nlohmann::json& fields) {
    ReadField(fields, "m_WasAppRated", m_WasAppRated);
}

}  // namespace TarvelFramework
