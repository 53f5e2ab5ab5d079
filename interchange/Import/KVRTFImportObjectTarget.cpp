// What an RTF read leaves: the plain text, the screenplay's paragraphs, or a text document's
// runs and paragraph formats, laid out once.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "interchange/Import/KVImportedParagraphs.h"
#include "interchange/Import/KVRTFImportObject.h"
#include "script/Text/KVSPText.h"

void KVRTFImportObject::FillTarget() {
    if (mPlain) {
        for (std::size_t i = 0; i < mParagraphs.size(); ++i) {
            if (i > 0) *mPlain += '\r';
            for (const Run& run : mParagraphs[i].runs) {
                if (run.styleBits & kAllCapsBit) {
                    KVString upper(run.text);
                    upper.ToUpper();
                    *mPlain += upper.StdString();
                } else {
                    *mPlain += run.text;
                }
            }
        }
        return;
    }
    KVFolioText* text = GetTargetText();
    if (!text) return;
    if (auto* script = dynamic_cast<KVSPText*>(text)) {
        KVImportedParagraphs paragraphs;
        for (const Paragraph& paragraph : mParagraphs) paragraphs.Add(paragraph.Text(), paragraph.element);
        paragraphs.FillScript(*script);
        return;
    }
    KVAttributedString string;
    string.Clear();
    std::vector<int> starts;
    starts.reserve(mParagraphs.size() + 1);
    KVFontDesc last(KVFontSpec(KVAppFonts::kScreenplayFamily, 12, 0, KVColor::Black, KVColor::White));
    // Consecutive characters in one format go in as one run: the text takes each run's format
    // with a format change of its own.
    std::string pending;
    const auto flush = [&] {
        if (!pending.empty()) string.Append(pending, last);
        pending.clear();
    };
    int units = 0;
    for (std::size_t i = 0; i < mParagraphs.size(); ++i) {
        starts.push_back(units);
        for (const Run& run : mParagraphs[i].runs) {
            const KVFontDesc font(
                KVFontSpec(run.fontName, run.pointSize, run.styleBits, KVColor::Black, KVColor::White));
            if (!(font == last)) {
                flush();
                last = font;
            }
            pending += run.text;
            units += KVAttributedString::UnicodeLength(run.text);
        }
        if (i + 1 < mParagraphs.size()) {
            pending += '\r';
            ++units;
        }
    }
    flush();
    starts.push_back(units + 1);
    text->SetAttributedText(string);
    {
        // Every paragraph's format goes in before the text is laid out, once, after the last.
        const KVTextUpdateScope suspended(*text, false);
        KVLayoutBatch layout(*text);
        // Consecutive paragraphs in one format take it together.
        const auto sameFormat = [](const Paragraph& a, const Paragraph& b) {
            return a.alignment == b.alignment && a.leftIndent == b.leftIndent &&
                   a.rightIndent == b.rightIndent;
        };
        for (std::size_t i = 0; i < mParagraphs.size();) {
            const Paragraph& paragraph = mParagraphs[i];
            std::size_t next = i + 1;
            while (next < mParagraphs.size() && sameFormat(paragraph, mParagraphs[next])) ++next;
            const std::size_t first = i;
            i = next;
            if (paragraph.alignment == 0 && paragraph.leftIndent == -1 && paragraph.rightIndent == -1)
                continue;
            KVParagraphDesc desc = KVParagraphDesc::MakeAlignment(paragraph.alignment);
            if (paragraph.leftIndent != -1) desc.SetLeftIndent(paragraph.leftIndent);
            if (paragraph.rightIndent != -1) desc.SetRightIndent(paragraph.rightIndent);
            text->SetParagraphDesc(desc,
                                   KVRangeSpec(starts[first], std::max(starts[first], starts[next] - 1)));
        }
        layout.End();
    }
    text->ChangeSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    if (KVUndoMgr* undo = text->GetUndoMgr()) undo->ClearAll();
}
