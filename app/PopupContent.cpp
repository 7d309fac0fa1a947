/*
 * Reads the popup records and cross-checks them, gathering problems in the loader's report instead
 * of stopping at the first. The records are read first, then compared with the identifiers the
 * game can ask for, and last their texts are looked up in the English table. The two later checks
 * work on whatever records the first step produced, so one pass can report faults of several
 * kinds. A second overload wraps this with its own loader and hands the problems to the caller.
 */
#include "app/PopupContent.h"

#include <set>

#include "engine/content/ContentLoader.h"
#include "engine/services/LocalizationManager.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/PopupKinds.h"
#include "framework/ui/PopupManagerDescriptor.h"
#include "framework/ui/PopupsConfig.h"
#include "game/play/PowerUpTable.h"

namespace app {

std::vector<std::shared_ptr<TarvelFramework::PopupInfo>> LoadPopupContent(engine::ContentLoader& loader) {
    using namespace TarvelFramework;
    engine::ContentReader root = loader.Root("popups.json");
    std::vector<std::shared_ptr<PopupInfo>> records;
    if (root.IsObject()) {
        root.Accept("m_Popups");
        if (!root.Has("m_Popups")) {
            root.ProblemAt("m_Popups", "is missing (expected an array)");
        } else {
            // The nested reader carries the file name, the key path and the same report, so what
            // it finds is filed beside the root's own problems.
            engine::ContentReader list(&root.json()["m_Popups"], root.file(), "m_Popups", &loader.report());
            const PopupManagerDescriptor descriptor = PopupManagerDescriptor::Default();
            records = PopupsConfig::Read(list, &descriptor);
        }
        root.WarnUnknownKeys();
    } else if (root.ok()) {
        // Reached only when the root is ok but of another type, such as an array; a root that is
        // not ok gets no second message here.
        root.Problem("is not an object");
    }

    // Every identifier a control of the game can ask for has its record, so no press shows nothing.
    std::set<std::string> ids;
    for (const auto& r : records) ids.insert(r->id);
    std::vector<std::string> required = {PopupIds::LEAVE_GAME, PopupIds::LEAVE_APP, PopupIds::GENERIC_ERROR,
                                         PopupIds::ADS_LOADING_ERROR, PopupIds::AD_SKIPPED, PopupIds::CREDITS,
                                         PopupIds::TERMS, PopupIds::LICENSE, PopupIds::RATE_APP, PopupIds::PERMISSION};
    // The table decides which offers are needed, so a power-up added there demands its record
    // without a change here.
    for (const PowerUpKind* kind : PowerUpTable()) required.push_back(kind->m_PopupID);
    // Skipped when the list itself is absent: that is one problem already, and otherwise each of
    // the ten fixed identifiers and each power-up would add another.
    if (root.IsObject() && root.Has("m_Popups"))
        for (const std::string& id : required)
            if (!ids.count(id)) root.ProblemAt("m_Popups", "has no record for \"" + id + "\"");

    // Texts are terms: one missing from English would show an empty window.
    engine::LocalizationManager::Table english;
    std::vector<std::string> ignored;  // the i18n check reports a broken English file itself
    // The text check before this one has parsed it; read on its own otherwise, so that its faults are not
    // reported here.
    const auto* parsedEnglish = loader.Parsed("i18n/en.json");
    const std::string shownEnglish = "content/i18n/en.json";
    // Either way the table lands in english; if neither read succeeds the term check is skipped,
    // since against an empty table each term in use would count as unknown.
    if (parsedEnglish ? engine::LocalizationManager::ReadParsedTable(*parsedEnglish, shownEnglish, english, ignored)
                      : engine::LocalizationManager::ReadTable(loader.root() / "i18n" / "en.json", shownEnglish, english,
                                                               ignored)) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            // An empty term passes, so a record may go without a title or text. A bad title in the
            // first record is reported under the path m_Popups[0].m_Title.
            auto unknown = [&](const std::string& term, const std::string& key) {
                if (!term.empty() && !english.count(term))
                    loader.report().problems.push_back("content/popups.json: m_Popups[" + std::to_string(i) + "]." +
                                                       key + " \"" + term + "\" is not a term of content/i18n/en.json");
            };
            unknown(records[i]->m_Title, "m_Title");
            unknown(records[i]->m_Text, "m_Text");
            // Kinds with further texts list them as pairs of key and term; a record with no known
            // kind, or a kind without such a function, has just its title and text checked.
            if (const PopupKind* kind = PopupKinds::Of(*records[i]); kind && kind->ownTerms)
                for (const auto& [key, term] : kind->ownTerms(*records[i])) unknown(term, key);
        }
    }
    return records;
}

std::vector<std::shared_ptr<TarvelFramework::PopupInfo>> LoadPopupContent(const std::filesystem::path& contentRoot,
                                                                          std::vector<std::string>& problems) {
    engine::ContentLoader loader(contentRoot);
    auto records = LoadPopupContent(loader);
    loader.LogWarnings();
    // Appended at the end, so problems the caller gathered earlier stay; copied here because the
    // loader and its report end with this function.
    problems.insert(problems.end(), loader.report().problems.begin(), loader.report().problems.end());
    return records;
}

}  // namespace app
