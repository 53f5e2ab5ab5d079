/*
 * Holds the fixed texts of the usage events and a table that pairs each event with a category. The
 * constants are built during static initialization; All() makes the table from them on its first
 * call and hands out the same one afterwards. Most categories are themselves events, so one text
 * can have a row of its own and also be the category of other rows; two more constants serve
 * purely as categories. Rows keep the order in which the events are declared, but nothing enforces
 * the match, so a new event needs both a constant and a row.
 */
#include "analytics/KVUsageEventNames.h"

namespace KVUsageEventNames {

// Has to stand above kGoToWebSite, which is built from it: within one file these objects are
// initialized from top to bottom, and below that line it would be read before it is constructed.
const std::string kProductWebAddress = "https://www.korvel.app";

// On and off are two events, not one event with a value, so the text alone tells which way the
// switch went. kSnapToGridOn, kTagsModeOn, kDictationOn and kNightModeOn have an Off partner in
// the same way.
const std::string kTrackingOn = "Tracking On";
const std::string kTrackingOff = "Tracking Off";
const std::string kRegisterScript = "Register script";
// The one event text that is computed and not a plain literal: "Go to " followed by the whole
// product address, scheme included. Changing the address changes this event as well, and whatever
// matched the former text no longer does.
const std::string kGoToWebSite = "Go to " + kProductWebAddress;
const std::string kNew = "New";
const std::string kNewFromTemplate = "New From Template";
// Written without a space, as is kOpenTXT, while kFileOpen is "File Open" and kSaveAsPDF is "Save
// As PDF". Spacing differs through the list, so a text can't be worked out from the name of its
// constant; use the constant itself.
const std::string kOpenRTF = "OpenRTF";
const std::string kOpenTXT = "OpenTXT";
const std::string kFileOpen = "File Open";
const std::string kOpenRecent = "Open Recent";
const std::string kClose = "Close";
// Compare whole texts, not beginnings: "Save" also starts "Save As" and "Save As PDF", so a prefix
// test would take three events for one.
const std::string kSave = "Save";
const std::string kSaveAs = "Save As";
const std::string kSaveAsPDF = "Save As PDF";
// Names no format. The formats have events of their own further down, from kExportKVXT on, with
// kExportCSV apart from them, and all of those texts begin with "Export" too.
const std::string kExport = "Export";
const std::string kBackup = "Backup";
const std::string kRevert = "Revert";
const std::string kPrintPreview = "Print Preview";
const std::string kPrint = "Print";
const std::string kUndo = "Undo";
const std::string kRedo = "Redo";
const std::string kSelectScene = "Select Scene";
const std::string kFind = "Find";
const std::string kGoTo = "Go To";
const std::string kFindSelection = "Find Selection";
const std::string kReplaceCharacter = "Replace Character";
const std::string kScriptNormalView = "Script Normal View";
const std::string kScriptPageView = "Script Page View";
const std::string kScriptSpeedView = "Script Speed View";
// Three spellings are in use: "ScriptNotes" here, "Script Note" for kScriptNote, and "ScriptNote"
// followed by a field in kScriptNoteType and the three after it. Taking the plural constant for
// the singular compiles and reports another event.
const std::string kScriptNotes = "ScriptNotes";
const std::string kRuler = "Ruler";
const std::string kInvisibles = "Invisibles";
const std::string kIndexCardsSummary = "Index Cards Summary";
const std::string kIndexCardsScript = "Index Cards Script";
const std::string kCardsAcross = "Cards Across";
const std::string kSceneView = "Scene View";
const std::string kSplitVertically = "Split Vertically";
const std::string kSplitHorizontally = "Split Horizontally";
const std::string kSwapPanels = "Swap Panels";
const std::string kUnsplitPanels = "Unsplit Panels";
const std::string kZoom = "Zoom";
// One event covers both directions, so the text can't tell whether the toolbar was shown or
// hidden. kHideCharacterInfo and kShowCharacterInfo, by contrast, are two events.
const std::string kShowHideToolbar = "ShowHide Toolbar";
const std::string kCustomizeToolbar = "Customize Toolbar";
const std::string kEnterFullScreen = "Enter Full Screen";
// The three dots belong to the text and count in a comparison. kElement, far below, is plain
// "Element" and is filed under kSceneNumbers, while this event has no category.
const std::string kElements = "Elements...";
// Capitalized on the first word alone, as are kRegisterScript, kWordUnderline, kRelockPages and
// kAdjustLockedPage. String comparison minds the case, so "New Custom Element" would not equal
// this text.
const std::string kNewCustomElement = "New custom element";
const std::string kApplyATemplate = "Apply a Template";
const std::string kNewPageCheckbox = "New Page checkbox";
const std::string kFontTab = "Font Tab";
const std::string kSetFont = "Set Font";
// A single event stands for font and size together. The slash is ordinary text; nothing here
// splits on it.
const std::string kApplyFontSizeAll = "Apply Font/Size all";
const std::string kParagraphTab = "Paragraph Tab";
const std::string kChangeElementTo = "Change Element To";
const std::string kCastListOptions = "Cast List Options";
const std::string kHighlightCharacters = "Highlight Characters";
const std::string kFontDialog = "Font Dialog";
// From here through kLeadingLoose the rows have no category, so short texts such as "Size" or
// "Color" are all there is to tell them apart. A second event with the text "Color" and no
// category would give two equal rows; give it another text or a category.
const std::string kFont = "Font";
const std::string kSize = "Size";
const std::string kPlainText = "Plain Text";
const std::string kBold = "Bold";
const std::string kItalic = "Italic";
const std::string kUnderline = "Underline";
const std::string kDoubleUnderline = "Double Underline";
const std::string kDottedUnderline = "Dotted Underline";
const std::string kWordUnderline = "Word underline";
const std::string kStrikeOut = "Strike Out";
const std::string kSuperscript = "Superscript";
const std::string kSubcript = "Subcript";
const std::string kALLCAPS = "ALL CAPS";
const std::string kAllLowerCase = "All Lower Case";
const std::string kSmallCaps = "Small Caps";
const std::string kColor = "Color";
const std::string kHighlight = "Highlight";
// The inverted case is the text itself. Tidying it into "Toggle Case" would make a different
// event.
const std::string kToggleCase = "tOGGLE cASE";
const std::string kAlignmentLeft = "Alignment Left";
const std::string kAlignmentRight = "Alignment Right";
const std::string kAlignmentCenter = "Alignment Center";
const std::string kSpacing1 = "Spacing 1";
// An identifier can't hold a decimal point, so the name drops it: kSpacing15 is "Spacing 1.5", not
// fifteen.
const std::string kSpacing15 = "Spacing 1.5";
const std::string kSpacing2 = "Spacing 2";
const std::string kSpaceBefore0 = "Space Before 0";
const std::string kSpaceBefore1 = "Space Before 1";
const std::string kSpaceBefore2 = "Space Before 2";
const std::string kSpaceBefore3 = "Space Before 3";
// The amounts 0 to 3 are in the texts of the four events above; this one has no number, so the
// amount chosen can't be read from the event name and would have to travel as the event's value.
const std::string kSpaceBeforeOther = "Space Before Other";
const std::string kLeadingVeryTight = "Leading Very Tight";
const std::string kLeadingTight = "Leading Tight";
const std::string kLeadingRegular = "Leading Regular";
const std::string kLeadingLoose = "Leading Loose";
const std::string kDualDialogue = "Dual Dialogue";
const std::string kPageBreak = "Page Break";
const std::string kNewScene = "New Scene";
const std::string kNewBookmark = "New Bookmark";
const std::string kScriptNote = "Script Note";
const std::string kGeneralNote = "General Note";
const std::string kLabel = "Label";
const std::string kNonSpeakingChar = "Non-Speaking Char";
const std::string kSendToScript = "Send to Script";
const std::string kPageLayout = "Page Layout";
const std::string kHeaderAndFooter = "Header and Footer";
const std::string kMoresAndContinueds = "Mores and Continueds";
const std::string kWatermark = "Watermark";
const std::string kTitlePage = "Title Page";
const std::string kSmartType = "SmartType";
const std::string kMacros = "Macros";
const std::string kBookmarks = "Bookmarks";
const std::string kSpelling = "Spelling";
const std::string kLearnWord = "Learn Word";
const std::string kUnlearnWord = "Unlearn Word";
const std::string kIgnoreWord = "Ignore Word";
const std::string kIgnoreAll = "Ignore All";
// The place of origin is part of the event, which gives three rows for the thesaurus and no common
// category. A total has to add up all three, and a further place would need a constant and a row
// of its own.
const std::string kThesaurusContextMenu = "ThesaurusContextMenu";
const std::string kThesaurusMenu = "ThesaurusMenu";
const std::string kThesaurusToolbar = "ThesaurusToolbar";
const std::string kSpeechControl = "Speech Control";
const std::string kAssignVoices = "Assign Voices";
const std::string kSceneReport = "Scene Report";
const std::string kLocationReport = "Location Report";
const std::string kCharacterReport = "Character Report";
const std::string kCastReport = "Cast Report";
const std::string kScriptReport = "Script Report";
const std::string kScriptNoteReport = "ScriptNote Report";
const std::string kStatisticsReport = "Statistics Report";
// Has no category, while kTagsReportByScene and kTagsReportByTag are filed under kTagsCategory and
// written without spaces. Neither the category nor a search for "Tags Report" brings the three
// together.
const std::string kTagsReport = "Tags Report";
const std::string kNamesDatabase = "Names Database";
const std::string kReformat = "Reformat";
const std::string kFormatAssistant = "Format Assistant";
const std::string kScriptCompare = "ScriptCompare";
const std::string kShowNavigator = "Show Navigator";
const std::string kEditSceneNumber = "Edit Scene Number";
// Both an event and a category: its own row has no category, and kOmit, kUnomit and kView name it
// as theirs. A bare "View" says little by itself; the row reads as "View" under "OmitScene".
const std::string kOmitScene = "OmitScene";
const std::string kOmit = "Omit";
const std::string kUnomit = "Unomit";
const std::string kView = "View";
const std::string kRevisions = "Revisions";
const std::string kRevisionMode = "Revision Mode";
const std::string kMarkRevised = "Mark Revised";
const std::string kClearRevised = "Clear Revised";
const std::string kLockPages = "Lock Pages";
// Characters that an identifier can't hold appear in the text alone: the quotes round the A here,
// and the # that stands for Num in kEditLockedPageNum.
const std::string kUnlockAPages = "Unlock 'A' Pages";
const std::string kUnlockAllPages = "Unlock All Pages";
const std::string kRelockPages = "Relock pages";
const std::string kAdjustLockedPage = "Adjust locked page";
const std::string kEditLockedPageNum = "Edit Locked Page #";
const std::string kLockNewPage = "Lock New Page";
const std::string kUnlockPage = "Unlock Page";
const std::string kKVUserGuide = "KV User Guide";
const std::string kSampleScript = "Sample Script";
const std::string kSampleShooting = "Sample Shooting";
const std::string kSampleProduction = "Sample Production";
const std::string kCheckForUpdates = "Check for Updates";
const std::string kSubmitFeedback = "Submit Feedback";
const std::string kGetHelp = "Get Help";
// Category of exactly two rows, kHideCharacterInfo and kShowCharacterInfo. kSelectSpeakChar and
// kSelectNSChar come right after it and have none, so being near a category in this list does not
// put an event under it; the table decides.
const std::string kNavigator = "Navigator";
const std::string kSelectSpeakChar = "SelectSpeakChar";
const std::string kSelectNSChar = "SelectNSChar";
const std::string kArcBeatEdited = "Arc Beat Edited";
const std::string kScriptNoteType = "ScriptNote Type";
const std::string kScriptNoteTitle = "ScriptNote Title";
const std::string kScriptNoteColor = "ScriptNote Color";
const std::string kScriptNoteText = "ScriptNote Text";
const std::string kSceneTitle = "Scene Title";
const std::string kSceneColor = "Scene Color";
const std::string kSceneSummary = "Scene Summary";
const std::string kAddNSChar = "AddNSChar";
const std::string kRemoveNSChar = "RemoveNSChar";
const std::string kHideCharacterInfo = "HideCharacterInfo";
const std::string kShowCharacterInfo = "ShowCharacterInfo";
// Category of the six events from kAddTrait to kExportCSV. Its text is "CharacterTraits" in one
// word, and the six rows refer to this constant, so an edit here renames the event and the
// category of all six together.
const std::string kCharacterTraits = "CharacterTraits";
const std::string kAddTrait = "AddTrait";
const std::string kDeleteTrait = "DeleteTrait";
const std::string kRenameTrait = "RenameTrait";
const std::string kShowHideTrait = "ShowHideTrait";
const std::string kChangeAttribute = "ChangeAttribute";
// Filed under kCharacterTraits, while the run of formats that starts at kExportKVXT has no
// category. Gathering exports by category would therefore leave either this one or the others out.
const std::string kExportCSV = "ExportCSV";
// Category of the next six events, through kReport. The digits at the end of kChangeTrait1 and its
// like are fixed parts of the text: "ChangeTrait1" and "ChangeTrait2" are two events, not one
// event with a counter.
const std::string kInclusivity = "Inclusivity";
const std::string kChangeTrait1 = "ChangeTrait1";
const std::string kChangeTrait2 = "ChangeTrait2";
const std::string kChangeScenesNumber = "ChangeScenesNumber";
const std::string kChangeScenesAttr1 = "ChangeScenesAttr1";
const std::string kChangeScenesAttr2 = "ChangeScenesAttr2";
// Just "Report", and it needs its category "Inclusivity" to mean anything. The texts that end in "
// Report", from kSceneReport to kTagsReport, have no category and name their subject themselves.
const std::string kReport = "Report";
// The eleven events from here through kCStatusMsg share a leading C and have no category, so
// nothing in the table marks them as a group. A test for the first letter won't do it either,
// since "Close", "Cards" and "Combine" would pass too.
const std::string kCHost = "CHost";
const std::string kCJoin = "CJoin";
const std::string kCChatMsg = "CChatMsg";
const std::string kCControl = "CControl";
const std::string kCShare = "CShare";
const std::string kCDisconnect = "CDisconnect";
const std::string kCLost = "CLost";
const std::string kCReconnect = "CReconnect";
const std::string kCTimeOut = "CTimeOut";
const std::string kCTimeOutCont = "CTimeOutCont";
const std::string kCStatusMsg = "CStatusMsg";
// The way an action was made is part of the event: "DblClkAddBeat", "RtClickAddBeat" and
// "ShortcutAddBeat" are three rows under kBeatBoard, so a count of added beats has to sum several
// events.
const std::string kDblClkAddBeat = "DblClkAddBeat";
const std::string kRtClickAddBeat = "RtClickAddBeat";
const std::string kRtClickAddStructurePoint = "RtClickAddStructurePoint";
const std::string kInsertBeat = "InsertBeat";
// Not the same event as kRemoveBeat, "RemoveBeat", which has no category; kMoveBeat and
// kSMMoveBeat are split the same way. Mixing up the two of a pair compiles and files the action
// elsewhere.
const std::string kDeleteBeat = "DeleteBeat";
const std::string kMoveBeat = "MoveBeat";
const std::string kResizeBeat = "ResizeBeat";
const std::string kEditBeatTitle = "EditBeatTitle";
const std::string kEditBeatBody = "EditBeatBody";
const std::string kBeatBoardView = "BeatBoardView";
const std::string kChangeBeatColor = "ChangeBeatColor";
const std::string kShortcutAddBeat = "ShortcutAddBeat";
const std::string kShortcutAddSP = "ShortcutAddSP";
const std::string kInsertSP = "InsertSP";
const std::string kDragScripttoBeat = "DragScripttoBeat";
const std::string kDragScripttoSM = "DragScripttoSM";
const std::string kDragBeattoScript = "DragBeattoScript";
const std::string kPasteScripttoBeat = "PasteScripttoBeat";
const std::string kAlignBeatsAsCol = "AlignBeatsAsCol";
const std::string kAlignBeatsAsRow = "AlignBeatsAsRow";
const std::string kCascadeBeats = "CascadeBeats";
const std::string kAlignBeatsToGrid = "AlignBeatsToGrid";
const std::string kSnapToGridOn = "SnapToGridOn";
const std::string kSnapToGridOff = "SnapToGridOff";
// From here through kSMSPNavigate the rows have no category, even where the text speaks of beats,
// as in "PreviewBeat" or "DragBeattoSM". Selecting rows by kBeatBoard does not return them.
const std::string kInScriptAddAlt = "InScriptAddAlt";
const std::string kInScriptDelAlt = "InScriptDelAlt";
const std::string kAltsTable = "AltsTable";
const std::string kClkAltinTable = "ClkAltinTable";
const std::string kNextAlt = "NextAlt";
const std::string kPreviousAlt = "PreviousAlt";
const std::string kMenuAddAlt = "MenuAddAlt";
const std::string kMenuDelAlt = "MenuDelAlt";
const std::string kHideAlts = "HideAlts";
const std::string kShowAlts = "ShowAlts";
const std::string kDblClkTargetSL = "DblClkTargetSL";
const std::string kMenuTargetSL = "MenuTargetSL";
const std::string kSMRtClickAddBeat = "SMRtClickAddBeat";
const std::string kSMRtClickAddSP = "SMRtClickAddSP";
const std::string kRemoveBeat = "RemoveBeat";
const std::string kRemoveSP = "RemoveSP";
const std::string kSMMoveBeat = "SMMoveBeat";
const std::string kSMMoveSP = "SMMoveSP";
const std::string kPreviewBeat = "PreviewBeat";
const std::string kPreviewScene = "PreviewScene";
const std::string kPreviewSP = "PreviewSP";
const std::string kHideStoryMap = "HideStoryMap";
const std::string kShowStoryMap = "ShowStoryMap";
const std::string kDragBeattoSM = "DragBeattoSM";
const std::string kDragSPtoSM = "DragSPtoSM";
const std::string kDblSceneNavig = "DblSceneNavig";
const std::string kSMBeatNavigate = "SMBeatNavigate";
const std::string kSMSPNavigate = "SMSPNavigate";
// The event, not the category: the tag events below refer to kTagsCategory, a separate constant
// with the same text. This one appears in the table in its own row, without a category.
const std::string kTags = "Tags";
const std::string kAddSceneTag = "AddSceneTag";
const std::string kAddTag = "AddTag";
const std::string kTagAll = "TagAll";
const std::string kTagAllCharacters = "TagAllCharacters";
const std::string kDeleteTag = "DeleteTag";
const std::string kDeleteTagDefScript = "DeleteTagDefScript";
const std::string kDeleteTagDefScene = "DeleteTagDefScene";
const std::string kLinkTag = "LinkTag";
const std::string kEditTagDef = "EditTagDef";
const std::string kEditCategory = "EditCategory";
const std::string kReorderCategory = "ReorderCategory";
const std::string kAddTagColumn = "AddTagColumn";
const std::string kAddCategoryColumn = "AddCategoryColumn";
const std::string kAddCategory = "AddCategory";
const std::string kDeleteCategory = "DeleteCategory";
const std::string kTagsModeOn = "TagsModeOn";
const std::string kTagsModeOff = "TagsModeOff";
const std::string kTagsReportByScene = "TagsReportByScene";
const std::string kTagsReportByTag = "TagsReportByTag";
// One event for each format, through kExportTabDial, none with a category. "ExportTXT" is also how
// "ExportTXTLayout" begins, so these too need a comparison of the whole text.
const std::string kExportKVXT = "ExportKVXT";
const std::string kExportFCF = "ExportFCF";
const std::string kExportHTML = "ExportHTML";
const std::string kExportRTF = "ExportRTF";
const std::string kExportTXT = "ExportTXT";
const std::string kExportSchedExp = "ExportSchedExp";
const std::string kExportTXTLayout = "ExportTXTLayout";
const std::string kExportAvid = "ExportAvid";
const std::string kExportTabDial = "ExportTabDial";
// Follows the export formats but is filed under kBeatBoard. kSaveAsPDF is another event, without a
// category, so counting PDF output takes both.
const std::string kCreatePDF = "CreatePDF";
// The five events from here to kSceneHeading have kSpeechtoText as their category, though it is
// declared a few lines below them. That works because the constants don't read one another here;
// they are paired in All(), once all of them exist.
const std::string kDictationOn = "DictationOn";
const std::string kDictationOff = "DictationOff";
const std::string kCharacterSays = "CharacterSays";
const std::string kTransition = "Transition";
const std::string kSceneHeading = "SceneHeading";
// Category of the beat events declared well above it, from kDblClkAddBeat on, and of kCreatePDF.
// Three similar texts are easy to confuse: "BeatBoard" is the category, "BeatBoardView" is an
// event under it, and "Board" is an event with no category.
const std::string kBeatBoard = "BeatBoard";
// Category of kInsertIn and kResizeIn, whose texts don't say what was inserted or resized;
// "InsertIn" has to be read together with "Image".
const std::string kImage = "Image";
const std::string kInsertIn = "InsertIn";
const std::string kResizeIn = "ResizeIn";
const std::string kBoard = "Board";
const std::string kSpeechtoText = "SpeechtoText";
const std::string kNightModeOn = "NightModeOn";
const std::string kNightModeOff = "NightModeOff";
// Category of the twenty events that follow, through kNumbersSetFont. Many of their texts, such as
// "Element" or "KeepExisting", are too general to stand alone, so they should be reported and
// compared together with this category.
const std::string kSceneNumbers = "SceneNumbers";
const std::string kNumbersTab = "NumbersTab";
const std::string kOptionsTab = "OptionsTab";
const std::string kElement = "Element";
const std::string kNumberRenumber = "NumberRenumber";
const std::string kRemoveNumbers = "RemoveNumbers";
const std::string kStartingNumber = "StartingNumber";
const std::string kFromCurrentScene = "FromCurrentScene";
const std::string kKeepExisting = "KeepExisting";
const std::string kRestartEvery = "RestartEvery";
const std::string kRestartElement = "RestartElement";
const std::string kScheme1A = "Scheme1A";
const std::string kSchemeA2 = "SchemeA2";
// The plainest case for a category: "OK" fits many places, and "SceneNumbers" says which one is
// meant. The name kOK is taken in this namespace, so an OK elsewhere needs a constant with another
// name and a row under its own category.
const std::string kOK = "OK";
const std::string kDrawOnLeft = "DrawOnLeft";
const std::string kDrawOnRight = "DrawOnRight";
// Side and direction are both part of the text, so two sides with two directions make four events
// and no value is needed to tell them apart.
const std::string kLeftLocationDec = "LeftLocationDec";
const std::string kLeftLocationInc = "LeftLocationInc";
const std::string kRightLocationDec = "RightLocationDec";
const std::string kRightLocationInc = "RightLocationInc";
// The longer constant name is needed because kSetFont already exists in this namespace. The texts
// differ by a single space, "SetFont" here and "Set Font" there, and only this one is filed under
// kSceneNumbers.
const std::string kNumbersSetFont = "SetFont";
// Category of the next five events and an event without a category itself. Three of the five,
// kChoseLetter, kChoseReturn and kChoseClick, record how a choice was made, so the number of
// choices is the sum of the three.
const std::string kElementChooserPopup = "ElementChooserPopup";
const std::string kDoubleEnter = "DoubleEnter";
const std::string kDismiss = "Dismiss";
const std::string kChoseLetter = "ChoseLetter";
const std::string kChoseReturn = "ChoseReturn";
const std::string kChoseClick = "ChoseClick";
// Category of the fifteen events through kChangeSummaryFont. kIndexCardsSummary, kIndexCardsScript
// and kCardsAcross, near the top of the list, have "Cards" in their texts but no category, so the
// word in a text doesn't show where an event is filed.
const std::string kCards = "Cards";
const std::string kRearrangeSummary = "RearrangeSummary";
const std::string kRearrangeScript = "RearrangeScript";
const std::string kRearrangeSceneView = "RearrangeSceneView";
// Each of these three events names the part that was switched but covers both hiding and showing,
// so the direction is lost unless it is sent as the value.
const std::string kHideShowSceneViewAction = "HideShowSceneViewAction";
const std::string kHideShowSceneViewTitle = "HideShowSceneViewTitle";
const std::string kHideShowSceneViewSummary = "HideShowSceneViewSummary";
// The view is part of the event. Color has three, for summary, script and scene view; size and
// font have two each, for script and summary. A size change in the scene view has no event in this
// list.
const std::string kChangeSummaryColor = "ChangeSummaryColor";
const std::string kChangeScriptColor = "ChangeScriptColor";
const std::string kChangeSceneViewColor = "ChangeSceneViewColor";
const std::string kEditSceneView = "EditSceneView";
const std::string kEditIndexCardSummary = "EditIndexCardSummary";
const std::string kChangeScriptSize = "ChangeScriptSize";
const std::string kChangeSummarySize = "ChangeSummarySize";
const std::string kChangeScriptFont = "ChangeScriptFont";
const std::string kChangeSummaryFont = "ChangeSummaryFont";
// Filed under kTagsCategory, although the events of scene numbers, popup and cards lie between it
// and the other tag events. The rows of a category need not be adjacent, so code that collects one
// must go through the whole table and not stop at the first row of another.
const std::string kImportCategories = "ImportCategories";
// Its row pairs two equal texts, "Combine" under "Combine". That differs from kCards or kImage,
// whose own rows have no category, so an event that names a group is not always found without one.
const std::string kCombine = "Combine";
// Filed under kCombineCategory. kReorderCategory, "ReorderCategory", is another event and belongs
// to kTagsCategory.
const std::string kReorder = "Reorder";

// Equal in text to kTags but a separate object: changing one leaves the other as it was, and the
// event "Tags" would then no longer share its text with the category of the tag events. Change
// both or neither.
const std::string kTagsCategory = "Tags";
// Category of just two rows, kCombine and kReorder. Like kTagsCategory it has no row of its own,
// so it is met in the table only as the second value of a pair.
const std::string kCombineCategory = "Combine";

// This and the two constants below are settings, not events. They have no row in All(), so code
// that walks the table does not meet them.
const std::string kLibraryApplicationName = "Korvel";
// Kept as text although it is all digits. The value is above 4294967295, the largest 32-bit
// unsigned number, so converting it to a 32-bit integer would overflow.
const std::string kLibraryProductId = "4410200311";
// A bare host name, without the scheme that kProductWebAddress has, so the two can't be used
// interchangeably where a full address is expected.
const std::string kLibraryServerAddress = "usage.korvel.app";

namespace {
// Shared by the rows that belong under no other event, so such a row still states its second value
// outright. The unnamed namespace keeps it to this file; code elsewhere can't refer to it by name.
const std::string kNoCategory;
}  // namespace

// Returns a reference to the one table, not a copy, so callers can keep it and its iterators while
// the program runs. It is const, so none of them can alter the rows for the others.
const std::vector<Entry>& All() {
    // Built on the first call; the language makes concurrent first calls wait for it. That call
    // must come after the constants above are constructed, which a static initializer in another
    // source file can't count on. Each row gives the event first and its category second: {kOmit,
    // kOmitScene} is "Omit" under "OmitScene". Both are strings, so a swapped pair would compile
    // unnoticed.
    static const std::vector<Entry> entries = {
        {kTrackingOn, kNoCategory},
        {kTrackingOff, kNoCategory},
        {kRegisterScript, kNoCategory},
        {kGoToWebSite, kNoCategory},
        {kNew, kNoCategory},
        {kNewFromTemplate, kNoCategory},
        {kOpenRTF, kNoCategory},
        {kOpenTXT, kNoCategory},
        {kFileOpen, kNoCategory},
        {kOpenRecent, kNoCategory},
        {kClose, kNoCategory},
        {kSave, kNoCategory},
        {kSaveAs, kNoCategory},
        {kSaveAsPDF, kNoCategory},
        {kExport, kNoCategory},
        {kBackup, kNoCategory},
        {kRevert, kNoCategory},
        {kPrintPreview, kNoCategory},
        {kPrint, kNoCategory},
        {kUndo, kNoCategory},
        {kRedo, kNoCategory},
        {kSelectScene, kNoCategory},
        {kFind, kNoCategory},
        {kGoTo, kNoCategory},
        {kFindSelection, kNoCategory},
        {kReplaceCharacter, kNoCategory},
        {kScriptNormalView, kNoCategory},
        {kScriptPageView, kNoCategory},
        {kScriptSpeedView, kNoCategory},
        {kScriptNotes, kNoCategory},
        {kRuler, kNoCategory},
        {kInvisibles, kNoCategory},
        {kIndexCardsSummary, kNoCategory},
        {kIndexCardsScript, kNoCategory},
        {kCardsAcross, kNoCategory},
        {kSceneView, kNoCategory},
        {kSplitVertically, kNoCategory},
        {kSplitHorizontally, kNoCategory},
        {kSwapPanels, kNoCategory},
        {kUnsplitPanels, kNoCategory},
        {kZoom, kNoCategory},
        {kShowHideToolbar, kNoCategory},
        {kCustomizeToolbar, kNoCategory},
        {kEnterFullScreen, kNoCategory},
        {kElements, kNoCategory},
        {kNewCustomElement, kNoCategory},
        {kApplyATemplate, kNoCategory},
        {kNewPageCheckbox, kNoCategory},
        {kFontTab, kNoCategory},
        {kSetFont, kNoCategory},
        {kApplyFontSizeAll, kNoCategory},
        {kParagraphTab, kNoCategory},
        {kChangeElementTo, kNoCategory},
        {kCastListOptions, kNoCategory},
        {kHighlightCharacters, kNoCategory},
        {kFontDialog, kNoCategory},
        {kFont, kNoCategory},
        {kSize, kNoCategory},
        {kPlainText, kNoCategory},
        {kBold, kNoCategory},
        {kItalic, kNoCategory},
        {kUnderline, kNoCategory},
        {kDoubleUnderline, kNoCategory},
        {kDottedUnderline, kNoCategory},
        {kWordUnderline, kNoCategory},
        {kStrikeOut, kNoCategory},
        {kSuperscript, kNoCategory},
        {kSubcript, kNoCategory},
        {kALLCAPS, kNoCategory},
        {kAllLowerCase, kNoCategory},
        {kSmallCaps, kNoCategory},
        {kColor, kNoCategory},
        {kHighlight, kNoCategory},
        {kToggleCase, kNoCategory},
        {kAlignmentLeft, kNoCategory},
        {kAlignmentRight, kNoCategory},
        {kAlignmentCenter, kNoCategory},
        {kSpacing1, kNoCategory},
        {kSpacing15, kNoCategory},
        {kSpacing2, kNoCategory},
        {kSpaceBefore0, kNoCategory},
        {kSpaceBefore1, kNoCategory},
        {kSpaceBefore2, kNoCategory},
        {kSpaceBefore3, kNoCategory},
        {kSpaceBeforeOther, kNoCategory},
        {kLeadingVeryTight, kNoCategory},
        {kLeadingTight, kNoCategory},
        {kLeadingRegular, kNoCategory},
        {kLeadingLoose, kNoCategory},
        {kDualDialogue, kNoCategory},
        {kPageBreak, kNoCategory},
        {kNewScene, kNoCategory},
        {kNewBookmark, kNoCategory},
        {kScriptNote, kNoCategory},
        {kGeneralNote, kNoCategory},
        {kLabel, kNoCategory},
        {kNonSpeakingChar, kNoCategory},
        {kSendToScript, kNoCategory},
        {kPageLayout, kNoCategory},
        {kHeaderAndFooter, kNoCategory},
        {kMoresAndContinueds, kNoCategory},
        {kWatermark, kNoCategory},
        {kTitlePage, kNoCategory},
        {kSmartType, kNoCategory},
        {kMacros, kNoCategory},
        {kBookmarks, kNoCategory},
        {kSpelling, kNoCategory},
        {kLearnWord, kNoCategory},
        {kUnlearnWord, kNoCategory},
        {kIgnoreWord, kNoCategory},
        {kIgnoreAll, kNoCategory},
        {kThesaurusContextMenu, kNoCategory},
        {kThesaurusMenu, kNoCategory},
        {kThesaurusToolbar, kNoCategory},
        {kSpeechControl, kNoCategory},
        {kAssignVoices, kNoCategory},
        {kSceneReport, kNoCategory},
        {kLocationReport, kNoCategory},
        {kCharacterReport, kNoCategory},
        {kCastReport, kNoCategory},
        {kScriptReport, kNoCategory},
        {kScriptNoteReport, kNoCategory},
        {kStatisticsReport, kNoCategory},
        {kTagsReport, kNoCategory},
        {kNamesDatabase, kNoCategory},
        {kReformat, kNoCategory},
        {kFormatAssistant, kNoCategory},
        {kScriptCompare, kNoCategory},
        {kShowNavigator, kNoCategory},
        {kEditSceneNumber, kNoCategory},
        {kOmitScene, kNoCategory},
        {kOmit, kOmitScene},
        {kUnomit, kOmitScene},
        {kView, kOmitScene},
        {kRevisions, kNoCategory},
        {kRevisionMode, kNoCategory},
        {kMarkRevised, kNoCategory},
        {kClearRevised, kNoCategory},
        {kLockPages, kNoCategory},
        {kUnlockAPages, kNoCategory},
        {kUnlockAllPages, kNoCategory},
        {kRelockPages, kNoCategory},
        {kAdjustLockedPage, kNoCategory},
        {kEditLockedPageNum, kNoCategory},
        {kLockNewPage, kNoCategory},
        {kUnlockPage, kNoCategory},
        {kKVUserGuide, kNoCategory},
        {kSampleScript, kNoCategory},
        {kSampleShooting, kNoCategory},
        {kSampleProduction, kNoCategory},
        {kCheckForUpdates, kNoCategory},
        {kSubmitFeedback, kNoCategory},
        {kGetHelp, kNoCategory},
        {kNavigator, kNoCategory},
        {kSelectSpeakChar, kNoCategory},
        {kSelectNSChar, kNoCategory},
        {kArcBeatEdited, kNoCategory},
        {kScriptNoteType, kNoCategory},
        {kScriptNoteTitle, kNoCategory},
        {kScriptNoteColor, kNoCategory},
        {kScriptNoteText, kNoCategory},
        {kSceneTitle, kNoCategory},
        {kSceneColor, kNoCategory},
        {kSceneSummary, kNoCategory},
        {kAddNSChar, kNoCategory},
        {kRemoveNSChar, kNoCategory},
        {kHideCharacterInfo, kNavigator},
        {kShowCharacterInfo, kNavigator},
        {kCharacterTraits, kNoCategory},
        {kAddTrait, kCharacterTraits},
        {kDeleteTrait, kCharacterTraits},
        {kRenameTrait, kCharacterTraits},
        {kShowHideTrait, kCharacterTraits},
        {kChangeAttribute, kCharacterTraits},
        {kExportCSV, kCharacterTraits},
        {kInclusivity, kNoCategory},
        {kChangeTrait1, kInclusivity},
        {kChangeTrait2, kInclusivity},
        {kChangeScenesNumber, kInclusivity},
        {kChangeScenesAttr1, kInclusivity},
        {kChangeScenesAttr2, kInclusivity},
        {kReport, kInclusivity},
        {kCHost, kNoCategory},
        {kCJoin, kNoCategory},
        {kCChatMsg, kNoCategory},
        {kCControl, kNoCategory},
        {kCShare, kNoCategory},
        {kCDisconnect, kNoCategory},
        {kCLost, kNoCategory},
        {kCReconnect, kNoCategory},
        {kCTimeOut, kNoCategory},
        {kCTimeOutCont, kNoCategory},
        {kCStatusMsg, kNoCategory},
        {kDblClkAddBeat, kBeatBoard},
        {kRtClickAddBeat, kBeatBoard},
        {kRtClickAddStructurePoint, kNoCategory},
        {kInsertBeat, kBeatBoard},
        {kDeleteBeat, kBeatBoard},
        {kMoveBeat, kBeatBoard},
        {kResizeBeat, kBeatBoard},
        {kEditBeatTitle, kBeatBoard},
        {kEditBeatBody, kBeatBoard},
        {kBeatBoardView, kBeatBoard},
        {kChangeBeatColor, kBeatBoard},
        {kShortcutAddBeat, kBeatBoard},
        {kShortcutAddSP, kBeatBoard},
        {kInsertSP, kBeatBoard},
        {kDragScripttoBeat, kBeatBoard},
        {kDragScripttoSM, kBeatBoard},
        {kDragBeattoScript, kBeatBoard},
        {kPasteScripttoBeat, kBeatBoard},
        {kAlignBeatsAsCol, kBeatBoard},
        {kAlignBeatsAsRow, kBeatBoard},
        {kCascadeBeats, kBeatBoard},
        {kAlignBeatsToGrid, kBeatBoard},
        {kSnapToGridOn, kBeatBoard},
        {kSnapToGridOff, kBeatBoard},
        {kInScriptAddAlt, kNoCategory},
        {kInScriptDelAlt, kNoCategory},
        {kAltsTable, kNoCategory},
        {kClkAltinTable, kNoCategory},
        {kNextAlt, kNoCategory},
        {kPreviousAlt, kNoCategory},
        {kMenuAddAlt, kNoCategory},
        {kMenuDelAlt, kNoCategory},
        {kHideAlts, kNoCategory},
        {kShowAlts, kNoCategory},
        {kDblClkTargetSL, kNoCategory},
        {kMenuTargetSL, kNoCategory},
        {kSMRtClickAddBeat, kNoCategory},
        {kSMRtClickAddSP, kNoCategory},
        {kRemoveBeat, kNoCategory},
        {kRemoveSP, kNoCategory},
        {kSMMoveBeat, kNoCategory},
        {kSMMoveSP, kNoCategory},
        {kPreviewBeat, kNoCategory},
        {kPreviewScene, kNoCategory},
        {kPreviewSP, kNoCategory},
        {kHideStoryMap, kNoCategory},
        {kShowStoryMap, kNoCategory},
        {kDragBeattoSM, kNoCategory},
        {kDragSPtoSM, kNoCategory},
        {kDblSceneNavig, kNoCategory},
        {kSMBeatNavigate, kNoCategory},
        {kSMSPNavigate, kNoCategory},
        {kTags, kNoCategory},
        {kAddSceneTag, kTagsCategory},
        {kAddTag, kTagsCategory},
        {kTagAll, kTagsCategory},
        {kTagAllCharacters, kTagsCategory},
        {kDeleteTag, kTagsCategory},
        {kDeleteTagDefScript, kTagsCategory},
        {kDeleteTagDefScene, kTagsCategory},
        {kLinkTag, kTagsCategory},
        {kEditTagDef, kTagsCategory},
        {kEditCategory, kTagsCategory},
        {kReorderCategory, kTagsCategory},
        {kAddTagColumn, kTagsCategory},
        {kAddCategoryColumn, kTagsCategory},
        {kAddCategory, kTagsCategory},
        {kDeleteCategory, kTagsCategory},
        {kTagsModeOn, kTagsCategory},
        {kTagsModeOff, kTagsCategory},
        {kTagsReportByScene, kTagsCategory},
        {kTagsReportByTag, kTagsCategory},
        {kExportKVXT, kNoCategory},
        {kExportFCF, kNoCategory},
        {kExportHTML, kNoCategory},
        {kExportRTF, kNoCategory},
        {kExportTXT, kNoCategory},
        {kExportSchedExp, kNoCategory},
        {kExportTXTLayout, kNoCategory},
        {kExportAvid, kNoCategory},
        {kExportTabDial, kNoCategory},
        {kCreatePDF, kBeatBoard},
        {kDictationOn, kSpeechtoText},
        {kDictationOff, kSpeechtoText},
        {kCharacterSays, kSpeechtoText},
        {kTransition, kSpeechtoText},
        {kSceneHeading, kSpeechtoText},
        {kBeatBoard, kNoCategory},
        {kImage, kNoCategory},
        {kInsertIn, kImage},
        {kResizeIn, kImage},
        {kBoard, kNoCategory},
        {kSpeechtoText, kNoCategory},
        {kNightModeOn, kNoCategory},
        {kNightModeOff, kNoCategory},
        {kSceneNumbers, kNoCategory},
        {kNumbersTab, kSceneNumbers},
        {kOptionsTab, kSceneNumbers},
        {kElement, kSceneNumbers},
        {kNumberRenumber, kSceneNumbers},
        {kRemoveNumbers, kSceneNumbers},
        {kStartingNumber, kSceneNumbers},
        {kFromCurrentScene, kSceneNumbers},
        {kKeepExisting, kSceneNumbers},
        {kRestartEvery, kSceneNumbers},
        {kRestartElement, kSceneNumbers},
        {kScheme1A, kSceneNumbers},
        {kSchemeA2, kSceneNumbers},
        {kOK, kSceneNumbers},
        {kDrawOnLeft, kSceneNumbers},
        {kDrawOnRight, kSceneNumbers},
        {kLeftLocationDec, kSceneNumbers},
        {kLeftLocationInc, kSceneNumbers},
        {kRightLocationDec, kSceneNumbers},
        {kRightLocationInc, kSceneNumbers},
        {kNumbersSetFont, kSceneNumbers},
        {kElementChooserPopup, kNoCategory},
        {kDoubleEnter, kElementChooserPopup},
        {kDismiss, kElementChooserPopup},
        {kChoseLetter, kElementChooserPopup},
        {kChoseReturn, kElementChooserPopup},
        {kChoseClick, kElementChooserPopup},
        {kCards, kNoCategory},
        {kRearrangeSummary, kCards},
        {kRearrangeScript, kCards},
        {kRearrangeSceneView, kCards},
        {kHideShowSceneViewAction, kCards},
        {kHideShowSceneViewTitle, kCards},
        {kHideShowSceneViewSummary, kCards},
        {kChangeSummaryColor, kCards},
        {kChangeScriptColor, kCards},
        {kChangeSceneViewColor, kCards},
        {kEditSceneView, kCards},
        {kEditIndexCardSummary, kCards},
        {kChangeScriptSize, kCards},
        {kChangeSummarySize, kCards},
        {kChangeScriptFont, kCards},
        {kChangeSummaryFont, kCards},
        {kImportCategories, kTagsCategory},
        {kCombine, kCombineCategory},
        {kReorder, kCombineCategory},
    };
    // The rows are in declaration order, not sorted by text: "Tracking On" comes before "Tracking
    // Off". Finding an event by its text takes a walk through the rows; a binary search would miss
    // entries.
    return entries;
}

}  // namespace KVUsageEventNames
