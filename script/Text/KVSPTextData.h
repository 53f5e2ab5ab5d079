#pragma once
// KVSPTextData: the side data saved and loaded with a screenplay text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "Common/Core/KVSet.h"
#include "Common/Graphics/KVNamedColor.h"
#include "Common/Streams/KVStreamObject.h"
#include "FolioText/Text/KVAltManager.h"
#include "script/Aids/KVActor.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Panes/KVIndexCardPrefs.h"
#include "script/Revisions/KVRevisionMgr.h"

class KVHeaderMgr;
class KVParagraphSpeakers;
namespace KVRevisionUtils {
struct PageAnswer;
}  // namespace KVRevisionUtils
class KVSceneSpeakersMemo;
class KVTagNumbersMemo;
class KVElementParagraphsMemo;
class KVScriptNoteMgr;
class KVSPText;

// Everything a screenplay text keeps next to its characters and styles: SmartType lists, macros,
// revision sets, locked pages, script notes, alternates, speech and index-card settings, scene
// numbering, named colours and a few switches. Written as one record, in a fixed order, together
// with the paragraph runs of the text and three objects of the text's script (the element
// definitions, the MORE/CONTINUED settings and the deleted-text runs), which are read straight
// back into the script. Reading replaces member contents in place, never the member objects; a
// damaged record throws KVException "Corrupted file", leaving the items read so far changed and
// each item it failed in as it was. Main thread only.
class KVSPTextData : public KVStreamObject {
public:
    using Names = std::vector<KVNameObject>;
    static constexpr const char* kDefaultSceneIntroSeparator = ". ";
    static constexpr const char* kDefaultTimeOfDaySeparator = " - ";
    static constexpr const char* kDefaultCastListElementName = "Cast List";

    // The owner text (not owned) may be null; the scene number manager is made for it.
    explicit KVSPTextData(KVSPText* owner);
    KVSPTextData(const KVSPTextData&) = delete;
    KVSPTextData& operator=(const KVSPTextData&) = delete;
    ~KVSPTextData() override;

    // The side data the text holds (KVSPText::GetTextData), for code that needs nothing else of
    // the text.
    static KVSPTextData& Of(KVSPText& text);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // ---- Scene numbers ----
    // Takes the manager (may be null), deleting the previous one.
    void SetSceneNumberMgr(std::unique_ptr<KVSceneNumberMgr> manager);
    KVSceneNumberMgr* GetSceneNumberMgr() const { return mSceneNumberMgr.get(); }
    // Sets the scheme on the manager, making one for the owner text when there is none.
    void SetSceneNumberingScheme(int scheme);
    // 0 without a manager.
    int GetSceneNumberingScheme() const;

    // ---- Script notes ----
    // Installs a manager the side data will never delete (borrowed); the previous one is deleted
    // when it was owned. Installing the current manager again changes nothing.
    void SetScriptNoteMgr(KVScriptNoteMgr* manager);
    // Installs a manager the side data owns, deleting the previous one when it was owned.
    void AdoptScriptNoteMgr(std::unique_ptr<KVScriptNoteMgr> manager);
    KVScriptNoteMgr* GetScriptNoteMgr() const { return mScriptNoteMgr; }
    bool IsScriptNoteMgrBorrowed() const { return mNoteMgrBorrowed; }

    // ---- Member objects ----
    KVSet& GetStringSet() { return mStringSet; }
    std::vector<KVMacroObject>& GetMacros() { return mMacros; }
    std::vector<KVDualDialogueObject>& GetDualDialogues() { return mDualDialogues; }
    KVLockedPageMgr& GetLockedPageMgr() { return mLockedPages; }
    KVAltManager& GetAltManager() { return mAlternates; }
    // The voice actors. A new script's are the defaults (KVActor::MakeDefaultActors), made when
    // first asked for: a file opened gives its own, and listing the speech engine's voices for
    // defaults it replaces would load the engine at every open.
    std::vector<KVActor>& GetActors() {
        if (mDefaultActorsPending) MakeDefaultActors();
        return mActors;
    }
    void SetActors(std::vector<KVActor> actors);
    void SetDefaultActorsPending() { mDefaultActorsPending = true; }
    KVRevisionMgr& GetRevisionMgr() { return mRevisions; }
    KVVoicePrefs& GetVoicePrefs() { return mVoicePrefs; }
    KVIndexCardPrefs& GetIndexCardPrefs() { return mIndexCardPrefs; }
    std::vector<KVNamedColor>& GetNamedColors() { return mNamedColors; }

