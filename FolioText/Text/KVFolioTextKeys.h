#pragma once
// KVFolioTextKeys: the keys a text object handles itself.

#include "Common/Graphics/KVGeometry.h"
#include "FolioText/Text/KVFolioText.h"

class KVKey;
class KVKeyEvent;

// The navigation and editing keys of a text object and the engine typing of the others: the
// Delete keys with the shared editing-key table's word and line modifiers, the arrows, Escape,
// Home and End, and the word and line deletions. Made with the text, which it must not outlive;
// the text's CharTyped and HandleKeyDown use it. Sentence capitalisation is the text's
// KVFolioTextCapitalizer.
class KVFolioTextKeys {
public:
    explicit KVFolioTextKeys(KVFolioText& text) : mText(text) {}
    KVFolioTextKeys(const KVFolioTextKeys&) = delete;
    KVFolioTextKeys& operator=(const KVFolioTextKeys&) = delete;

    // The engine's typing of the key as the text's edit: a highlighted selection is replaced
    // first, the undo step prepared, the events and notifications posted.
    void TypeKey(const KVKeyEvent& event);
    // The deletion and navigation keys the text handles itself; answers whether it used the key.
    bool HandleOwnKey(const KVKeyEvent& event);
    // The range a key typed over the selection replaces: a paragraph break that ends a longer
    // selection stays, unless a deletion key removes whole paragraphs.
    KVGenericRange<int> GetRangeToReplace(KVGenericRange<int> selection, const KVKey& key);
    // The word and line deletions of the editing keys (KVEditingKeys), each one undo step: the
    // line deletion to the start (kBackward) or the end of the line.
    void DeleteWordBackward();
    void DeleteWordForward();
    void DeleteToLineEdge(KVFolioText::Direction direction);

private:
    bool HandleDeletionKey(const KVKeyEvent& event);
    bool HandleNavigationKey(const KVKeyEvent& event);
    bool HandleParagraphKey(const KVKeyEvent& event);
    bool HandleLineKey(const KVKeyEvent& event);
    void ExtendSelectionForDeletion();
    int GetWordStart(int offset);
    KVGenericRange<int> GetWordAround(int offset);

    KVFolioText& mText;
};
