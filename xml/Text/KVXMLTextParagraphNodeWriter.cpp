#include "xml/Text/KVXMLTextParagraphNodeWriter.h"

#include "Common/Text/KVPositionSpec.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"

const KVUserDataCollection* KVXMLTextParagraphNodeWriter::GetParagraphUserData() const {
    KVAbstractParagraphDataMgr* manager = mText.GetParagraphDataMgr();
    if (!manager) return nullptr;
    const auto* run =
        dynamic_cast<const KVTextParagraphRun*>(manager->GetRunAt(KVPositionSpec(GetParagraph().start)));
    return run ? run->GetUserData().get() : nullptr;
}
