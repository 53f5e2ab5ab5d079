/*
 * Supplies the text keys under which the notification centre files registrations and posts. The
 * centre takes a name as std::string, so a match depends on the characters alone, including
 * capitals and spaces, and not on which constant or pointer was passed. Changing a text here moves
 * poster and observers together only where both use the constant; a literal copy elsewhere would
 * stop matching without any error. Two constants given the same text would become one
 * notification, and an empty text would act as "every name" when an observer is removed.
 */
#pragma once
// KVNotificationNames: the names of the notifications that more than one class posts or follows.

// Each name is written here once; a class that posts or follows one may keep it under a name of
// its own that refers here, so a poster and its observers cannot drift apart by a letter.
namespace KVNotificationNames {

// A text and its display.
inline constexpr const char* kTextChanged = "Text Changed";
inline constexpr const char* kSelectionChanged = "Selection Changed";
// A separate key from "Selection Changed": names match whole, so an observer registered for one is
// not called for the other and needs two registrations to follow both.
inline constexpr const char* kUserChangedSelection = "User Changed Selection";
inline constexpr const char* kFontChanged = "Font Changed";
inline constexpr const char* kParagraphStyleChanged = "Paragraph Style Changed";
inline constexpr const char* kScrollPositionChanged = "Scroll Position Changed";
// The text reads as a sentence and shares little with the constant's name, so a search for one
// does not find the other.
inline constexpr const char* kMaxScrollMayHaveChanged = "Check to see if max scroll changed";
inline constexpr const char* kAppearanceChanged = "Appearance Changed";
inline constexpr const char* kTextAboutToDraw = "Text About To Draw";
// Lower-case "changed", unlike most neighbours; a literal "Theme Changed" would be a different
// key.
inline constexpr const char* kThemeChanged = "Theme changed";
inline constexpr const char* kUndoOccurred = "Undo Occurred";
inline constexpr const char* kWatermarkChanged = "Watermark Changed";

// A document's life.
inline constexpr const char* kDocumentBeingOpened = "document is being opened";
// Deferred posts with one sender leave in text order, not in the order they were requested. If
// this name and "document is being opened" waited for the same periodic run, this one would go out
// first, because the texts first differ at "h" and "i". Where the sequence matters, post them
// directly.
inline constexpr const char* kDocumentFinishedOpening = "document has finished opening";
inline constexpr const char* kDocumentOpened = "document opened";
inline constexpr const char* kDocumentWillSave = "document will save";
inline constexpr const char* kDocumentBeingSaved = "document is being saved";
inline constexpr const char* kDocModified = "Doc Modified";
inline constexpr const char* kScriptDestroyed = "Script Destroyed";
inline constexpr const char* kDocumentWasPaginated = "Document was Paginated";
inline constexpr const char* kPageSizeChanged = "Page Size has changed";
inline constexpr const char* kDualDialoguesRestored = "Dual Dialogues Restored";

// Panes, controls and windows.
inline constexpr const char* kPaneActivated = "Pane Activated";
inline constexpr const char* kPaneDeactivated = "Pane Deactivated";
inline constexpr const char* kActiveDocumentChanged = "Active Document Changed";
inline constexpr const char* kActivePanelChanged = "Active Panel Changed";
inline constexpr const char* kDocumentWindowActivated = "document window activated";
inline constexpr const char* kControlGainedFocus = "Control Gained Focus";
inline constexpr const char* kControlLostFocus = "Control Lost Focus";
inline constexpr const char* kEditEscapeKeyPressed = "Edit Escape Key Pressed";
inline constexpr const char* kHighlighterColorChanged = "Highlighter Color Changed";
// The text follows another naming pattern than the rest, and it is the text that observers are
// matched by.
inline constexpr const char* kDictationModeChanged = "KMAppDictationModeChangedNotification";
inline constexpr const char* kHidingOrShowingStoryMap = "Hiding or Showing Story Map";

// Scenes, notes, boards and tags.
inline constexpr const char* kScenePropertiesChanged = "scene properties changed";
inline constexpr const char* kSceneDoubleClick = "scene double click";
inline constexpr const char* kDragAndDropScene = "Drag and Drop Scene";
inline constexpr const char* kScriptNoteDataUpdated = "Script Note Data Updated";
// Not a wildcard for "Script Note Data Updated": a post under this name reaches only the observers
// registered for exactly this text.
inline constexpr const char* kAllScriptNoteDataUpdated = "All Script Note Data Updated";
inline constexpr const char* kSelectCharacterArc = "Select Character Arc";
inline constexpr const char* kUpdateBoards = "Update Boards";
inline constexpr const char* kBoardItemSelectionChanged = "Board Item Selection Changed";
inline constexpr const char* kBeatBoardWasEdited = "Beat Board Was Edited";
inline constexpr const char* kTagModeChanged = "Tag Mode Changed";
inline constexpr const char* kTagItemWasEdited = "Tag Item Was Edited";
inline constexpr const char* kTagItemWasDeleted = "Tag Item Was Deleted";

// The navigator and its tables.
inline constexpr const char* kGeneralRefreshNavigator = "General Refresh Navigator";
inline constexpr const char* kNavigatorUpdateFilter = "Navigator Update Filter";
inline constexpr const char* kNavigatorSelectedScene = "Navigator Selected Scene";
inline constexpr const char* kNavigatorWillReplacePanel = "Navigator Will Replace Panel";
// Posted directly, the "Will" and "Did" names arrive in the order of the calls; deferred together
// for one sender, "Did" would be delivered before "Will".
inline constexpr const char* kNavigatorDidReplacePanel = "Navigator Did Replace Panel";
inline constexpr const char* kSpeakingCharacterSelected = "Navigator Speaking Character Selected";
inline constexpr const char* kNonSpeakingCharacterSelected = "Navigator Non-Speaking Character Selected";
inline constexpr const char* kCharacterTraitRenamed = "Character Trait Renamed";
inline constexpr const char* kTableSortChanged = "Table Sort Changed";
inline constexpr const char* kTableColumnAdded = "Table Column Added";
inline constexpr const char* kBufferedScriptChanged = "Buffered Script Changed Message";
// "Change" here, but "Changed" in the buffered script name above, so the text can't be derived
// from its neighbour.
inline constexpr const char* kBufferedSelectionChanged = "Buffered Selection Change Message";
inline constexpr const char* kBufferedPaginated = "Buffered Document was Paginated";

}  // namespace KVNotificationNames
