#pragma once
// KVTextNavigatorImp: base of the caret navigators and selection extenders of the navigation
// keys, with the character, paragraph, word and movement helpers they share.

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Keys/KVKeyHandler.h"

class KVRangeSpec;
class KVTextInterface;
class KVTextPane;

// A navigator moves the caret to a computed offset; a selection extender keeps the selection's
// anchor and moves only its moving end. Offsets are UTF-16 offsets of the pane's text, found
// through the KVRangeSpec ranges that the text resolves. Made for one key event, run once.
class KVTextNavigatorImp : public KVKeyHandler {
public:
    // Posted with no sender after every move the user made with a key.
    static constexpr const char* kUserChangedSelection = KVNotificationNames::kUserChangedSelection;

    // `pane` (not owned) may be null: the handler then does nothing.
    explicit KVTextNavigatorImp(KVTextPane* pane) : mPane(pane) {}

    // Without a pane or a text nothing happens and the answer is false; otherwise Navigate's.
    bool HandleKey() override;

    KVTextPane* GetPane() const { return mPane; }

    // The character classes of the word moves: the apostrophes U+0027, U+2018 and U+2019 are no
    // punctuation and the double quotes U+201C and U+201D are; below 0x80 the C library's classes
    // decide, above them ICU's. A carriage return is no space.
    static bool IsPunctuationCharacter(char16_t c);
    static bool IsSpaceCharacter(char16_t c);

protected:
    // The move itself, on the pane's text; the answer is HandleKey's.
    virtual bool Navigate() = 0;

    // Only while Navigate runs.
    KVTextInterface& GetText() const { return *mText; }

    bool IsPunctuation(int offset) const;
    bool IsSpace(int offset) const;
    bool IsDocumentStart(int offset) const { return offset == 0; }
    bool IsDocumentEnd(int offset) const;
    // The offset starts its whole paragraph.
    bool IsParagraphStart(int offset) const;
    // The offset ends the text of its paragraph (before the carriage return).
    bool IsParagraphEnd(int offset) const;
    // The paragraph around the offset, without its carriage return.
    KVGenericRange<int> ParagraphAround(int offset) const;
    // The laid-out line around the offset, without its last character.
    KVGenericRange<int> LineOf(int offset) const;
    int WordStart(int offset) const;
    int WordEnd(int offset) const;
    bool PunctuationBefore(int offset) const;
    bool SpaceBefore(int offset) const;
    int DocumentEnd() const;
    // The start of the selection and its moving end.
    int SelectionStart() const;
    int MovingEnd() const;

    // The selection becomes the range (drawn at once), the caret is brought into view and the
    // move is posted; true.
    bool MoveTo(const KVRangeSpec& spec);
    bool MoveCaretTo(int offset);
    // The moving end moves by a signed number of characters, keeping the anchor; the caret is
    // brought into view and the move is posted.
    void ExtendBy(int count);
    // The moving end moves to the offset; posted once more.
    void ExtendTo(int offset);

private:
    KVTextPane* mPane;
    KVTextInterface* mText = nullptr;
};

// The navigator of a key that moves nothing.
class KVNullNavigator : public KVTextNavigatorImp {
public:
    using KVTextNavigatorImp::KVTextNavigatorImp;
    bool HandleKey() override { return false; }

protected:
    bool Navigate() override { return false; }
};
