/*
 * Edits an embedded object's text in a private copy and writes it back on commit. Open takes the
 * object, remembers each paragraph's indents and shows the copy with plain ones; CommitEdits
 * reverses this on a further copy and hands the object to the store function. The holder owns the
 * window and routes closing through a commit, so edits reach the object before the window goes.
 */
#include "script/Notes/KVScriptNoteWindow.h"

#include <algorithm>
#include <utility>

#include "Common/App/KVApp.h"
#include "Common/Core/KVSeams.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedTextRef.h"
#include "FolioText/Text/KVFolioText.h"

KVScriptNoteWindow::KVScriptNoteWindow() : mText(std::make_shared<KVFolioText>()) {}

KVScriptNoteWindow::~KVScriptNoteWindow() = default;

KVGenericRect<int> KVScriptNoteWindow::ChooseFrame(const KVGenericRect<int>& stored,
                                                   const KVGenericRect<int>& anchor) const {
    // A stored frame of width 0 with an anchor at x 100, y 50 gives the frame 120, 50, 300, 200.
    if (stored.width < 1 || stored.height < 1 || OverlapsPalettes(stored))
        return {anchor.x + kDefaultOffset, anchor.y, kDefaultWidth, kDefaultHeight};
    return stored;
}

bool KVScriptNoteWindow::OverlapsPalettes(const KVGenericRect<int>& rect) const {
    return std::any_of(mPalettes.begin(), mPalettes.end(),
                       [&rect](const KVGenericRect<int>& palette) { return palette.Intersects(rect); });
}

void KVScriptNoteWindow::Open(std::shared_ptr<KVEmbeddedTextRef> object, const KVGenericRect<int>& anchor,
                              StoreFunction store) {
    mObject = std::move(object);
    mStore = std::move(store);
    // Without an object the window is neither filled nor presented, and CommitEdits later does
    // nothing.
    if (!mObject) return;
    SetFrame(ChooseFrame(mObject->GetBounds(), anchor));
    mText->CopyFrom(*mObject->GetText());
    // The object's own indents must be read before the next step overwrites them in the copy;
    // CommitEdits has no other source for them.
    mStoredIndents = TakeIndents(*mText);
    // A newly made text supplies the plain indents. The list has one entry, which ApplyIndents
    // repeats for every paragraph.
    const KVParagraphDesc plain = KVFolioText().GetParagraphDesc(KVRangeSpec(0));
    ApplyIndents(*mText, {{plain.GetFirstIndent(), plain.GetLeftIndent(), plain.GetRightIndent()}});
    if (mText->GetTextLength() == 0) {
        if (KVApp* app = KVApp::GetApp()) {
            KVFontDesc font;
            font.SetName(app->GetDefaultFontName());
            mText->SetFontDesc(font, KVRangeSpec(0, 0), KVFolioText::UndoRecording::kRecord);
        }
    }
    Present();
}

namespace {

// The ranges of the text's paragraphs in order (one for an empty text).
std::vector<KVGenericRange<int>> ParagraphsOf(KVFolioText& text) {
    std::vector<KVGenericRange<int>> paragraphs{text.GetParagraphRange(0)};
    const int length = text.GetTextLength();
    // Starting at 1 or later lets an empty text leave at once with its single entry. Each step
    // moves at least one character on, so the loop ends even where a paragraph's end does not
    // advance. A paragraph starting at the text's end is left out.
    for (int offset = std::max(paragraphs.back().end, 1); offset <= length;) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(offset);
        if (paragraph.start != paragraphs.back().start && paragraph.start < length)
            paragraphs.push_back(paragraph);
        offset = std::max(paragraph.end, offset + 1);
    }
    return paragraphs;
}

}  // namespace

std::vector<KVScriptNoteWindow::Indents> KVScriptNoteWindow::TakeIndents(KVFolioText& text) {
    std::vector<Indents> indents;
    for (const KVGenericRange<int>& paragraph : ParagraphsOf(text)) {
        const KVParagraphDesc desc = text.GetParagraphDesc(KVRangeSpec(paragraph.start));
        indents.push_back({desc.GetFirstIndent(), desc.GetLeftIndent(), desc.GetRightIndent()});
    }
    return indents;
}

// Paragraph n takes the n-th indents; paragraphs beyond the list take the last.
void KVScriptNoteWindow::ApplyIndents(KVFolioText& text, const std::vector<Indents>& indents) {
    if (indents.empty()) return;
    std::size_t index = 0;
    for (const KVGenericRange<int>& paragraph : ParagraphsOf(text)) {
        // With two entries and four paragraphs the indexes used are 0, 1, 1, 1.
        const Indents& given = indents[std::min(index++, indents.size() - 1)];
        text.SetParagraphDesc(KVParagraphDesc::MakeIndents(given.first, given.left, given.right),
                              KVRangeSpec(paragraph.start, std::max(paragraph.start, paragraph.end)));
    }
}

void KVScriptNoteWindow::CommitEdits() {
    if (!mObject) return;
    // The indents go back in a separate text, so the window keeps its plain ones and can go on
    // being edited after a commit.
    KVFolioText stored;
    stored.CopyFrom(*mText);
    ApplyIndents(stored, mStoredIndents);
    mObject->CopyTextFrom(stored);
    mObject->SetBounds(GetFrame());
    if (mStore) mStore(*mObject);
}

KVScriptNoteWindowHolder::~KVScriptNoteWindowHolder() {
    Close();
}

void KVScriptNoteWindowHolder::Hold(std::unique_ptr<KVScriptNoteWindow> window) {
    Close();
    mWindow = std::move(window);
}

void KVScriptNoteWindowHolder::Commit() {
    if (mWindow) mWindow->CommitEdits();
}

void KVScriptNoteWindowHolder::Close() {
    if (mClosing || !mWindow) return;
    // The flag is cleared on every way out, exceptions included. The local window is declared
    // later and so destroyed earlier, which means that a close arriving from its destructor still
    // finds the flag set.
    struct Closing {
        bool& flag;
        explicit Closing(bool& closing) : flag(closing) { flag = true; }
        ~Closing() { flag = false; }
    } closing(mClosing);
    std::unique_ptr<KVScriptNoteWindow> window = std::move(mWindow);
    window->CommitEdits();
    // A window that deletes itself is let go of; the holder deletes any other.
    if (window->Close()) (void)window.release();
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kScriptNoteWindowFactorySeam("script.KVScriptNoteWindowFactory",
                                                     &KVScriptNoteWindowFactory::IsFilled);

}  // namespace
