/*
 * Supplies the rich-text side of paragraph writing: user data comes from the run at the
 * paragraph's start, and tab stops follow whatever the base class writes.
 */
#include "xml/Text/KVXMLTextParagraphNodeWriter.h"

#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Text/KVXMLTabStopsNodeWriter.h"

const KVUserDataCollection* KVXMLTextParagraphNodeWriter::GetParagraphUserData() const {
    KVAbstractParagraphDataMgr* manager = mText.GetParagraphDataMgr();
    if (!manager) return nullptr;
    // The cast is checked: no run at that position, or a run of another type, ends as null just as
    // a missing manager does.
    const auto* run =
        dynamic_cast<const KVTextParagraphRun*>(manager->GetRunAt(KVPositionSpec(GetParagraph().start)));
    return run ? run->GetUserData().get() : nullptr;
}

void KVXMLTextParagraphNodeWriter::WriteContent() {
    KVXMLParagraphNodeWriter::WriteContent();
    const std::vector<KVStyleRunInfo> tabStops = mText.GetTabs(KVRangeSpec(GetParagraph()));
    if (!tabStops.empty()) KVXMLTabStopsNodeWriter(GetDocument(), tabStops).Write();
}
