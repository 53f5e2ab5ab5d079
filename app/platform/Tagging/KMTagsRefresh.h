#pragma once
// KMTagsRefresh: what follows a change of tags the tags commands did not make themselves.

class KVSPText;

// An undo or redo of tag changes (a category added, a tag removed) changes the script's tags
// behind the lists that show them: the front window's tag display rebuilds its lists and its tag
// editor (the tags pane follows the script's change messages itself). Main thread only.
namespace KMTagsRefresh {

// The refresh after an undo or redo of the text's tag changes.
void AfterTagsUndo(KVSPText& text);
// Makes AfterTagsUndo the tag undo record's refresh (KVTagsUndo::SetRefresh).
void Install();

}  // namespace KMTagsRefresh
