/*
 * Stores the two sound switches in a JSON object and reads them back; both methods must use the
 * same keys.
 */
#include "framework/save/BaseAudioLoader.h"

namespace TarvelFramework {

using QuillonFramework::Core::Save::ReadField;

void BaseAudioLoader::WriteFields(nlohmann::json& fields) const {
    fields["m_SFXEnable"] = m_SFXEnable;
    fields["m_MusicEnable"] = m_MusicEnable;
}

void BaseAudioLoader::ReadFields(const nlohmann::json& fields) {
    ReadField(fields, "m_SFXEnable", m_SFXEnable);
    ReadField(fields, "m_MusicEnable", m_MusicEnable);
}

}  // namespace TarvelFramework
