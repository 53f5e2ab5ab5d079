#pragma once
// KVTextCommandNames: the names of the commands that delegate tokens carry.

#include <array>

// The name of every text command, the first thing of its wire form. A receiver knows a
// command's argument list from its name alone, so these texts are a contract between copies of
// the application and never change. "TheFontDesc" and "ResizeImage" are issued by no text: they
// name commands that only the collaboration side applies.
struct KVTextCommandNames {
    static constexpr const char* kCharTyped = "CharTyped";
    static constexpr const char* kTypeText = "TypeText";
    static constexpr const char* kParagraphDesc = "ParagraphDesc";
    static constexpr const char* kBackgroundColor = "BackgroundColor";
    static constexpr const char* kTheFontDesc = "TheFontDesc";
    static constexpr const char* kFontDesc = "FontDesc";
    static constexpr const char* kForegroundColor = "ForegroundColor";
    static constexpr const char* kInvisiblesColor = "InvisiblesColor";
    static constexpr const char* kSmartQuotes = "SmartQuotes";
    static constexpr const char* kShowInvisibles = "ShowInvisibles";
    static constexpr const char* kScrapMemoryPaste = "ScrapMemoryPaste";
    static constexpr const char* kScrapPaste = "ScrapPaste";
    static constexpr const char* kSetText = "SetText";
    static constexpr const char* kScrollTo = "ScrollTo";
    static constexpr const char* kPasteText = "PasteText";
    static constexpr const char* kSetStyleSheetID = "SetStyleSheetID";
    static constexpr const char* kApplyElement = "ApplyElement";
    static constexpr const char* kSmartTypeEnabled = "SmartTypeEnabled";
    static constexpr const char* kDeleteText = "DeleteText";
    static constexpr const char* kInsertDualDialogue = "InsertDualDialogue";
    static constexpr const char* kExpandDualDialogue = "ExpandDualDialogue";
    static constexpr const char* kRedo = "Redo";
    static constexpr const char* kUndo = "Undo";
    static constexpr const char* kStartUndoRecording = "StartUndoRecording";
    static constexpr const char* kStopUndoRecording = "StopUndoRecording";
    static constexpr const char* kSelectionChanged = "SelectionChanged";
    static constexpr const char* kChooseAlt = "ChooseAlt";
    static constexpr const char* kAddAlt = "AddAlt";
    static constexpr const char* kRemoveAlt = "RemoveAlt";
    static constexpr const char* kNextAlt = "NextAlt";
    static constexpr const char* kPrevAlt = "PrevAlt";
    static constexpr const char* kInsertScriptNote = "InsertScriptNote";
    static constexpr const char* kNavigateToScriptNote = "NavigateToScriptNote";
    static constexpr const char* kInsertImage = "InsertImage";
    static constexpr const char* kResizeImage = "ResizeImage";

    // Every name, in the order the table has always had.
    static constexpr std::array<const char*, 35> kAll = {
        kCharTyped,
        kTypeText,
        kParagraphDesc,
        kBackgroundColor,
        kTheFontDesc,
        kFontDesc,
        kForegroundColor,
        kInvisiblesColor,
        kSmartQuotes,
        kShowInvisibles,
        kScrapMemoryPaste,
        kScrapPaste,
        kSetText,
        kScrollTo,
        kPasteText,
        kSetStyleSheetID,
        kApplyElement,
        kSmartTypeEnabled,
        kDeleteText,
        kInsertDualDialogue,
        kExpandDualDialogue,
        kRedo,
        kUndo,
        kStartUndoRecording,
        kStopUndoRecording,
        kSelectionChanged,
        kChooseAlt,
        kAddAlt,
        kRemoveAlt,
        kNextAlt,
        kPrevAlt,
        kInsertScriptNote,
        kNavigateToScriptNote,
        kInsertImage,
        kResizeImage,
    };
};
