// The dialogs' changes to the reference screenplay, each with the layout and pagination it leaves
// to do: one element's font through the font dialog, and its undo and redo (to compare with
// BM_FullRepagination: only that element's paragraphs are styled again); the elements dialog's OK
// after one indent changed; the reformat dialog's element change of one paragraph.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "dialogs/Elements/KVElementsDialog.h"
#include "dialogs/Font/KVFontDialogDataSource.h"
#include "dialogs/Reformat/KVReformatDialog.h"
#include "engine/text/TEOffsetQueries.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

// The reference screenplay in a document, laid out and paginated.
class DialogsDocument {
public:
    explicit DialogsDocument(int scenes) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KorvelBench::FillNewScript(*mDocument, KorvelBench::ReferenceScript(scenes));
        KVNotificationCenter::GetInstance().Perform();
        Paginate();
    }
    ~DialogsDocument() {
        mDocument.reset();
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    DialogsDocument(const DialogsDocument&) = delete;
    DialogsDocument& operator=(const DialogsDocument&) = delete;

    KVSPDocument& Document() { return *mDocument; }
    KVSPText& Text() { return *mDocument->GetText(); }
    KVUndoMgr& Undo() { return *mDocument->GetUndoMgr(); }
    int IndexOf(KVElementTypeID type) { return mDocument->GetScript()->GetElements().IndexOfType(type); }
    int Paginate() { return Text().GetPageCount(KVFolioText::PageLayout::kLayOut); }

private:
    KorvelBench::BenchEngineScope mEngine;
    std::shared_ptr<KVSPDocument> mDocument;
};

// The bound of the dialogs' changes: every block of the same document laid out and paginated again
// (BM_FullRepagination's work on a document with its pagination rules).
void BM_DialogsDocumentFullRepagination(benchmark::State& state) {
    DialogsDocument script(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        TextEngine::InvalidateAll(script.Text().GetEngineRef(), false, true);
        pages = script.Paginate();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_DialogsDocumentFullRepagination)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Action's size through the font dialog's row, as the window leaves it before OK.
void ApplyActionSize(DialogsDocument& script, int size) {
    KVFontDialogDataSource source(&script.Document(), KVFontDialogIDs::kSelectedText, nullptr, nullptr,
                                  nullptr);
    KVFontDialogItem& row = source.GetItem(
        source.IndexForIdentifier(KVFontDialogIDs::kFirstElement +
                                  static_cast<std::uint64_t>(script.IndexOf(KVElementTypes::kAction))));
    KVFontDesc desc = row.GetFontDesc();
    desc.SetSize(size);
    row.SetFontDesc(desc);
    source.Apply();
}

void BM_FontDialogElementApply(benchmark::State& state) {
    DialogsDocument script(static_cast<int>(state.range(0)));
    int size = 12;
    int pages = 0;
    for (auto _ : state) {
        size = size == 12 ? 13 : 12;
        ApplyActionSize(script, size);
        pages = script.Paginate();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FontDialogElementApply)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// Each iteration is one undo or one redo of the font dialog's step, alternately.
void BM_FontDialogElementUndoRedo(benchmark::State& state) {
    DialogsDocument script(static_cast<int>(state.range(0)));
    ApplyActionSize(script, 13);
    script.Paginate();
    bool undo = true;
    int pages = 0;
    for (auto _ : state) {
        if (undo)
            script.Undo().Undo();
        else
            script.Undo().Redo();
        undo = !undo;
        pages = script.Paginate();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_FontDialogElementUndoRedo)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// A copy taken, Dialogue's left indent moved by an eighth of an inch, OK.
void BM_ElementsDialogIndentOk(benchmark::State& state) {
    DialogsDocument script(static_cast<int>(state.range(0)));
    const int dialogue = script.IndexOf(KVElementTypes::kDialogue);
    class Selecting : public KVElementsDialog {
    public:
        Selecting(const KVElementList& list, int selected) : KVElementsDialog(list), mSelected(selected) {}

    protected:
        int GetSelectedElement() override { return mSelected; }

    private:
        int mSelected;
    };
    bool right = true;
    int pages = 0;
    for (auto _ : state) {
        Selecting dialog(script.Document().GetScript()->GetElements(), dialogue);
        dialog.SetLeftIndent(right ? 2.625 : 2.5);
        right = !right;
        dialog.ApplyTo(script.Document());
        pages = script.Paginate();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ElementsDialogIndentOk)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

// One paragraph of Action made Dialogue and back, with the layout it leaves.
void BM_ReformatElementChange(benchmark::State& state) {
    DialogsDocument script(static_cast<int>(state.range(0)));
    FolioTesting::FTTestPane pane(&script.Text());
    KVReformatDialog dialog(pane);
    const int middle = script.Text().GetTextLength() / 2;
    const int action = script.IndexOf(KVElementTypes::kAction);
    const int dialogue = script.IndexOf(KVElementTypes::kDialogue);
    bool toDialogue = true;
    for (auto _ : state) {
        dialog.SetCurrentParagraph(middle);
        dialog.ApplyElement(toDialogue ? dialogue : action);
        toDialogue = !toDialogue;
        script.Paginate();
    }
}
BENCHMARK(BM_ReformatElementChange)->Arg(124)->Arg(1240)->Unit(benchmark::kMillisecond);

}  // namespace
