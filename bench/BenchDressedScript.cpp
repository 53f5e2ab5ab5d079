/*
 * Turns a filled screenplay into one with a title page, header, footer and continuation marks, and
 * can save the result as a native file. Everything is edited in place through the document's own
 * text objects, with the body text filled before any dressing. Building adds a layout pass on top
 * of the dressing, and saving starts from a freshly built document each time.
 */
#include "bench/BenchDressedScript.h"

#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Rich/KVRTText.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace KorvelBench {
namespace {

using Part = KVHeaderMgr::Part;

// The empty range at the offset makes this an insertion, so what is already there moves behind it.
void InsertText(KVFolioText& text, int offset, const std::string& characters) {
    text.SetText(KVString(characters), KVRangeSpec(offset, offset));
}

void InsertField(KVFolioText& text, int offset, int kind) {
    KVEmbeddedHeaderObject field(KVEmbeddedHeaderObject::GetKindName(kind), kind);
    text.InsertEmbeddedRef(field, KVRangeSpec(offset, offset));
}

// The whole text in the screenplay face at 12 points.
void UseScreenplayFace(KVFolioText& text) {
    // The range is measured here, so a caller has to insert all its text and fields first; later
    // insertions are not covered by it.
    const KVRangeSpec all(0, text.GetTextLength());
    text.ApplyFontDesc(KVFontDesc::MakeFont(KVAppFonts::kScreenplayFamily), all,
                       KVFolioText::UndoRecording::kNone);
    text.ApplyFontDesc(KVFontDesc::MakeSize(12), all, KVFolioText::UndoRecording::kNone);
}

// The default header ("<page #>." set right) after "Scene <scene #>   <file name>   ", from the
// second page; the default footer (set right) with the date, under every page.
void MakeHeaderAndFooter(KVHeaderMgr& headers) {
    headers.ResetHeader();
    KVFolioText& header = headers.GetHeaderText();
    // The pieces go in last to first, each at offset 0, so every insertion pushes the earlier ones
    // right and the default page number stays at the end.
    InsertText(header, 0, "   ");
    InsertField(header, 0, KVEmbeddedHeaderObject::kFileNameField);
    InsertText(header, 0, "   ");
    InsertField(header, 0, KVEmbeddedHeaderObject::kSceneNumberField);
    InsertText(header, 0, "Scene ");
    UseScreenplayFace(header);
    headers.ResetFooter();
    KVFolioText& footer = headers.GetFooterText();
    // Inserting at the current length puts the date after whatever the reset left in the footer.
    InsertField(footer, footer.GetTextLength(), KVEmbeddedHeaderObject::kDateField);
    UseScreenplayFace(footer);
    headers.headerVisible = true;
    headers.headerFirstPage = false;
    headers.footerVisible = true;
    headers.footerFirstPage = true;
    headers.InvalidateHeights();
}

// The title centred a third of the way down, the author under it, the contact at the foot.
void MakeTitlePage(KVRTText& titlePage) {
    std::string lines;
    for (int blank = 0; blank < 18; ++blank) lines += "\r";
    lines += std::string(kDressedTitle) + "\r\rWritten by\r\rAnn Author";
    // Measured before the foot lines are appended, in UTF-16 units: 18 returns, 15 for the title
    // and 24 for the rest give 57, so the contact lines stay out of the centred range.
    const int centred = static_cast<int>(KVString(lines).ToUTF16().size());
    // The first of these returns ends the author's line; the other 23 make blank paragraphs.
    for (int blank = 0; blank < 24; ++blank) lines += "\r";
    lines += "Ann Author\r555 0100";
    titlePage.SetText(KVString(lines), KVRangeSpec(0, titlePage.GetTextLength()));
    titlePage.SetParagraphDesc(KVParagraphDesc::MakeAlignment(KVParagraphSpec::kAlignCenter),
                               KVRangeSpec(0, centred));
    UseScreenplayFace(titlePage);
}

}  // namespace

void DressForPrinting(KVSPDocument& document) {
    KVSPText& text = *document.GetText();
    MakeHeaderAndFooter(text.GetMultiPageData().headerMgr);
    if (const std::shared_ptr<KVRTText>& titlePage = document.GetTitlePage()) MakeTitlePage(*titlePage);
    KVMoreContinued marks = KVMoreContinued::StandardSettings();
    marks.SetSceneBottomOfPage(true);
    marks.SetSceneTopOfNext(true);
    marks.SetContinuedNumber(true);
    text.SetMoreContinued(marks);
    text.SetPageView();
    KVNotificationCenter::GetInstance().Perform();
}

std::shared_ptr<KVSPDocument> MakeDressedReferenceDocument(int scenes) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    FillNewScript(*document, ReferenceScript(scenes));
    DressForPrinting(*document);
    // The count itself is dropped; the call is made for the layout it asks for.
    document->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut);
    return document;
}

bool SaveDressedReferenceFile(int scenes, const std::string& path) {
    const std::shared_ptr<KVSPDocument> document = MakeDressedReferenceDocument(scenes);
    KVFolioXMLFile::WriteXMLFile(*document, KVFileSpec(path));
    KVNotificationCenter::GetInstance().Perform();
    // Success is read from the document's modified flag, after the notification center has run,
    // not from the write call.
    return !document->IsModified();
}

}  // namespace KorvelBench
