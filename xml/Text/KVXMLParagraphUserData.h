#pragma once
// KVXMLParagraphUserData: the "UserParagraphData" elements of a paragraph.

#include "Common/Text/KVGenericRange.h"

class KVFolioText;
class KVUserDataCollection;
class KVXML;

// In the file, the "Offset" anchors of a paragraph's user data count its characters without the
// embedded objects; in the text they count the objects too.
namespace KVXMLParagraphUserData {

// Keeps a copy of the cursor's "UserParagraphData" element as a fragment of the collection
// (nothing for a collection that keeps no fragments).
void ReadItem(const KVXML& document, KVUserDataCollection& collection);
// After reading: the anchors of the fragments count the embedded objects of the paragraph
// {start, end} again.
void CountEmbeddedObjects(KVFolioText& text, KVGenericRange<int> paragraph, KVUserDataCollection& collection);
// Appends a copy of every fragment of the collection to the cursor's element, its anchors leaving
// out the embedded objects of the paragraph {start, end}. The collection, its fragments and the
// text are left as they are.
void WriteItems(KVXML& document, KVFolioText& text, KVGenericRange<int> paragraph,
                const KVUserDataCollection& collection);

}  // namespace KVXMLParagraphUserData
