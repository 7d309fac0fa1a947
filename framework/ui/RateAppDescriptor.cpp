/*
 * Builds and opens the store page for rating and keeps the flag that stops further prompts. The
 * flag sits in a shared record bound on first use, from the save manager when there is one, so
 * WasAppRated and RateApp bind before they dereference it.
 */
#include "framework/ui/RateAppDescriptor.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/OpenUrl.h"
#include "framework/core/BaseGameManager.h"
#include "framework/save/SaveManager.h"

#include <cctype>
#include <string_view>

namespace TarvelFramework {

namespace {

SaveManager* Saves() {
    BaseGameManager* manager = BaseGameManager::Instance();
    return manager ? manager->m_SaveManager.Get() : nullptr;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, as it would match at every position.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string PercentEncoded(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127. A slash, 0x2F, becomes
    // "%2F".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

/// Letters, digits, dots, hyphens and a port: anything else (a slash, '@', '?') would let the setting
/// point the address somewhere other than the host it names.
bool IsHostName(std::string_view host) {
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
    return true;
}

}  // namespace

void RateAppDescriptor::BindData() {
    if (SaveManager* saves = Saves()) {
        m_RateAppLoader = saves->BindGlobalData<RateAppExecutedLoader>(LOADER_KEY);
        return;
    }
    // Without a save manager a record already held is kept, so a flag set on it survives another
    // call.
    if (!m_RateAppLoader) m_RateAppLoader = std::make_shared<RateAppExecutedLoader>();
}

bool RateAppDescriptor::WasAppRated() {
    if (!m_RateAppLoader) BindData();
    return m_RateAppLoader->m_WasAppRated;
}

std::string RateAppDescriptor::StoreAddress(const std::string& applicationId) const {
    if (!IsHostName(m_StoreHost)) {
        engine::Log::Error("[RateAppDescriptor] m_StoreHost \"" + m_StoreHost + "\" is not a host name");
        return {};
    }
    std::string address = AndroidRatingURI;
    // The host goes in first; IsHostName admits no braces, so it cannot introduce a "{0}" for the
    // next step to fill.
    ReplaceAll(address, "{host}", m_StoreHost);
    ReplaceAll(address, "{0}", PercentEncoded(applicationId));
    return address;
}

void RateAppDescriptor::RateApp() {
    std::string address = StoreAddress(engine::Application::identifier());
    if (!engine::OpenUrl::Open(address))
        engine::Log::Error("[RateAppDescriptor] The store page could not be opened: " + address);
    if (!m_RateAppLoader) BindData();
    m_RateAppLoader->m_WasAppRated = true;
    if (SaveManager* saves = Saves()) saves->SaveGlobalData();
}

}  // namespace TarvelFramework
