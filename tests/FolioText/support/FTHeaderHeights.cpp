#include "tests/FolioText/support/FTHeaderHeights.h"

#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

namespace FolioTesting {

namespace {

// The engine leaves out the space before the text's first line, so the space goes before the
// second of two lines.
void SetHeight(KVFolioText& text, int points) {
    // From an empty text: what replaces the default header field would take the field's style.
    text.CopyFrom(KVFolioText());
    text.SetText(KVString("x\rx"), KVRangeSpec(0, 0));
    const int lines = text.GetDocumentHeight();
    text.SetParagraphDesc(KVParagraphDesc::MakeSpaceBefore(points - lines), KVRangeSpec(2, 3));
}

}  // namespace

void SetHeaderFooterHeights(KVHeaderMgr& headers, int header, int footer) {
    SetHeight(headers.GetHeaderText(), header);
    SetHeight(headers.GetFooterText(), footer);
}

}  // namespace FolioTesting
