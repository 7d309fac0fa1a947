/*
 * Stores the consent and analytics flags in a JSON object and reads them back; both methods must
 * use the same keys.
 */
#include "framework/save/GeneralLoader.h"

namespace TarvelFramework {

using QuillonFramework::Core::Save::ReadField;

void GeneralLoader::WriteFields(nlohmann::json& fields) const {
    fields["m_FirstTime"] = m_FirstTime;
    fields["m_AnalyticsEnable"] = m_AnalyticsEnable;
}

void GeneralLoader::ReadFields(const nlohmann::json& fields) {
    ReadField(fields, "m_FirstTime", m_FirstTime);
    ReadField(fields, "m_AnalyticsEnable", m_AnalyticsEnable);
}

}  // namespace TarvelFramework
