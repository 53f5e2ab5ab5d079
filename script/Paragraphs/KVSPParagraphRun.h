#pragma once
// KVSPParagraphRun: the data a screenplay keeps for one paragraph beside its formats.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Streams/KVStructuredStream.h"
#include "Common/Strings/KVAttributedString.h"
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"
#include "script/Paragraphs/KVAltsListRequest.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVNamedCast.h"
#include "script/Paragraphs/KVSubordinateTo.h"

class KVGraphics;
class KVSPText;
class KVUserDataCollection;

// One screenplay paragraph's data: scene number, label, bookmark, scene title, summary and colour
// of a Scene Heading, the scene's cast list, the ids of the script notes and alternates hung on
// the paragraph, its link to a board item and its user data. Kept by value in the screenplay's
// paragraph data manager. Streams as the structured record "pCPY" (numbered fields, so readers
// skip what they do not know); data of format version 9 and older is read in its fixed order.
//
// Copies (construction and operator=) copy every field and share the user-data collection; the
// manager's vector moves the runs after one it inserts or removes. Assign copies the paragraph's
// data and leaves this run's cast-list-up-to-date flag and hovered control as they are.
class KVSPParagraphRun : public KVAbstractParagraphRun, public KVStructuredStream {
public:
    // Margin control kinds mapped to whether they are drawn.
    using ControlAreas = std::map<int, bool>;

    // An unresolved range, empty texts and lists, a fresh UUID, no colour.
    KVSPParagraphRun();
    KVSPParagraphRun(const KVGenericRange<int>& range, const std::string& sceneNumber,
                     const std::string& label, const std::string& bookmark, std::int32_t legacyValue,
                     const std::string& summaryText, const KVUUID& uuid, const KVAttributedString& summary);
    KVSPParagraphRun(const KVSPParagraphRun&) = default;
    KVSPParagraphRun& operator=(const KVSPParagraphRun&) = default;
    KVSPParagraphRun(KVSPParagraphRun&&) noexcept = default;
    KVSPParagraphRun& operator=(KVSPParagraphRun&&) noexcept = default;
    ~KVSPParagraphRun() override = default;

    // `other` must be a KVSPParagraphRun (std::bad_cast otherwise).
    void Assign(const KVAbstractParagraphRun& other);
    void Assign(const KVSPParagraphRun& other);

    // Format version 10 and later: the structured record; older: the fixed-order fields.
    void Read(KVIStream& stream) override;
    ReadFunctors GetReadFunctors() override;
    WriteFunctors GetWriteFunctors() const override;

    // Counts the changes of the scene number, title and colour of any run of any text (what a
    // heading's navigator row and story map bar show), whole runs assigned or read included: a
    // reader that kept what it made of them reads them again only once the count moved.
    static std::uint64_t GetShownFieldsSerial() { return sShownFields.load(std::memory_order_relaxed); }

    const std::string& GetSceneNumber() const { return mSceneNumber; }
    void SetSceneNumber(const std::string& number) {
        NoteShownFieldsChanged();
        mSceneNumber = number;
    }
    const std::string& GetLabel() const { return mLabel; }
    void SetLabel(const std::string& label) { mLabel = label; }
    const std::string& GetBookmark() const { return mBookmark; }
    void SetBookmark(const std::string& bookmark) { mBookmark = bookmark; }
    const std::string& GetTitle() const { return mTitle; }
    void SetTitle(const std::string& title) {
        NoteShownFieldsChanged();
        mTitle = title;
    }

    KVAttributedString GetSummary() const { return mSummary; }
    // The same without a copy, for comparing.
    const KVAttributedString& SummaryRef() const { return mSummary; }
    // The summary's plain text.
    const std::string& GetSummaryText() const { return mSummaryText; }
    // Stores the summary; the summary text becomes its plain text.
    void SetSummary(const KVAttributedString& summary);
    // Stores the text as a summary in the default format.
    void SetSummaryText(const std::string& text);

    std::int32_t GetLegacyValue() const { return mLegacyValue; }
    const KVUUID& GetUUID() const { return mUUID; }
    KVColor GetColor() const { return mColor; }
    void SetColor(const KVColor& color) {
        NoteShownFieldsChanged();
        mColor = color;
    }

    KVCastMemberList GetCastList() const { return Cast(); }
    // The same without a copy, for comparing.
    const KVCastMemberList& CastListRef() const { return Cast(); }
    void SetCastList(KVCastMemberList castList) {
        mNamedCast.reset();
        mCastList = std::move(castList);
    }
    // The cast as a file names it, made into the list when the cast is first asked for (a reader
    // that has only names to give); null or no names: an empty list.
    void SetNamedCast(std::shared_ptr<const KVNamedCast> named);
    // Adds under the name in upper case unless a member of that name (ignoring case) exists.
    void AddCastMember(const std::string& name, const KVAttributedString& arc, bool speaking);
    // The arc of the member of the name (upper-cased, blanks trimmed); empty when none.
    KVAttributedString GetCastMemberArc(const std::string& name) const;
    void SetCastMemberArc(const std::string& name, const KVAttributedString& arc);
    // Removes the first non-speaking member of the name (ignoring case).
    void RemoveCastMember(const std::string& name);
    // Gives the member named exactly `oldName` the new name (stored in upper case).
    void RenameCastMember(const std::string& oldName, const std::string& newName);
    // The members that do not speak, in order.
    KVCastMemberList GetNonSpeakingCastList() const;
    bool IsCastListUpToDate() const { return mCastListUpToDate; }
    void SetCastListUpToDate(bool upToDate) { mCastListUpToDate = upToDate; }

