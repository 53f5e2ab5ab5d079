/*
 * Asks for a character name, checks it against one scene and has KVCastListUtils add it there. The
 * base class runs the whole exchange in Execute and leaves the scene and the proposed name to two
 * virtual methods. The scene pane's command overrides both to work from the pane's selected scene,
 * and puts its own CanExecute in front of the shared Execute. The scene is fetched once, before
 * the question, so the proposal, the filter and the addition all use the same one.
 */
#include "script/Commands/KVInsertNonSpeakingCharacterCommand.h"

#include <optional>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Panes/KVScenePane.h"
#include "script/Script/KVScript.h"

namespace {

std::string Trimmed(const std::string& name) {
    KVString text(name);
    text.Trim(KVString(" \t\r\n"));
    return text.StdString();
}

}  // namespace

// Judges the trimmed name, the form that Execute adds: " ANNA " is checked as "ANNA", and a name
// of blanks alone as an empty one.
std::string KVInsertNonSpeakingCharacterCommand::CheckName(const std::string& name, const KVScene& scene) {
    return KVCastListUtils::CheckNonSpeakingName(Trimmed(name), scene);
}

bool KVInsertNonSpeakingCharacterCommand::Execute() {
    // Counted before anything is checked, so a run that ends early or is cancelled counts too.
    KVUsageAnalytics::TrackEvent("Non-Speaking Char", "", "");
    if (!mScript) return false;
    const KVScene scene = GetScene();
    KVStringQuestion question;
    question.title = kTitle;
    question.prompt = kPrompt;
    question.initialValue = GetDefaultName(scene);
    question.buttonTitle = "OK";
    // A refused name is explained, and the question stays open for another.
    question.filter = [scene](const std::string& entry) {
        const std::string problem = CheckName(entry, scene);
        if (problem.empty()) return true;
        KVDialogUtils::Alert(problem);
        return false;
    };
    const std::optional<std::string> answer = KVDialogUtils::AskForString(question);
    if (!answer || answer->empty()) return true;
    // An asker that hands back a refused entry anyway changes nothing.
    const std::string name = Trimmed(*answer);
    // The scene is tested as well because GetScene hands back a default KVScene when the script
    // has no paged text.
    if (!CheckName(name, scene).empty() || !scene.IsValid()) return true;
    KVCastListUtils(*mScript).AddNonSpeakingCharacter(name, scene);
    return true;
}

bool KVInsertNonSpeakingCharacterCommand::UpdateUI(KVCommandUIObject& item) {
    KVMultiPageText* text = mScript ? mScript->GetPagedText() : nullptr;
    // A selection reaching from one scene into the next collects two scenes and disables the item,
    // since the name could belong to either.
    item.SetEnabled(text && mScript->CollectScenes(KVRangeSpec(text->GetSelection())).size() == 1);
    return true;
}

std::string KVInsertNonSpeakingCharacterCommand::GetDefaultName(const KVScene& scene) {
    KVMultiPageText* text = mScript ? mScript->GetPagedText() : nullptr;
    std::string selected;
    if (text)
        selected = text->GetText(KVSelectionRangeSpec(), KVFolioText::CaseMapping::kAsStored,
                                 KVFolioText::EmbeddedMarks::kStrip)
                       .StdString();
    // Keeps the first line of a selection that spans paragraphs: "ANNA\rBEN" becomes "ANNA".
    // Without a break, find gives npos and substr keeps the whole text.
    selected = selected.substr(0, selected.find('\r'));
    selected = selected.substr(0, selected.find('\n'));
    // A bare caret, or a selection that begins with a break, leaves nothing to propose, so a new
    // name is made up for the scene.
    return selected.empty() ? KVCastListUtils::GetNewCharacterName(scene) : selected;
}

KVScene KVInsertNonSpeakingCharacterCommand::GetScene() {
    KVMultiPageText* text = mScript ? mScript->GetPagedText() : nullptr;
    if (!text) return KVScene();
    return mScript->GetScene(mScript->FindSceneIndex(text->GetSelection().start));
}

// ---- In a scene pane ------------------------------------------------------------------------

KVInsertScenePaneNonSpeakingCharacterCommand::KVInsertScenePaneNonSpeakingCharacterCommand(KVScenePane* pane)
    : KVInsertNonSpeakingCharacterCommand(pane ? pane->GetScript() : nullptr), mPane(pane) {}

bool KVInsertScenePaneNonSpeakingCharacterCommand::CanExecute() {
    // The order matters: the pane has to be known to exist before its secured state and its
    // selection are asked for.
    return mPane && GetScript() && !mPane->IsSecured() && mPane->GetSelectedSceneIndexes().size() == 1;
}

bool KVInsertScenePaneNonSpeakingCharacterCommand::Execute() {
    // The shared Execute counts the event itself, so only a refused run counts it here; either way
    // a call is counted once.
    if (!CanExecute()) {
        KVUsageAnalytics::TrackEvent("Non-Speaking Char", "", "");
        // Keeps the base class's answer: false only without a script, even though nothing was
        // asked or added.
        return GetScript() != nullptr;
    }
    return KVInsertNonSpeakingCharacterCommand::Execute();
}

bool KVInsertScenePaneNonSpeakingCharacterCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(CanExecute());
    return true;
}

std::string KVInsertScenePaneNonSpeakingCharacterCommand::GetDefaultName(const KVScene& scene) {
    return KVCastListUtils::GetNewCharacterName(scene);
}

KVScene KVInsertScenePaneNonSpeakingCharacterCommand::GetScene() {
    return mPane ? mPane->GetSelectedScene() : KVScene();
}