    // ---- Character highlights (not saved) ----
    std::vector<KVCharacterHighlight>& GetCharacterHighlights() { return mCharacterHighlights; }
    // The scenes' speakers as last gathered (made on first use; never written).
    KVSceneSpeakersMemo& GetSpeakersMemo();
    // The tag numbers the runs carry as last walked (made on first use; never written).
    KVTagNumbersMemo& GetTagNumbersMemo();
    // The owner text's insertion or deletion, while the engine is inside it: the kept readings
    // that follow edits follow it.
    void FollowEdit(int position, int delta);
    // The whole-text paragraph walk as last made (made on first use; never written).
    KVElementParagraphsMemo& GetElementParagraphsMemo();
    // The speakers of the paragraphs drawn (made on first use; never written).
    KVParagraphSpeakers& GetParagraphSpeakers();
    // The governing set of the page asked for last (KVRevisionUtils::GetPageRevisionIndex).
    KVRevisionUtils::PageAnswer& GetPageAnswer();
    // The record of the name, compared ignoring case; a name not there is appended, not
    // highlighted, in white.
    KVCharacterHighlight& FindCharacterHighlight(const std::string& name);
    // The record of the name, or a default one (not highlighted, white); nothing is added.
    KVCharacterHighlight LookUpCharacterHighlight(const std::string& name) const;

    // ---- SmartType lists ----
    std::vector<KVCharacter>& GetSmartTypeCharacters() { return mCharacters; }
    Names& GetSmartTypeExtensions() { return mExtensions; }
    Names& GetSmartTypeSceneIntros() { return mSceneIntros; }
    Names& GetSmartTypeLocations() { return mLocations; }
    Names& GetSmartTypeTimesOfDay() { return mTimesOfDay; }
    Names& GetSmartTypeTransitions() { return mTransitions; }
    const std::string& GetSceneIntroSeparator() const { return mSceneIntroSeparator; }
    void SetSceneIntroSeparator(const std::string& separator) { mSceneIntroSeparator = separator; }
    const std::string& GetTimeOfDaySeparator() const { return mTimeOfDaySeparator; }
    void SetTimeOfDaySeparator(const std::string& separator) { mTimeOfDaySeparator = separator; }

    // ---- Switches ----
    bool GetBreakDialogueAndActionAtSentences() const { return mBreakAtSentences; }
    void SetBreakDialogueAndActionAtSentences(bool on) { mBreakAtSentences = on; }
    bool GetCastListSwitch() const { return mCastListSwitch; }
    void SetCastListSwitch(bool on) { mCastListSwitch = on; }
    const std::string& GetCastListElementName() const { return mCastListElementName; }
    void SetCastListElementName(const std::string& name) { mCastListElementName = name; }
    // Stored and given back unchanged; nothing else uses them.
    bool GetFirstSwitch() const { return mFirstSwitch; }
    bool GetSecondSwitch() const { return mSecondSwitch; }
    bool GetThirdSwitch() const { return mThirdSwitch; }

    KVSPText* GetOwner() const { return mOwner; }

private:
    void MakeDefaultActors();
    void WriteTextItems(KVOStream& stream);
    void WriteSmartTypeLists(KVOStream& stream);
    void WriteSwitchesAndManagers(KVOStream& stream);
    void WriteSettings(KVOStream& stream);
    void ReadTextItems(KVIStream& stream);
    void ReadElements(KVIStream& stream);
    void ReadSmartTypeLists(KVIStream& stream);
    void ReadSwitchesAndManagers(KVIStream& stream);
    void ReadSettings(KVIStream& stream);
    void ReleaseOwnedNoteMgr();

    KVSet mStringSet;
    std::vector<KVMacroObject> mMacros;
    std::vector<KVDualDialogueObject> mDualDialogues;
    std::unique_ptr<KVSceneNumberMgr> mSceneNumberMgr;
    KVLockedPageMgr mLockedPages;
    KVScriptNoteMgr* mScriptNoteMgr = nullptr;
    KVAltManager mAlternates;
    std::vector<KVActor> mActors;
    bool mDefaultActorsPending = false;
    KVRevisionMgr mRevisions;
    KVVoicePrefs mVoicePrefs;
    std::vector<KVNamedColor> mNamedColors;
    std::vector<KVCharacterHighlight> mCharacterHighlights;
    std::vector<KVCharacter> mCharacters;
    Names mExtensions;
    Names mSceneIntros;
    Names mLocations;
    Names mTimesOfDay;
    Names mTransitions;
    std::string mSceneIntroSeparator = kDefaultSceneIntroSeparator;
    std::string mTimeOfDaySeparator = kDefaultTimeOfDaySeparator;
    bool mFirstSwitch = false;
    bool mBreakAtSentences = true;
    bool mSecondSwitch = false;
    KVIndexCardPrefs mIndexCardPrefs;
    bool mCastListSwitch = true;
    bool mThirdSwitch = true;
    std::string mCastListElementName = kDefaultCastListElementName;
    KVSPText* mOwner;
    bool mNoteMgrBorrowed = false;
    // The default header manager written where older readers expect one: made on the first
    // write and kept, for making one builds and lays out two texts and it never changes.
    std::unique_ptr<KVHeaderMgr> mHeaderPlaceHolder;
    std::unique_ptr<KVSceneSpeakersMemo> mSpeakersMemo;
    std::unique_ptr<KVTagNumbersMemo> mTagNumbersMemo;
    std::unique_ptr<KVElementParagraphsMemo> mElementParagraphsMemo;
    std::unique_ptr<KVParagraphSpeakers> mParagraphSpeakers;
    std::unique_ptr<KVRevisionUtils::PageAnswer> mPageAnswer;
};