    std::vector<int> GetScriptNoteIDs() const { return mScriptNoteIDs; }
    const std::vector<int>& ScriptNoteIDsRef() const { return mScriptNoteIDs; }
    void SetScriptNoteIDs(const std::vector<int>& ids) { mScriptNoteIDs = ids; }
    // Appends; an id may be anchored more than once.
    void AddScriptNoteID(int id) { mScriptNoteIDs.push_back(id); }
    // Removes every occurrence of the id.
    void RemoveScriptNoteID(int id);
    int GetScriptNoteCount() const { return static_cast<int>(mScriptNoteIDs.size()); }

    KVSubordinateTo GetSubordinateTo() const { return mSubordinateTo; }
    void SetSubordinateTo(const KVSubordinateTo& link) { mSubordinateTo = link; }

    std::vector<int> GetAltIDs() const { return mAltIDs; }
    void SetAltIDs(const std::vector<int>& ids) { mAltIDs = ids; }
    void AddAltID(int id) { mAltIDs.push_back(id); }
    // The position of the shown text among the alternates, 0 to the number of alternates.
    int GetCurrentAlt() const { return mCurrentAlt; }
    // Stores the index kept within 0 to the number of alternates (a run without alternates yet
    // keeps any index that is not negative).
    void SetCurrentAlt(int index);

    int GetHoveredControl() const { return mHoveredControl; }
    void SetHoveredControl(int control) { mHoveredControl = control; }
    ControlAreas GetControlAreas() const { return mControlAreas; }
    void SetControlAreas(const ControlAreas& areas) { mControlAreas = areas; }

    bool GetContinuedMark() const { return mContinuedMark; }
    void SetContinuedMark(bool mark) { mContinuedMark = mark; }

    // Never null; shared with the runs copied from this one.
    const std::shared_ptr<KVUserDataCollection>& GetUserData() const { return mUserData; }
    // The user data's text anchors follow an edit inside the paragraph.
    void OnEdit(int delta, int offset) override;
    // Gives the run a collection of its own with the same entries, so that what is done to its
    // user data no longer reaches the runs it was copied from or to.
    void DetachUserData();

    // Whether the run carries nothing worth keeping: no texts, summary, colour, cast, notes, user
    // data, alternates (ids or a shown alternate), board link or continued mark. The range, UUID,
    // legacy value, hovered control and control areas do not count.
    bool IsEmpty() const;

    // The stream id of the record, "pCPY".
    static std::int32_t GetRecordID();

private:
    // One field of the structured record: its id and how it is read and written.
    struct Field;
    // In the order the record holds them.
    static const std::vector<Field>& GetFields();

    static void NoteShownFieldsChanged() { sShownFields.fetch_add(1, std::memory_order_relaxed); }
    inline static std::atomic<std::uint64_t> sShownFields{1};
    // Counts every assignment of a whole run (the defaulted assignments assign it too).
    struct ShownFieldsMark {
        ShownFieldsMark() = default;
        ShownFieldsMark(const ShownFieldsMark&) = default;
        ShownFieldsMark(ShownFieldsMark&&) noexcept = default;
        ShownFieldsMark& operator=(const ShownFieldsMark&) {
            NoteShownFieldsChanged();
            return *this;
        }
        ShownFieldsMark& operator=(ShownFieldsMark&&) noexcept {
            NoteShownFieldsChanged();
            return *this;
        }
        ~ShownFieldsMark() = default;
    };

    void ReadLegacy(KVIStream& stream);
    void ReadLegacyCastMembers(KVIStream& stream);
    void ReadCastList(KVIStream& stream);
    void WriteCastList(KVOStream& stream) const;
    bool HasNoTexts() const;
    bool HasNoAlternates() const;
    // The cast list, made first from the names a file gave when they wait.
    const KVCastMemberList& Cast() const;
    KVCastMemberList& CastForEdit() {
        Cast();
        return mCastList;
    }

    std::string mSceneNumber;
    std::string mLabel;
    std::string mSummaryText;
    std::string mTitle;
    std::string mBookmark;
    std::int32_t mLegacyValue = 0;
    KVUUID mUUID;
    KVColor mColor = KVColor::None;
    bool mCastListUpToDate = false;
    std::vector<int> mScriptNoteIDs;
    // Made from mNamedCast, when that is set, at the first look (the run stays one value).
    mutable KVCastMemberList mCastList;
    mutable std::shared_ptr<const KVNamedCast> mNamedCast;
    KVSubordinateTo mSubordinateTo;
    KVAttributedString mSummary;
    int mHoveredControl = 0;
    ControlAreas mControlAreas;
    std::vector<int> mAltIDs;
    int mCurrentAlt = 0;
    bool mContinuedMark = false;
    std::shared_ptr<KVUserDataCollection> mUserData;
    ShownFieldsMark mShownFieldsMark;

