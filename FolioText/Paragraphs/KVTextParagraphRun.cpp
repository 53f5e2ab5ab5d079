#include "FolioText/Paragraphs/KVTextParagraphRun.h"

#include "Common/Document/KVUserDataCollection.h"

KVTextParagraphRun::KVTextParagraphRun() : mUserData(KVUserDataCollection::Create()) {}
