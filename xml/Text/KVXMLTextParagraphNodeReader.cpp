/*
 * Stores a fresh KVTextParagraphRun at the paragraph's start and reaches the paragraph's user data
 * through its run.
 */
#include "xml/Text/KVXMLTextParagraphNodeReader.h"

#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"

void KVXMLTextParagraphNodeReader::CreateParagraphRun() {
    KVAbstractParagraphDataMgr* manager = mText.GetParagraphDataMgr();
    if (manager) manager->SetRunAt(KVTextParagraphRun(), GetCurrentParagraph().start);
}

KVUserDataCollection* KVXMLTextParagraphNodeReader::GetOrCreateUserData() {
    // The unchecked cast relies on the runs here being KVTextParagraphRun, as CreateParagraphRun
    // stores them.
    auto* run = static_cast<KVTextParagraphRun*>(GetOrCreateParagraphRun());
    return run ? run->GetUserData().get() : nullptr;
}
