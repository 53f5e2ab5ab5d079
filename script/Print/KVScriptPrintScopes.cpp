#include "script/Print/KVScriptPrintScopes.h"

#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"

StTextPrintFlags::StTextPrintFlags(KVSPText& text, bool toFile) : mText(text) {
    mText.SetPrinting(true);
    mText.SetPrintingToFile(toFile);
}

StTextPrintFlags::~StTextPrintFlags() {
    mText.SetPrintingToFile(false);
    mText.SetPrinting(false);
}

StTextTheme::StTextTheme(KVSPText& text, const std::string& theme)
    : mText(text), mPrevious(text.SwitchTheme(theme)) {}

StTextTheme::~StTextTheme() {
    mText.SwitchTheme(mPrevious);
}

namespace {

// The whole text laid out again when a switch changed what takes room on its pages (note and
// omitted-scene markers, alternates); otherwise its lines stand as they are and only what is not
// laid out yet is.
void LayOutAgain(KVSPText& text, bool switched) {
    if (switched) text.InvalidateRange(KVDocumentRangeSpec());
    text.LayoutUpTo(KVPositionSpec(text.GetTextLength()));
}

}  // namespace

StScriptPrintSwitches::StScriptPrintSwitches(KVSPText& text)
    : mText(text), mHasPreferences(KVPreferencesFactory::TryGetInstance() != nullptr) {
    KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
    mNotesHidden = notes.IsHidden();
    notes.SetHidden(true);
    mOmittedScenesHidden = notes.AreOmittedScenesHidden();
    notes.SetOmittedScenesHidden(true);
    if (mHasPreferences) {
        KVPreferences preferences;
        preferences.GetBool(KVPreferenceNames::kAltsShown, mAltsShown);
        // The store saves its file on every change: it is written only when the switch was on.
        if (mAltsShown) preferences.SetBool(KVPreferenceNames::kAltsShown, false);
    }
    mSwitched = !mNotesHidden || !mOmittedScenesHidden || (mHasPreferences && mAltsShown);
    LayOutAgain(mText, mSwitched);
    if (mSwitched) mText.Redraw();
}

StScriptPrintSwitches::~StScriptPrintSwitches() {
    KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
    notes.SetHidden(mNotesHidden);
    notes.SetOmittedScenesHidden(mOmittedScenesHidden);
    if (mHasPreferences && mAltsShown && KVPreferencesFactory::TryGetInstance())
        KVPreferences().SetBool(KVPreferenceNames::kAltsShown, mAltsShown);
    LayOutAgain(mText, mSwitched);
}
