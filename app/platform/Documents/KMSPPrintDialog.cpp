/*
 * Prepares, checks and stores one screenplay's print options around the generic print dialog.
 * WillShowPanel makes the options the later steps share, PreparePanel puts them on the panel,
 * ConfirmChoice turns them into a page range, and DidShowPanel hands both to the preferences. The
 * order matters: PreparePanel dereferences the options, and DidShowPanel stores the page range
 * that ConfirmChoice left.
 */
#include "app/platform/Documents/KMSPPrintDialog.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "platform/UI/KMCommonDialogFactory.h"
#include "platform/UI/KMScreenplayPrintAccessory.h"
#include "script/Characters/KVCharacter.h"
#include "script/Document/KVSPDocument.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Print/KVPrintRevisionNames.h"
#include "script/Print/KVSceneRanges.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// The SmartType character names in upper case, each once, in their order.
std::vector<std::string> CharacterNames(KVSPTextParts& text) {
    std::vector<std::string> names;
    for (const KVCharacter& character : text.GetTextData().GetSmartTypeCharacters()) {
        // Names are converted before they are compared, so "Anna" and "ANNA" give the single entry
        // "ANNA".
        std::string name = KVCastMemberList::ToUpperName(character.GetName());
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

// The options over the script's characters and revision sets; none without a script.
std::unique_ptr<KVScreenplayPrintOptions> MakeOptions(KVSPText* text) {
    // Without a text the lists are empty but the object is still made, so WillShowPanel can use it
    // unchecked.
    if (!text)
        return std::make_unique<KVScreenplayPrintOptions>(std::vector<std::string>(),
                                                          std::vector<std::string>(), std::string());
    KVSPTextParts& parts = KVSPTextParts::Of(*text);
    const KVRevisionMgr& revisions = parts.GetTextData().GetRevisionMgr();
    // One index serves both calls below, so the initial name is chosen from the same starting set
    // as the offered names.
    const int lastFull = KVRevisionUtils::GetLastFullRevisionIndex(revisions);
    return std::make_unique<KVScreenplayPrintOptions>(CharacterNames(parts),
                                                      PrintableRevisionNames(revisions, lastFull),
                                                      InitialRevisionName(revisions, lastFull));
}

void TellNoSceneMatched(const std::string& sceneRange) {
    KVDialogUtils::Alert(
        "No scene matches the scene range.",
        "The scene range \"" + sceneRange + "\" names no scene of the script, so nothing was printed.",
        KVDialogUtils::kAlertKindWarning);
}

}  // namespace

KMSPPrintDialog::KMSPPrintDialog(KVSPDocument& document, QWidget* parent)
    : KMGenericPrintDialog(parent), mDocument(document) {}

KMSPPrintDialog::~KMSPPrintDialog() = default;

void KMSPPrintDialog::Install() {
    KMCommonDialogFactory::SetPrintDialogMaker([](KVDocument& document, QWidget* parent) {
        std::unique_ptr<KVPrintDialog> dialog;
        // For any other kind of document the maker answers null.
        if (auto* script = dynamic_cast<KVSPDocument*>(&document))
            dialog = std::make_unique<KMSPPrintDialog>(*script, parent);
        return dialog;
    });
}

std::string KMSPPrintDialog::JobNameOf(const std::string& fileName) {
    // Only the last dot counts: "Pilot.v2.txt" gives "Pilot.v2".
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void KMSPPrintDialog::WillShowPanel(KVPrintSpec& spec) {
    // The cast gives null when the spec has another implementation; the job name is then left
    // alone.
    auto* platformSpec = dynamic_cast<KMPrintSpec*>(spec.GetImp());
    if (platformSpec && mDocument.GetPlatformDocument())
        platformSpec->GetPrintInfo()->SetJobName(QString::fromStdString(JobNameOf(mDocument.GetFileName())));
    // Made anew at each showing, so nothing set in an earlier run carries over except through what
    // LoadFromPrefs reads.
    mOptions = MakeOptions(mDocument.GetText());
    mOptions->LoadFromPrefs(KVPrintPrefs::GetInstance(), spec);
}

void KMSPPrintDialog::PreparePanel(QPrintDialog& panel) {
    (new KMScreenplayPrintAccessory(*mOptions))->AddTo(panel);
}

bool KMSPPrintDialog::ConfirmChoice(KVPrintSpec&) {
    if (!mOptions) return false;
    KVSPText* text = mDocument.GetText();
    const auto toPageList = [text](const std::string& scenes) {
        return text ? SceneRangesToPageList(scenes, *text) : std::string();
    };
    // No value means the scene range is refused; an empty string is still a value and passes as
    // the page range.
    const std::optional<std::string> pageRange = mOptions->ResolvePageRange(toPageList);
    if (!pageRange) {
        TellNoSceneMatched(mOptions->GetSceneRange());
        return false;
    }
    mPageRange = *pageRange;
    return true;
}

bool KMSPPrintDialog::DidShowPanel(KVPrintSpec& spec, bool accepted) {
    // A cancelled panel returns before Store, so the options stored earlier stay.
    if (!accepted || !mOptions) return false;
    mOptions->Store(KVPrintPrefs::GetInstance(), spec, mPageRange);
    return true;
}
