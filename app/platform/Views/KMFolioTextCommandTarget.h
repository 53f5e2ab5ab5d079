#pragma once
// KMFolioTextCommandTarget: what the formatting actions and the command validation of a text view
// act on, one operation of the text's command handler or display at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Graphics/KVColor.h"
#include "FolioText/Commands/KVTextPaneCommandHandler.h"

class KVCommandUIObject;
class KVFolioText;
class KVTextDisplay;

// The view decides which operation an item stands for and with which value; the target runs it.
// The view makes one target for each action or validation (MakeCommandTarget), so that nothing
// outlives the call. The pane's target (KMPaneCommandTarget) runs the operations on a text-pane
// command handler and on the display; tests put a recorder in its place.
class KMFolioTextCommandTarget {
public:
    // The operations that change the text; each is one undoable step on the selection.
    enum class Action {
        kAlignLeft,
        kAlignCenter,
        kAlignRight,
        kAlignFull,
        kSingleSpace,
        kOneAndOneHalfSpace,
        kDoubleSpace,
        kVeryTightLeading,
        kTightLeading,
        kRegularLeading,
        kLooseLeading,
        kSetSpaceBefore,    // number: lines
        kSpaceBeforeOther,  // asks for the lines
        kTogglePageBreak,
        kToggleStyle,   // number: style bits (0 plain)
        kSetSize,       // text: the size as the item shows it
        kSetOtherSize,  // asks for the size
        kSetFont,       // text: the font name
        kShowFontDialog,
        kToggleCase,
        kToggleInvisibles,
        kInsertImage,
        kApplyTextColor,       // color
        kApplyHighlightColor,  // color
        kExecuteCommand,       // number: the command id, run by the display's command factory
    };
    // The validations that set an item from the selection.
    enum class Check {
        kCommon,  // the handler's own ids; answers whether it took the item
        kInvisibles,
        kPageBreak,
        kEditableSelection,  // editable text and a selection
        kNeedsSelection,
        kEditable,
        kAlignment,    // number: alignment
        kSpacing,      // number: line spacing (16.16)
        kLeading,      // number: leading
        kSpaceBefore,  // number: lines
        kSpaceBeforeOther,
        kStyle,           // number: style bits
        kSize,            // number: point size
        kFont,            // text: font name
        kTextColor,       // color
        kHighlightColor,  // color
        kDisplay,         // the display's command for the tag; answers whether one took it
    };
    struct Value {
        std::int32_t number = 0;
        std::string text;
        KVColor color;
    };

    virtual ~KMFolioTextCommandTarget() = default;

    // Runs the operation; answers what the display answers for kExecuteCommand, true otherwise.
    virtual bool Perform(Action action, const Value& value) = 0;
    // Sets the item; answers whether kCommon or kDisplay took it, true for every other check.
    virtual bool Validate(Check check, KVCommandUIObject& item, const Value& value) = 0;
    // The text and background colours of the character format at the selection start; Unset
    // without a text.
    virtual KVColor GetSelectionTextColor() = 0;
    virtual KVColor GetSelectionBackgroundColor() = 0;
    // After a style change at a caret the typing format is the format there.
    virtual void SyncTypingFont() = 0;
};

// The target of a text pane: its display (may be null) and its text (may be null: then nothing
// changes and the validations see an empty selection).
class KMPaneCommandTarget : public KMFolioTextCommandTarget {
public:
    // The undo action of setting a font from the font menu.
    static constexpr int kFontUndo = KVFolioCmdHandler::kFontUndo;
    static constexpr const char* kFontEvent = "Font";

    KMPaneCommandTarget(KVTextDisplay* display, KVFolioText* text);

    bool Perform(Action action, const Value& value) override;
    bool Validate(Check check, KVCommandUIObject& item, const Value& value) override;
    KVColor GetSelectionTextColor() override;
    KVColor GetSelectionBackgroundColor() override;
    void SyncTypingFont() override;

private:
    void SetFont(const std::string& name);

    KVTextDisplay* mDisplay;
    KVFolioText* mText;
    KVTextPaneCommandHandler mHandler;
};
