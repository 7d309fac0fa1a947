#pragma once

#include "engine/core/Component.h"
#include "framework/ui/PopupInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ContentReader;
}

namespace TarvelFramework {

class PopupManager;
struct PopupManagerDescriptor;

/// A list of popup records contributed to the popup manager. It registers itself when created (fill
/// m_Popups before the creation pass closes); Register() adds records set later.
class PopupsConfig : public engine::Component {
public:
    std::vector<std::shared_ptr<PopupInfo>> m_Popups;

    void Awake() override;
    /// Registers m_Popups with the game's popup manager (records already held are skipped there).
    void Register();
    /// Hides the popup manager's current popup.
    void HidePopup();
    /// Authoring aid: appends `obj` unless this very record is already in the list.
    void AddItem(std::shared_ptr<PopupInfo> obj);
    /// The first record with this identifier; empty when there is none (the scene binds the answers of
    /// authored records through it).
    std::shared_ptr<PopupInfo> Find(const std::string& id) const;

    /// Binds the answers the framework itself gives to its records in this list: confirming "LEAVE_GAME"
    /// leaves the game, confirming "LEAVE_APP" quits, and the consent request's answers go to the scene's
    /// PermissionRequest. Records that are not in the list, or not of a kind with those answers, are skipped.
    void BindFrameworkAnswers();

    /// Why `record` cannot be shown with `descriptor` ("has no window template for AlertPopup"); empty when
    /// it can.
    static std::string Problem(const PopupInfo& record, const PopupManagerDescriptor* descriptor);

    /// Reads authored records from content, an array of objects such as
    ///   {"kind": "ConfirmationPopupInfo", "id": "LEAVE_GAME", "m_Title": "LEAVE_TITLE", "m_Text": "LEAVE_TEXT"}
    /// with "kind" the name of a popup kind (PopupKinds: PopupAlertInfo, ConfirmationPopupInfo, PopupAdInfo
    /// with "m_AdID", PopupScrollInfo with "m_Texts", PermissionPopupInfo, and any registered since) and
    /// the kind's own keys. Answers are code, bound by the scene.
    /// With a descriptor, content that could not run is refused as well: a record whose window has no
    /// template, and an identifier whose identifier hash equals another identifier's. Problems name the
    /// file and key path ("content/popups.json: m_Popups[2] has no window template for ScrollPopup").
    static std::vector<std::shared_ptr<PopupInfo>> Read(engine::ContentReader& list,
                                                        const PopupManagerDescriptor* descriptor = nullptr);

private:
    static PopupManager* FindManager(const engine::Component& from);
};

}  // namespace TarvelFramework
