#pragma once
// KVScript: the model object of one screenplay.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/App/KVPeriodicAction.h"
#include "Common/Core/KVIdentityObject.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Undo/KVUndoable.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Elements/KVElementList.h"
#include "script/Lists/KVListMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVDisplayBoardEntry.h"
#include "script/Script/KVElementOptions.h"
#include "script/Script/KVNavigatorTablePrefs.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Tags/KVTaggedRun.h"
#include "script/Text/KVSPTextEdits.h"

class KVCastMemberList;
class KVCharacterTraits;
class KVAutoContinuedsProcessor;
class KVDocument;
class KVFilterSetManagerBase;
class KVIStream;
class KVItem;
class KVListItem;
class KVMessage;
class KVOStream;
class KVPeriodicActionInvoker;
class KVPositionSpec;
class KVRangeSpec;
class KVSceneCopyScrap;
class KVSPText;
class KVSPTextParts;
class KVMultiPageText;
class KVString;
class KVTagManager;

// Owns the screenplay text and what belongs to the script as a whole: the element definitions, the
// scene list and the state of its idle work. It is the undoable of its document's edits, observes
// its text and its document's opening, announces its own changes with its subject part as sender,
// and twice a second (not while the user types) rebuilds the cast lists of the scenes touched since
// the last pass and asks the navigator to refresh. Never copied; main thread only.
class KVScript : public KVUndoable,
                 public KVObserver,
                 public KVSubject,
                 public KVIdentityObject,
                 public KVPeriodicAction,
                 public KVSPTextEditSubscriber {
public:
    // Posted by the script, with its subject part as sender.
    static constexpr const char* kScriptChanged = "Script Changed";
    static constexpr const char* kScriptIsLoaded = "Script is loaded";
    static constexpr const char* kScriptDestroyed = KVNotificationNames::kScriptDestroyed;
    static constexpr const char* kGeneralRefreshNavigator = KVNotificationNames::kGeneralRefreshNavigator;
    static constexpr const char* kTargetScriptLengthChanged = "Target Script Length Changed";
    // Posted to itself: deferred (coalesced) after text changes, or at once.
    static constexpr const char* kBuildSceneListAtIdle = "build scene list at idle";
    static constexpr const char* kCastListSortOrderChanged = "castlist sort order changed";
    static constexpr const char* kRebuildSceneCastList = "Rebuild Scene Cast List in Const function";
    // Observed from the script's text.
    static constexpr const char* kSceneNumbersChanged = "Scene Numbers Changed";
    static constexpr const char* kCharacterContinuedChanged = "character continued changed";
    // Posted by the owning document, with its document address as sender, around its reading.
    static constexpr const char* kDocumentBeingOpened = KVNotificationNames::kDocumentBeingOpened;
    static constexpr const char* kDocumentFinishedOpening = KVNotificationNames::kDocumentFinishedOpening;
    // Posted with the text as sender.
    static constexpr const char* kDocModified = KVNotificationNames::kDocModified;

    // The periodic action runs this many times a second.
    static constexpr double kPeriodicRate = 2.0;
    static constexpr int kDefaultTargetScriptLength = 120;
    // The longest target the writer may set; a file's longer one is damaged.
    static constexpr int kMaximumTargetScriptLength = 1000000;
    // Pending-range values: every scene needs its cast list rebuilt; none does.
    static constexpr KVGenericRange<int> kAllScenes{-1, -1};
    static constexpr KVGenericRange<int> kNoScenes{-2, -2};

    // How scene cast lists are ordered.
    enum CastListSortOption { kAlphabetical = 0, kOrderOfAppearance = 1, kCustomOrder = 2 };
    // Whether element application leaves the paragraph text alone, and restyles it.
    using ElementFixups = KVElementFixups;
    using Restyle = KVElementRestyle;

    // The owning document (not owned) answers GetUndoMgr, and only its opening is followed.
    explicit KVScript(KVDocument* owner);
    // A temporary script without document: its edits record no undo.
    KVScript();
    KVScript(const KVScript&) = delete;
    KVScript& operator=(const KVScript&) = delete;
    ~KVScript() override;

    // ---- KVUndoable ----
    // The owning document; null without one.
    KVUndoMgr* GetUndoMgr() override;
    // The editing commands' record for the action when they make one; else the text's, or a
    // KVNullUndoObject when there is no text.
    std::unique_ptr<KVUndoObject> CreateUndoObject(int actionID) override;

    // ---- KVObserver ----
    void Notify(const KVNotification& notification) override;

    // ---- KVPeriodicAction ----
    // Rebuilds the cast lists of the pending range, then asks the navigator to refresh.
    void Perform() override;
    // True while a range is pending or a navigator refresh is.
    bool IsReady() override;

    // ---- Accessors ----
    KVSPText* GetText() const { return mText.get(); }
    std::shared_ptr<KVSPText> GetTextShared() const { return mText; }
    // The text through its narrower faces, for callers that do not include the text's header;
    // null when the script has no text.
    KVSPTextParts* GetTextParts() const;
    KVMultiPageText* GetPagedText() const;
    KVElementList& GetElements() { return mElements; }
    const KVElementList& GetElements() const { return mElements; }
    KVDocument* GetOwner() const { return mOwner; }
    bool IsLoaded() const { return mLoaded; }
    bool IsLoading() const { return mLoading; }
    int GetTargetScriptLength() const { return mTargetScriptLength; }
    // A positive value other than the current one is stored and announced; answers the stored value.
    int SetTargetScriptLength(const int& pages);
    int GetCastListSortOption() const { return mCastListSortOption; }
    void SetCastListSortOption(int option) { mCastListSortOption = option; }
    const std::vector<std::string>& GetCustomCastOrder() const { return mCustomCastOrder; }
    void SetCustomCastOrder(std::vector<std::string> order) { mCustomCastOrder = std::move(order); }
    // Posts "Doc Modified" with the text as sender.
    void PostDocModified();
    // Per navigator table (by name): the column it is sorted by (empty for an unknown table) and
    // whether the sort is ascending (true for an unknown table).
    std::string GetTableSortColumn(const std::string& table) const;
    void SetTableSortColumn(const std::string& table, const std::string& column);
    bool IsTableSortAscending(const std::string& table) const;
    void SetTableSortAscending(const std::string& table, bool ascending);
    KVGenericRange<int> GetPendingRange() const { return mPendingRange; }
    bool IsNavigatorRefreshPending() const { return mNavigatorRefreshPending; }

    // ---- Scene list ----
    // Replaces the keeper of the scene list (the script starts with one that knows no scenes).
    void SetSceneList(std::unique_ptr<KVScriptScenes> scenes);
    KVScriptScenes& GetSceneList() { return *mScenes; }
    bool AreScenesStale() const { return mScenesStale; }
    void MarkScenesStale() { mScenesStale = true; }
    // Rebuilds a stale list and posts "Script Changed"; a current list is left alone.
    void UpdateSceneList();
    // Marks the list stale and rebuilds it.
    void ScriptChanged();
    // The text's edits, heard first: the scene list hears of every edit, and a deletion may hand a
    // removed scene's cast on.
    void TextEdited(const KVSPTextEdit& edit) override;
    void RebuildSceneCastLists();

    // The queries answer the list as it stands (no rebuild). Offsets are UTF-16 offsets of the
    // text; a scene's range is resolved afresh from its heading on every call.
    using Scenes = std::vector<KVScene>;
    int GetSceneCount() const;
    // The empty scene (offset 0, no text) for an index outside the list.
    KVScene GetScene(int index) const;
    Scenes::const_iterator ScenesBegin() const;
    Scenes::const_iterator ScenesEnd() const;
    // The unresolved range {INT_MAX, 0} for an index outside the list.
    KVGenericRange<int> GetSceneRange(int index) const;
    // Every scene's range, in list order, as GetSceneRange answers them: read at once from the
    // heading offsets while the list is as gathered from the current text.
    std::vector<KVGenericRange<int>> GetSceneRanges() const;
    // {-1, 0} for an index at or beyond the count; the empty scene's range below 0.
    KVGenericRange<int> GetSceneTextRange(int index) const;
    // The scene holding the offset; the end of the text belongs to the last scene, offset 0 of an
    // empty text to the last one too (-1 without scenes). The count when no scene holds it.
    int FindSceneIndex(const int& offset) const;
    // The scene holding the selection start.
    int GetCurrentSceneIndex() const;
    // The first entry equal to the scene; the count when absent.
    int IndexOfScene(const KVScene& scene) const;
    // {0, first heading - 1} (never below 0) when there is a scene, else the whole text.
    KVGenericRange<int> GetTextBeforeFirstScene() const;
    // The scenes whose headings lie in the range, a reversed range giving at most the scene at its
    // start; the cached list is left alone.
    Scenes CollectScenes(const KVRangeSpec& range) const;
    // What CollectScenes gives over the whole text, read from its heading paragraphs alone.
    Scenes CollectAllScenes() const;

    // Adding, inserting and deleting leave the list rebuilt; indices outside the list change nothing.
    // An empty Scene Heading paragraph after the last scene.
    void AddSceneAtEnd();
    // An empty Scene Heading paragraph before the scene at the index.
    void InsertSceneBefore(int index);
    // Deleting the last scene takes the paragraph break before it too; the previous heading keeps
    // its paragraph data.
    void DeleteScene(int index);
    // From the highest index down, each scene once; scenes not in the list are passed over.
    void DeleteScenes(const std::vector<KVScene>& scenes);
    // The scrap's scenes before the scene at the index (after the last one at the count); the
    // caller updates the list afterwards.
    void PasteScenes(KVSceneCopyScrap& scrap, int index);
    // Adds the characters of `from` to the cast list of `into`; the arc of a character in both is
    // the first arc, "\r\r", then the second.
    void MergeSceneCastLists(KVScene& into, KVScene& from);
    // A paragraph style of the text took effect on the paragraph at the selection: when a Scene
    // Heading becomes another element, its scene's cast goes to the scene before it.
    void OnParagraphStyleChanged(int paragraphStyleId);

    // ---- Elements of paragraphs ----
    // The element whose style sheet the paragraph at the position has; null when none has it.
    const KVElement* GetElementAt(const KVPositionSpec& position) const;
    // Its type code; 0 when the paragraph has no element.
    KVElementTypeID GetElementTypeAt(const KVPositionSpec& position) const;
    // ApplyElement with the list's first element of the type, clearing scene numbers; nothing
    // when the list has none of that type.
    void ApplyElementOfType(KVElementTypeID type, const KVRangeSpec& range, ElementFixups fixups,
                            Restyle restyle);

    // ---- Elements ----
    // Posted with the script as sender: for each paragraph an element was applied to with its
    // fix-ups, and once after the element set was replaced.
    static constexpr const char* kElementChanged = "Element Changed";
    static constexpr const char* kElementsChanged = "elements changed";
    // Whether element application empties the stored scene numbers of the paragraphs it types.
    using SceneNumbers = KVElementSceneNumbers;
    // Whether a character cue's name is taken as typed or cut before its first "(" and trimmed.
    enum class CueName { kAsTyped, kStripParentheses };

    // Gives every paragraph the range touches the element's style sheet, from the last paragraph
    // to the first, inside one batched update (redrawn at its end unless the script is loading).
    // Each paragraph that stops being a scene heading loses its summary, title and colour; with
    // fix-ups a paragraph that becomes a Parenthetical is put in parentheses and one that stops
    // being one loses them, an empty one getting "()" with the caret between when the caret is
    // there. The restyle flag is the text's keep-breaks flag: without it the line feeds that bound
    // a paragraph become paragraph breaks. Posts "Text Changed" and "Check to see if max scroll
    // changed" (the text) and, with fix-ups, "Element Changed" once per paragraph.
    void ApplyElement(const KVElement& element, const KVRangeSpec& range, ElementFixups fixups,
                      Restyle restyle, SceneNumbers sceneNumbers);
    // Has the text define the element's engine style from its font and paragraph spec: a new one
    // (its id written into the element) when the element has none, else, with kYes, the existing
    // one brought up to the element's definition. Nothing for a null element.
    void DefineElementStyle(KVElement* element, Restyle restyle);
    // DefineElementStyle for every element, in list order.
    void DefineElementStyles(Restyle restyle);
    // The default element set (digit shortcuts), each element with its engine style defined anew.
    void ResetElementsToDefault();
    // Adds to the list the standard General, Action and Dialogue elements it lacks, so that lists
    // from files and dialogs always have the elements the program falls back on. An added
    // element has no style sheet yet, and no shortcut when another element already uses its one.
    static void AddMissingStandardElements(KVElementList& list);
    // The start of the nearest Character paragraph at or above the position, -1 when none; the
    // flags tell whether a scene heading or an action paragraph lay between. name gets the cue's
    // text without its carriage return.
    int FindCharacterCue(KVString& name, const KVPositionSpec& position, bool& actionSeen, bool& headingSeen,
                         CueName cueName);
    // The start of the first paragraph at or after the position whose element has the element's
    // name ignoring case; paragraphs without element are passed over. -1 when none.
    int FindNextParagraphOfElement(const KVElement& element, const KVPositionSpec& position);

    // ---- Stream form ----
    // The summary the text writes after its data for readers outside the program: the scene
    // lengths, "PAGE", the page labels. Reading skips it.
    void WriteSceneSummary(KVOStream& stream);
    // Without a script the text writes the summary of a script without scenes.
    static void WriteEmptySceneSummary(KVOStream& stream);
    static void ReadSceneSummary(KVIStream& stream);

private:
    static void WriteSummary(KVOStream& stream, std::vector<std::string> lengths,
                             std::vector<std::string> labels);
    void RegisterNotifications();
    void SubscribeToTextEdits();
    void StartPeriodicAction();
    bool IsTextSender(const void* sender) const;
    bool IsOwnSender(const void* sender) const;
    bool IsDocumentSender(const void* sender) const;
    // The groups Notify tries in turn; the text's changes answer whether they matched.
    bool HandleTextChange(const std::string& name, const void* sender);
    void HandleOwnNotification(const KVNotification& notification, const std::string& name);
    void HandleDocumentOpening(const std::string& name);
    void RecordPendingRangeStart();
    void RecordPendingRangeEnd();
    // Whether a non-empty text ends with an empty Scene Heading paragraph after its final break.
    bool EndsWithEmptyHeading() const;
    // Whether every entry names this text and the entries lie in text order.
    bool AreSceneOffsetsOrdered() const;
    // The first entry in order whose range holds the offset; the count when none does.
    int FindFirstSceneHolding(int offset) const;

    std::map<std::string, std::string> mSortColumns;
    std::map<std::string, bool> mSortDirections;
    // Before the text, which takes its undo manager from the script.
    KVDocument* mOwner = nullptr;
    std::shared_ptr<KVSPText> mText;
    int mCastListSortOption = kAlphabetical;
    std::vector<std::string> mCustomCastOrder;
    bool mNavigatorRefreshPending = false;
    std::unique_ptr<KVPeriodicActionInvoker> mInvoker;
    bool mRangeStartPending = true;
    KVGenericRange<int> mPendingRange = kAllScenes;
    std::unique_ptr<KVScriptScenes> mScenes = KVScriptScenes::CreateFor(*this);
    KVElementList mElements;
    bool mScenesStale = true;
    bool mLoading = false;
    bool mLoaded = false;
    int mTargetScriptLength = kDefaultTargetScriptLength;

    // ---- Deleted text ----
public:
    // The deleted-text runs of revision tracking: empty with a new script, kept in step with
    // every edit of its text.
    KVDeletionMgr& GetDeletionMgr() { return mDeletionMgr; }
    const KVDeletionMgr& GetDeletionMgr() const { return mDeletionMgr; }

private:
    KVDeletionMgr mDeletionMgr;

    // ---- Parts of the feature libraries ----
    // The display boards and the tag manager belong to libraries above the model: the script
    // makes them through the installed KVScriptPartsFactory and holds them by shared pointer.
    // Without a factory it has none of them and the accessors answer null (see
    // KVScriptPartsFactory). Its character traits and chart filter sets are its own. They are the
    // first members released, after "Script Destroyed" is posted.
public:
    // The script's own numbering of its board objects, apart from the board types the list
    // manager records per board list (KVSubscriberType). A new script makes one board of each, in
    // this order.
    enum BoardRegistryType : int { kStoryMapBoardType = 0, kBeatBoardType = 1 };
    static constexpr const char* kNoBoardForIndex = "Board for specified index does not exist!";
    // Per board type the boards in the order they were added.
    using DisplayBoards = std::multimap<BoardRegistryType, KVDisplayBoardEntry>;

    // Registers the board, whose subscriber id is given with it, after the boards of the type;
    // nothing when that type holds this very board already, or for an empty board. The board has
    // been given the script where it was made.
    void AddDisplayBoard(BoardRegistryType type, const std::shared_ptr<KVDisplayBoard>& board,
                         const KVUUID& subscriberID);
    // The first board, over all types in type order, with the subscriber id; empty when none.
    std::shared_ptr<KVDisplayBoard> GetDisplayBoard(const KVUUID& subscriberID) const;
    // The index-th board of the type (0 the first). Throws std::runtime_error (kNoBoardForIndex)
    // when the type has no board of that index.
    std::shared_ptr<KVDisplayBoard>& GetDisplayBoard(BoardRegistryType type, unsigned index);
    const DisplayBoards& GetDisplayBoards() const { return mDisplayBoards; }
    // Null without an installed factory.
    KVTagManager* GetTagManager() const { return mTagManager.get(); }
    // Every script has one, empty when made.
    KVCharacterTraits* GetCharacterTraits() const { return mCharacterTraits.get(); }
    // Takes the manager from the caller and keeps it under the name, answering it; when the name
    // is taken answers null and leaves the manager with the caller.
    KVFilterSetManagerBase* AddFilterSetManager(const KVString& name,
                                                std::shared_ptr<KVFilterSetManagerBase>& manager);
    // The manager kept under the name; null when none.
    KVFilterSetManagerBase* GetFilterSetManager(const KVString& name) const;

    // ---- Navigator tables ----
    // User types of the character table's columns that show one character.
    static constexpr const char* kCharacterColumnType = "CharacterColumnType";
    static constexpr const char* kCharacterArcColumnType = "CharacterArcColumnType";
    using TableColumns = KVNavigatorTablePrefs::Columns;

    // The columns shown by the table (by name); one shared empty list for an unknown table.
    const TableColumns& GetTableColumns(const std::string& table) const;
    void SetTableColumns(const std::string& table, const TableColumns& columns);
    // The characters and the tags navigator tables.
    KVNavigatorTablePrefs& GetCharacterTablePrefs() { return mCharacterTablePrefs; }
    const KVNavigatorTablePrefs& GetCharacterTablePrefs() const { return mCharacterTablePrefs; }
    KVNavigatorTablePrefs& GetTagsTablePrefs() { return mTagsTablePrefs; }
    const KVNavigatorTablePrefs& GetTagsTablePrefs() const { return mTagsTablePrefs; }
    // A character was renamed: newName is upper-cased in place, then the character table's first
    // character column and first arc column of the old name take the new name and move to the end.
    void RenameCharacterColumns(const KVString& oldName, KVString& newName);
    // With the custom cast-list order only: the members' names in list order become that order.
    void SaveCustomCastOrder(const KVCastMemberList& members);

private:
    using FilterSetManagers = std::unordered_map<std::string, std::shared_ptr<KVFilterSetManagerBase>>;
    // The story map board, then the beat board, from the installed factory.
    void MakeDisplayBoards();
    std::shared_ptr<KVTagManager> MakeTagManager();
    static std::shared_ptr<KVCharacterTraits> MakeCharacterTraits();
    static FilterSetManagers MakeFilterSetManagers();

    std::map<std::string, TableColumns> mTableColumns;
    KVNavigatorTablePrefs mCharacterTablePrefs;
    KVNavigatorTablePrefs mTagsTablePrefs;
    DisplayBoards mDisplayBoards;
    // Made with the text, which is made before.
    std::shared_ptr<KVTagManager> mTagManager = MakeTagManager();
    std::shared_ptr<KVCharacterTraits> mCharacterTraits = MakeCharacterTraits();
    FilterSetManagers mFilterSetManagers = MakeFilterSetManagers();
    // ---- MORE/CONTINUED ----
public:
    KVMoreContinued& GetMoreContinued() { return *mMoreContinued; }
    const KVMoreContinued& GetMoreContinued() const { return *mMoreContinued; }
    // Copies every setting in. When automatic continueds were on and the new settings turn them
    // off or change the dialogue-top text, every cue first loses its automatic mark; whenever the
    // marks may differ under the new settings, the whole text is left to the processor's next pass.
    void SetMoreContinued(const KVMoreContinued& settings);
    // Made and enabled with the script; keeps the automatic continued marks of its cues.
    KVAutoContinuedsProcessor* GetAutoContinuedsProcessor() const { return mAutoContinueds.get(); }

private:
    void StartAutoContinueds();
    // Marks the cues of the opened document's first pages; the rest follow in idle time or when
    // read.
    void MarkOpenedContinueds();

    std::unique_ptr<KVMoreContinued> mMoreContinued = std::make_unique<KVMoreContinued>();
    std::unique_ptr<KVAutoContinuedsProcessor> mAutoContinueds;

    // ---- Text side data ----
public:
    // The text's highlight record of every speaking character of the script, by name; a name
    // without a record reads as not highlighted, in white, and is not added. Empty without a
    // text.
    std::vector<KVCharacterHighlight> GetCharacterHighlights();
    // Replaces the text's highlight records.
    void SetCharacterHighlights(const std::vector<KVCharacterHighlight>& highlights);

private:
    // Construction: the text's named colours start as the colour menu's colours.
    void CopyMenuColorsToText();

    // ---- Automatic cast-list settings ----
public:
    // The settings last applied to the script's paragraphs (see
    // KVCastListUtils::ApplyAutoCastListSettings); a new script has the standard ones.
    struct CastListSettings {
        bool generate = true;
        std::string elementName = "Cast List";
        bool operator==(const CastListSettings& other) const = default;
    };
    const CastListSettings& GetAppliedCastListSettings() const { return mAppliedCastListSettings; }
    void SetAppliedCastListSettings(const CastListSettings& settings) { mAppliedCastListSettings = settings; }

private:
    CastListSettings mAppliedCastListSettings;

    // ---- lists ----
public:
    // The items an undo record is prepared with (action ids 1045 add, 1046 remove, 1048 page goal):
    // the data passed to PrepareUndo points at one of these lists.
    using ListItems = std::list<std::shared_ptr<KVListItem>>;
    // The typed lists searched for item rectangles and page goals: beats, then structure points.
    static constexpr int kBeatListType = 0;
    static constexpr int kStructurePointListType = 2;

    // The stored scroll position of the board with the id; {0, 0} when none has it.
    KVGenericPoint<int> GetBoardScrollPosition(const KVUUID& boardID) const;
    // Stores the scroll position in the board with the id, without telling its views; nothing
    // when none has it.
    void SetBoardScrollPosition(const KVUUID& boardID, const KVGenericPoint<int>& position);
    // The id of this script's board list of the list manager's board type (KVSubscriberType),
    // made on first use.
    KVUUID GetBoardIDForType(int boardType) { return mListMgr.GetBoardIDForType(boardType); }
    // The list manager's board type of the board list (KVSubscriberType); -1 when none has the id.
    int GetBoardType(const KVUUID& boardID) const { return mListMgr.GetSubscriberType(boardID); }
    // Removes the subscriber list; answers the number of list-type registrations removed (0 or 1).
    int RemoveSubscriberList(const KVUUID& subscriberID) {
        return mListMgr.RemoveSubscriberList(subscriberID);
    }

    // A new item of the type; result 8 (created) or 3 (failed, null). The body, when not null, is
    // its "Content" value in place of a new empty text.
    std::shared_ptr<KVListItem> CreateListItem(
        int type, int& result,
        std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body = nullptr) const {
        return mListMgr.CreateItem(type, result, std::move(body));
    }
    // A new item of the type with the id, filed in the typed list of its type; null when it could
    // not be made.
    // With a body value, the item's content is that value (a body read from a file, or one that
    // waits to be made).
    std::shared_ptr<KVListItem> CreateListItemWithID(
        const KVUUID& itemID, int type,
        std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body = nullptr);
    // Adds the item to the board's subscriber list, with undo (1045) and the board's undo action;
    // the item's body texts then record their edits in the script's undo manager. Answers the list
    // manager's result code (10 added, 1 already on the board, 5 no item, 4 no such board list
    // or an item type no list takes).
    int AddListItem(const KVUUID& boardID, std::shared_ptr<KVListItem> item);
    // Takes the item off the board's subscriber list, with undo (1046), and has the boards with
    // that id drop its view. Nothing at all when the board's list does not hold the item.
    void RemoveListItem(const KVUUID& boardID, const KVUUID& itemID);
    // Takes the item off every list, with undo (1046), and posts a beat-removed message. Nothing
    // at all when no list holds the item.
    void DeleteListItem(const KVUUID& itemID);
    // The item in the board's subscriber list; null when absent.
    std::shared_ptr<KVListItem> FindListItem(const KVUUID& itemID, const KVUUID& boardID) const;
    // The item on the first registered board (in registry order) that shows it; null when none.
    std::shared_ptr<KVListItem> FindItemInBoards(const KVUUID& itemID) const;
    // The item from the first typed list (0 to 3) that holds it, with that type; null and -1 when none.
    std::shared_ptr<KVListItem> FindListItemAnywhere(const KVUUID& itemID, int& listType) const {
        return mListMgr.FindItem(itemID, listType);
    }
    std::shared_ptr<KVSubscriberList> GetBoardList(const KVUUID& boardID) const {
        return mListMgr.GetSubscriberList(boardID);
    }
    std::shared_ptr<KVItemList> GetList(int listType) const { return mListMgr.GetItemList(listType); }
    std::vector<int> GetListTypes() const { return mListMgr.GetListTypes(); }
    // The id of the first board of the board type, nil when there is none; nothing is made.
    KVUUID GetFirstBoardIDOfType(int boardType) const { return mListMgr.GetBoardIDOfType(boardType); }
    // The item's display item on the board; null when the board does not hold the item or the
    // item has no display item there.
    std::shared_ptr<KVItem> GetItemDisplayItem(const KVUUID& itemID, const KVUUID& boardID) const;
    // The board lists by board id, in ascending id order.
    const KVListMgr::SubscriberLists& GetBoardLists() const { return mListMgr.GetSubscribers(); }
    KVListMgr& GetListMgr() { return mListMgr; }
    // The serialised elements of boards of a type this program does not know (a newer
    // program's), as the last open read them: written back by the next save, not dropped.
    const std::vector<std::string>& GetUnknownBoardElements() const { return mUnknownBoardElements; }
    void SetUnknownBoardElements(std::vector<std::string> elements) {
        mUnknownBoardElements = std::move(elements);
    }

    // Stores the rectangle in the display item of a beat or structure point on the board (sizes
    // kept within the beat board's limits on boards of list type 0) and hands it to every board;
    // answers the rectangle as given.
    KVGenericRect<int> SetItemRect(const KVUUID& itemID, const KVUUID& boardID,
                                   const KVGenericRect<int>& rect);
    // Sets the page goal of a beat or structure point, with undo (1048), and (unless the script is
    // loading) posts a subordinate-to message; answers the page stored in the item's link. An
    // unknown item changes nothing, posts nothing and answers -1.0 (no page goal).
    double SetItemPageGoal(const KVUUID& itemID, double pageGoal);
    // Dispatches the message at once with the script as sender.
    void PostBoardMessage(const KVMessage& message);

private:
    // The beat or structure point with the id; null when neither list holds it.
    std::shared_ptr<KVListItem> FindBeatOrStructurePoint(const KVUUID& itemID) const;
    void PrepareListUndo(int actionID, const std::shared_ptr<KVListItem>& item);
    void AdoptItemTexts(KVListItem& item);

    KVListMgr mListMgr;
    std::vector<std::string> mUnknownBoardElements;

    // ---- tags ----
public:
    // Undo action id prepared (with a KVTaggedRun: the old number and the run) before a run's
    // tag number changes.

    // Each tag number in the range (embedded texts included) with the offset of its first run;
    // empty for an empty or unresolved range.
    std::map<std::uint16_t, int> LocateTagsInRange(const KVRangeSpec& range);
    // The tag numbers of the runs of the range, embedded texts included.
    std::set<std::uint16_t> GetTagNumsInRange(const KVRangeSpec& range);
    // Every tagged run from the start of the text up to the first untagged run that starts after
    // the range (callers keep the runs that overlap the range); empty for an empty or unresolved
    // range.
    std::vector<KVTaggedRun> GetTaggedRuns(const KVRangeSpec& range);
    // Untags the runs of the range whose number is in the set, preparing undo 1088 for each.
    void ClearTagNumbers(const KVRangeSpec& range, const std::set<std::uint16_t>& numbers);

private:
    // The range in the text; empty when there is no text or the range is empty or unresolved.
    std::optional<KVGenericRange<int>> ResolveTagRange(const KVRangeSpec& range);
    // ---- Scene clipboard commands ----
public:
    // The scene pane's clear, copy and cut, each run by a KVScriptCmdHandler made for it.
    void DeleteScenesCommand(const std::vector<KVScene>& scenes);
    void CopyScenesCommand(const std::vector<KVScene>& scenes);
    void CutScenesCommand(const std::vector<KVScene>& scenes);
    // ---- Pasting scenes ----
public:
    // The scene pane's paste: the clipboard's scenes after the scene at the index, run by a
    // KVScriptCmdHandler made for it.
    void PasteScenesCommand(int index);
};
