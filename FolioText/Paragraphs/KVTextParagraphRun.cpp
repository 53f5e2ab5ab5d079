/*
 * Creates the user data a paragraph carries and passes each edit on to its anchors.
 */
#include "FolioText/Paragraphs/KVTextParagraphRun.h"

#include "Common/Document/KVUserDataCollection.h"

KVTextParagraphRun::KVTextParagraphRun() : mUserData(KVUserDataCollection::Create()) {}

void KVTextParagraphRun::OnEdit(int delta, int offset) {
    MoveUserDataAnchors(*mUserData, delta, offset);
}
