/*
 * Merges saved scripts in two stages: it reads every file into memory, then writes them into one
 * document. FindUnreadableFiles reads once and keeps the results in mBaseDocument and mAppended;
 * CombineInto asks it again as its gate, then takes those results over. The base goes in first,
 * since the other files are placed behind its text, and AddContentsEntry runs after each one to
 * list its starting page.
 */
#include "dialogs/Combine/KVFileCombiner.h"

#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVFile.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVTextXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

// The file as a native document; null for a file the reader refuses (it does not parse, or it
// is no script or text document) or cannot read.
std::unique_ptr<KVXMLDocument> Open(const KVFileSpec& file) {
    try {
        return KVXMLDocumentFactory::GetInstance().OpenFile(KVFile(file));
    } catch (const KVException&) {
        return nullptr;
    }
}

}  // namespace

KVFileCombiner::KVFileCombiner(KVFileSpec base, std::vector<KVFileSpec> files)
    : mBase(std::move(base)), mFiles(std::move(files)) {}

KVFileCombiner::~KVFileCombiner() = default;

std::string KVFileCombiner::GetNameWithoutExtension(const std::string& path) {
    // The dot is searched for in the last component only, and from its end: "/a.b/Draft.2.xml"
    // gives "Draft.2", and the dot in the folder name plays no part.
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::vector<std::string> KVFileCombiner::FindUnreadableFiles() {
    if (!mRead) {
        mRead = true;
        mBaseDocument = Open(mBase);
        mAppended.clear();
        for (const KVFileSpec& file : mFiles) mAppended.push_back(Open(file));
    }
    std::vector<std::string> names;
    // The base only has to open, while an appended file must also be a KVTextXMLDocument, the type
    // CombineInto casts to; a null entry fails the dynamic_cast as well.
    if (!mBaseDocument) names.push_back(GetNameWithoutExtension(mBase.GetPath()));
    for (std::size_t i = 0; i < mFiles.size(); ++i)
        if (!dynamic_cast<KVTextXMLDocument*>(mAppended[i].get()))
            names.push_back(GetNameWithoutExtension(mFiles[i].GetPath()));
    return names;
}

bool KVFileCombiner::CombineInto(KVSPDocument* document) {
    if (!document) return false;
    // Every file is read before the document changes: a damaged one leaves it as it was made.
    if (!FindUnreadableFiles().empty()) return false;
    const std::unique_ptr<KVXMLDocument> base = std::move(mBaseDocument);
    std::vector<std::unique_ptr<KVXMLDocument>> appended = std::move(mAppended);
    mAppended.clear();
    KVUsageAnalytics::TrackEvent(kUsageEvent, kUsageEvent, std::string());
    KVScript* script = document->GetScript();
    if (script && script->GetCharacterTraits()) script->GetCharacterTraits()->Clear();
    base->ReadInto(*document);
    KVSPText* text = document->GetText();
    if (!text) return false;
    // The return closes the title page's last paragraph, and the empty one behind it starts a new
    // page, so the contents list stands apart from the base's title text.
    if (KVMultiPageText* titlePage = document->GetTitlePageText()) {
        const int end = titlePage->GetTextSize();
        titlePage->SetText(KVString("\r"), KVRangeSpec(end));
        const int last = titlePage->GetTextSize();
        titlePage->SetParagraphDesc(KVParagraphDesc::MakeNewPage(true), KVRangeSpec(last, last));
    }
    AddContentsEntry(*document, mBase, 0);
    int length = text->GetTextSize();
    for (std::size_t i = 0; i < mFiles.size(); ++i) {
        auto& file = static_cast<KVTextXMLDocument&>(*appended[i]);
        file.SetDocument(document);
        // ReadContent is given no position, so the selection set here marks where the file goes:
        // the end of the text so far.
        text->SetSelection(KVRangeSpec(length), KVFolioText::CaretDisplay::kHidden);
        file.ReadContent();
        // With 500 characters before this file, the new-page format goes to 501 to 502 and the
        // contents line asks for the page at 502. The format comes first because it decides which
        // page that is.
        text->SetParagraphDesc(KVParagraphDesc::MakeNewPage(true), KVRangeSpec(length + 1, length + 2));
        AddContentsEntry(*document, mFiles[i], length + 2);
        length = text->GetTextSize();
    }
    if (script) script->ScriptChanged();
    text->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    document->SetModified(true);
    document->InvalidateWindow();
    KVNotificationCenter::GetInstance().PostNotification("Active Document Changed", nullptr);
    if (script) KVNotificationCenter::GetInstance().PostNotification(KVScript::kScriptChanged, script);
    return true;
}

void KVFileCombiner::AddContentsEntry(KVSPDocument& document, const KVFileSpec& file, int position) {
    KVMultiPageText* titlePage = document.GetTitlePageText();
    KVSPText* text = document.GetText();
    if (!titlePage || !text) return;
    const int page = text->GetPageIndexAt(KVRangeSpec(position), KVFolioText::PageLayout::kLayOut) + 1;
    int end = titlePage->GetTextSize();
    // Tab stop and indent go on the empty last paragraph before its text arrives; the return
    // written at the end leaves another empty one for the next call.
    titlePage->SetTab(KVStyleRunInfo(kContentsTabStop, KVStyleRunInfo::kRightTab, true),
                      KVRangeSpec(end, end));
    titlePage->SetParagraphDesc(KVParagraphDesc::MakeRightIndent(kContentsRightIndent),
                                KVRangeSpec(end, end));
    const KVFontDesc font = titlePage->GetFontDesc(KVRangeSpec(end, end));
    KVFontDesc leader = font;
    leader.SetStyle(kLeaderStyle);
    titlePage->SetText(KVString(GetNameWithoutExtension(file.GetPath()) + "\t"), KVRangeSpec(end));
    end = titlePage->GetTextSize();
    // The tab was inserted last, so end - 1 to end covers it alone. The plain font is then set
    // over the number and return, which keeps the leader's style on the tab.
    titlePage->SetFontDesc(leader, KVRangeSpec(end - 1, end), KVFolioText::UndoRecording::kNone);
    titlePage->SetText(KVString(std::to_string(page) + "\r"), KVRangeSpec(end));
    titlePage->SetFontDesc(font, KVRangeSpec(end, titlePage->GetTextSize()),
                           KVFolioText::UndoRecording::kNone);
}