    // ---- Margin controls ----
public:
    // The controls drawn beside the paragraph in the page margin, by kind; the kind keys the
    // control areas, the hovered control and the tool tip.
    enum Control : int {
        kNoControl = 0,
        kNoteMarker = 1,
        kAddAltControl = 2,
        kAltCountControl = 3,
        kDeleteAltControl = 4,
        kNextAltControl = 5,
        kPreviousAltControl = 6,
        kAltPositionControl = 7,
    };
    // Where a control rectangle is given: in the text's view, or in its document.
    enum class Coordinates { kView, kDocument };
    // Whether the pointer went into a control or left it.
    enum class Hover { kLeaving, kEntering };
    struct ControlArea {
        int kind = kNoControl;
        KVGenericRect<int> rect{};
        bool operator==(const ControlArea&) const = default;
    };

    // The alternates are shown while the "Alts Shown" preference is on and the script has no
    // locked pages.
    static bool AreAltsShown(KVSPText& text);
    // Shown, and the selection is a caret inside this Dialogue paragraph's words.
    bool AreAltsActive(KVSPText& text) const;
    bool AreAltsActiveWithAlts(KVSPText& text) const;
    // The paragraph without its paragraph break; {INT_MAX, 0} when the paragraph is not Dialogue.
    KVGenericRange<int> GetDialogueRange(KVSPText& text) const;

    // "k/n": the shown version's position and the number of versions, both counted from 1.
    std::string GetAltPositionLabel() const;
    // The number of versions.
    std::string GetAltCountLabel() const;
    static std::string GetControlToolTip(int kind);

    // The control's rectangle in view coordinates, made afresh from the paragraph's place.
    KVGenericRect<int> GetControlRect(KVSPText& text, int kind) const;
    // The control's rectangle where the view's graphics draw it: the scrolling taken into account.
    KVGenericRect<int> GetDrawnControlRect(KVSPText& text, int kind) const;
    // The drawn controls, in kind order.
    std::vector<ControlArea> GetControlAreas(KVSPText& text, Coordinates coordinates) const;
    // Whether the paragraph may have controls to draw or erase: it has notes, alternates or
    // controls drawn, or holds the caret (a Dialogue paragraph then shows the add button). A cheap
    // test that spares the other paragraphs of a page the full rules.
    bool MayHaveMarginControls(int caret) const;
    // Draws the note marker and the alternates controls the paragraph has now, after erasing the
    // alternates controls drawn before, inside the pane's drawing bracket.
    void DrawMarginControls(KVGraphics& graphics, KVSPText& text);
    // Erases every control drawn before, the note marker too, and forgets them.
    void EraseMarginControls(KVGraphics& graphics, KVSPText& text);
    // Marks where the drawn controls are as needing display (the next paint draws them), or
    // where the controls that would be drawn now are.
    void InvalidateDrawnControls(KVSPText& text);
    void InvalidateLiveControls(KVSPText& text);
    // Carries out the control under the point (document coordinates); true when the point is on
    // a drawn control. A control that no longer applies (its alternates went since it was drawn)
    // is forgotten and does nothing.
    bool HandleMarginClick(KVSPText& text, const KVGenericPoint<int>& point, int clickCount);
    // Follows the pointer into or out of a control and has its area drawn again.
    void SetHoveredControl(KVSPText& text, int kind, Hover hover);
    // The list of the paragraph's versions, the shown one selected; the caret goes to the
    // paragraph's start and the writing aids show the list.
    KVAltsListRequest MakeAltsList(KVSPText& text) const;
    void ShowAltsList(KVSPText& text);

    // The usage events the controls record.
    static constexpr const char* kAddAltEvent = "InScriptAddAlt";
    static constexpr const char* kDeleteAltEvent = "InScriptDelAlt";
    static constexpr const char* kNextAltEvent = "NextAlt";
    static constexpr const char* kPreviousAltEvent = "PreviousAlt";
    static constexpr const char* kAltsTableEvent = "AltsTable";

private:
    struct ControlLook;
    static const ControlLook* FindLook(int kind);
    bool IsControlLive(KVSPText& text, int kind) const;
    bool IsDialogue(KVSPText& text) const;
    KVGenericRect<int> GetParagraphRect(KVSPText& text) const;
    KVGenericPoint<int> GetDocumentOffset(KVSPText& text) const;
    void DrawControl(KVGraphics& graphics, KVSPText& text, int kind);
    void DrawNoteMarker(KVGraphics& graphics, KVSPText& text);
    void EraseAltControls(KVGraphics& graphics, KVSPText& text);
    void RunControl(KVSPText& text, int kind, int clickCount);
    void ShowNoteInNavigator(KVSPText& text, int clickCount);
};
