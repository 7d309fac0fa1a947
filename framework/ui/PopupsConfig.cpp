/*
 * Holds popup records, reads them from content and hands them to the popup manager. Awake
 * registers whatever m_Popups holds by then, through the manager that FindManager picks. Problem
 * is the one test of whether a record can be shown, used both by Read while loading and by
 * PopupManager when registering, so the two agree. BindFrameworkAnswers works through Find, so the
 * list must be filled before it is called.
 */
#include "framework/ui/PopupsConfig.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/IdentifierHash.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/PopupKinds.h"
#include "framework/ui/PopupManagerDescriptor.h"
#include "framework/analytics/PermissionRequest.h"
#include "engine/platform/Application.h"

#include <algorithm>
#include <map>

namespace TarvelFramework {

PopupManager* PopupsConfig::FindManager(const engine::Component& from) {
    BaseGameManager* manager = BaseGameManager::Instance();
    // The game's own UI manager is asked first; the scene search serves when there is no game
    // manager or it has no popup manager yet.
    if (manager && manager->m_BaseUiManager && manager->m_BaseUiManager->PopupManager())
        return manager->m_BaseUiManager->PopupManager().Get();
    return from.scene().FindObjectOfType<PopupManager>(true);
}

void PopupsConfig::Awake() { Register(); }

void PopupsConfig::Register() {
    if (PopupManager* popups = FindManager(*this)) popups->Register(*this);
}

void PopupsConfig::HidePopup() {
    if (PopupManager* popups = FindManager(*this)) popups->HidePopup();
}

void PopupsConfig::AddItem(std::shared_ptr<PopupInfo> obj) {
    // Compares pointers, not identifiers: two separate records with the same id both enter the
    // list, and the manager later keeps the first.
    if (!obj || std::find(m_Popups.begin(), m_Popups.end(), obj) != m_Popups.end()) return;
    m_Popups.push_back(std::move(obj));
}

std::shared_ptr<PopupInfo> PopupsConfig::Find(const std::string& id) const {
    for (const auto& record : m_Popups)
        if (record && record->id == id) return record;
    return {};
}

void PopupsConfig::BindFrameworkAnswers() {
    if (auto leave = std::dynamic_pointer_cast<ConfirmationPopupInfo>(Find(PopupIds::LEAVE_GAME)))
        leave->OnConfirm.AddListener([] {
            if (BaseGameManager* manager = BaseGameManager::Instance()) manager->LeaveGame();
        });
    if (auto quit = std::dynamic_pointer_cast<ConfirmationPopupInfo>(Find(PopupIds::LEAVE_APP)))
        quit->OnConfirm.AddListener([] { engine::Application::Quit(); });
    if (auto consent = std::dynamic_pointer_cast<PermissionPopupInfo>(Find(PopupIds::PERMISSION))) {
        // Looked up now, not when the player answers, so the PermissionRequest must already be in
        // the scene; LeaveGame's manager is looked up on the click instead.
        engine::Ref<PermissionRequest> request = scene().FindObjectOfType<PermissionRequest>(true);
        consent->OnConfirm.AddListener([request] {
            if (request) request->PermissionAccepted();
        });
        consent->OnCancel.AddListener([request] {
            if (request) request->PermissionDenied();
        });
    }
}

// The text completes a sentence about the record, as in "it has no window template for
// AlertPopup". A null descriptor counts as having no templates.
std::string PopupsConfig::Problem(const PopupInfo& record, const PopupManagerDescriptor* descriptor) {
    if (typeid(record) == typeid(PopupInfo)) return "is a plain popup record, which no window shows";
    const PopupKind* kind = PopupKinds::Of(record);
    if (!kind) return "is of a kind no window shows";
    if (!descriptor || !descriptor->GetPopup(kind->window)) return "has no window template for " + kind->windowName;
    return {};
}

std::vector<std::shared_ptr<PopupInfo>> PopupsConfig::Read(engine::ContentReader& list,
                                                           const PopupManagerDescriptor* descriptor) {
    std::vector<std::shared_ptr<PopupInfo>> records;
    std::map<std::int32_t, std::string> byHash;
    const std::vector<std::string_view> kinds = PopupKinds::Names();
    list.Elements([&](engine::ContentReader& item) {
        // Enum's result is used as an index into All(), which works because Names() lists the
        // kinds in the same order.
        std::shared_ptr<PopupInfo> record = PopupKinds::All()[item.Enum("kind", kinds)].read(item);
        record->id = item.String("id");
        record->m_Title = item.OptionalString("m_Title", {});
        record->m_Text = item.OptionalString("m_Text", {});
        item.WarnUnknownKeys();
        // A record without a "kind" is read as the first kind, so checking its window would report
        // on a kind the content never named.
        if (descriptor && item.Has("kind")) {
            std::string problem = Problem(*record, descriptor);
            if (!problem.empty()) item.Problem(problem);
        }
        if (descriptor && !record->id.empty()) {
            // The first id with a hash is kept. A repeated id passes without a problem here; only
            // a different id with the same hash is reported.
            auto [held, added] = byHash.emplace(IdentifierHash(record->id), record->id);
            if (!added && held->second != record->id)
                item.ProblemAt("id", "\"" + record->id + "\" has the same identifier hash as \"" + held->second + "\"");
        }
        // A record with a problem is still returned; the problem is reported through the reader
        // only.
        records.push_back(std::move(record));
    });
    return records;
}

}  // namespace TarvelFramework
