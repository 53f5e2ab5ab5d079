// What an RTF read leaves: the plain text, the screenplay's paragraphs, or a text document's
// runs and paragraph formats, laid out once.
#include <algorithm>
#include <optional>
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
#include "FolioText/Text/KVParagraphAppender.h"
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
        // Each paragraph's runs go in one after another, without a copy of their text.
        for (const Paragraph& paragraph : mParagraphs) {
            paragraphs.Add(std::string_view(), paragraph.element);
            for (const Run& run : paragraph.runs) paragraphs.Extend(run.text);
        }
        paragraphs.FillScript(*script);
        return;
    }
    if (!FillTextInOneInsertion(*text, mParagraphs)) FillTextFormatByFormat(*text, mParagraphs);
    text->ChangeSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    if (KVUndoMgr* undo = text->GetUndoMgr()) undo->ClearAll();
}

namespace {

// A paragraph's format as the text takes it; none for one read without alignment or indents.
std::optional<KVParagraphDesc> FormatOf(const KVRTFImportObject::Paragraph& paragraph) {
    if (paragraph.alignment == 0 && paragraph.leftIndent == -1 && paragraph.rightIndent == -1)
        return std::nullopt;
    KVParagraphDesc desc = KVParagraphDesc::MakeAlignment(paragraph.alignment);
    if (paragraph.leftIndent != -1) desc.SetLeftIndent(paragraph.leftIndent);
    if (paragraph.rightIndent != -1) desc.SetRightIndent(paragraph.rightIndent);
    return desc;
}

KVFontDesc FontOf(const KVRTFImportObject::Run& run) {
    return KVFontDesc(KVFontSpec(run.fontName, run.pointSize, run.styleBits, KVColor::Black, KVColor::White));
}

KVFontDesc DefaultFont() {
    return KVFontDesc(KVFontSpec(KVAppFonts::kScreenplayFamily, 12, 0, KVColor::Black, KVColor::White));
}

// At most this many fonts and paragraph formats are interned; a file with more (each looked for
// among those before it) is filled format by format.
constexpr std::size_t kMaxInterned = 256;

// The position of an equal value in the list, which takes it when it holds none.
template <class Value>
std::size_t IndexIn(std::vector<Value>& list, const Value& value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return i;
    list.push_back(value);
    return list.size() - 1;
}

}  // namespace

bool KVRTFImportObject::FillTextInOneInsertion(KVFolioText& text, const std::vector<Paragraph>& paragraphs) {
    // What each paragraph break and run is made of: the break in the font before it (the last
    // run's, as the attributed text takes it), the paragraph in its format, the first format of
    // each list being the one the text starts in.
    std::vector<KVFontDesc> fonts{DefaultFont()};
    std::vector<std::optional<KVParagraphDesc>> formats{std::nullopt};
    struct Piece {
        std::u16string units;
        std::size_t font = 0;
        std::optional<std::size_t> format;  // the paragraph format from the break on
    };
    // The samples the formats are kept from stay at the start while the text goes in after
    // them, so that their records stand where they were kept; a break then starts the text's
    // first paragraph in its format, and the samples and that break go once it is in.
    std::vector<Piece> pieces;
    std::size_t last = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const std::size_t format = IndexIn(formats, FormatOf(paragraphs[i]));
        if (formats.size() > kMaxInterned) return false;
        // A paragraph's format goes with the break before it.
        pieces.push_back({u"\r", i == 0 ? 0 : last, format});
        for (const Run& run : paragraphs[i].runs) {
            // Every run's font is the one a break after it takes, even a run without text.
            last = IndexIn(fonts, FontOf(run));
            if (fonts.size() > kMaxInterned) return false;
            if (!run.text.empty()) pieces.push_back({KVString(run.text).ToUTF16(), last, std::nullopt});
        }
    }
    // A paragraph in each format, the one the text's last paragraph takes last, since what the
    // insertion leaves after itself keeps the format it stands in; one sample of each font in it.
    const std::size_t lastFormat = paragraphs.empty() ? 0 : IndexIn(formats, FormatOf(paragraphs.back()));
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < formats.size(); ++k)
        if (k != lastFormat) order.push_back(k);
    order.push_back(lastFormat);
    KVAttributedString samples;
    samples.Clear();
    std::vector<int> sampleParagraph(formats.size());
    for (std::size_t j = 0; j + 1 < order.size(); ++j) {
        sampleParagraph[order[j]] = 2 * static_cast<int>(j);
        samples.Append("x\r", fonts[0]);
    }
    const int fontsAt = 2 * static_cast<int>(order.size() - 1);
    sampleParagraph[lastFormat] = fontsAt;
    for (const KVFontDesc& font : fonts) samples.Append("x", font);
    text.SetAttributedText(samples);
    for (std::size_t k = 0; k < formats.size(); ++k)
        if (formats[k])
            text.SetParagraphDesc(*formats[k], KVRangeSpec(sampleParagraph[k], sampleParagraph[k] + 1));
    const int fontCount = static_cast<int>(fonts.size());
    const int samplesLength = text.GetTextLength();
    KVParagraphAppender appender(text);
    std::vector<int> keptFonts;
    for (int f = 0; f < fontCount; ++f)
        keptFonts.push_back(appender.KeepCharacterFormat({fontsAt + f, fontsAt + f + 1}));
    std::vector<int> keptFormats;
    for (std::size_t k = 0; k < formats.size(); ++k)
        keptFormats.push_back(appender.KeepParagraphFormat(sampleParagraph[k]));
    const bool kept = std::all_of(keptFonts.begin(), keptFonts.end(), [](int f) { return f >= 0; }) &&
                      std::all_of(keptFormats.begin(), keptFormats.end(), [](int f) { return f >= 0; });
    if (!kept) {
        text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
        return false;
    }
    for (Piece& piece : pieces)
        appender.Append(std::move(piece.units), keptFonts[piece.font],
                        piece.format ? keptFormats[*piece.format] : -1);
    appender.Flush();
    text.SetText(KVString(""), KVRangeSpec(0, std::min(samplesLength + 1, text.GetTextLength())));
    return true;
}

void KVRTFImportObject::FillTextFormatByFormat(KVFolioText& text, const std::vector<Paragraph>& paragraphs) {
    KVAttributedString string;
    string.Clear();
    std::vector<int> starts;
    starts.reserve(paragraphs.size() + 1);
    KVFontDesc last(KVFontSpec(KVAppFonts::kScreenplayFamily, 12, 0, KVColor::Black, KVColor::White));
    // Consecutive characters in one format go in as one run: the text takes each run's format
    // with a format change of its own.
    std::string pending;
    const auto flush = [&] {
        if (!pending.empty()) string.Append(pending, last);
        pending.clear();
    };
    int units = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        starts.push_back(units);
        for (const Run& run : paragraphs[i].runs) {
            const KVFontDesc font(
                KVFontSpec(run.fontName, run.pointSize, run.styleBits, KVColor::Black, KVColor::White));
            if (!(font == last)) {
                flush();
                last = font;
            }
            pending += run.text;
            units += KVAttributedString::UnicodeLength(run.text);
        }
        if (i + 1 < paragraphs.size()) {
            pending += '\r';
            ++units;
        }
    }
    flush();
    starts.push_back(units + 1);
    text.SetAttributedText(string);
    {
        // Every paragraph's format goes in before the text is laid out, once, after the last.
        const KVTextUpdateScope suspended(text, false);
        KVLayoutBatch layout(text);
        // Consecutive paragraphs in one format take it together.
        const auto sameFormat = [](const Paragraph& a, const Paragraph& b) {
            return a.alignment == b.alignment && a.leftIndent == b.leftIndent &&
                   a.rightIndent == b.rightIndent;
        };
        for (std::size_t i = 0; i < paragraphs.size();) {
            const Paragraph& paragraph = paragraphs[i];
            std::size_t next = i + 1;
            while (next < paragraphs.size() && sameFormat(paragraph, paragraphs[next])) ++next;
            const std::size_t first = i;
            i = next;
            if (paragraph.alignment == 0 && paragraph.leftIndent == -1 && paragraph.rightIndent == -1)
                continue;
            KVParagraphDesc desc = KVParagraphDesc::MakeAlignment(paragraph.alignment);
            if (paragraph.leftIndent != -1) desc.SetLeftIndent(paragraph.leftIndent);
            if (paragraph.rightIndent != -1) desc.SetRightIndent(paragraph.rightIndent);
            text.SetParagraphDesc(desc,
                                  KVRangeSpec(starts[first], std::max(starts[first], starts[next] - 1)));
            // A range ending where an empty last paragraph starts leaves that paragraph out: it
            // takes the format at its caret.
            const int lastStart = starts[next - 1];
            if (next - first > 1 && starts[next] - 1 == lastStart)
                text.SetParagraphDesc(desc, KVRangeSpec(lastStart, lastStart));
        }
        layout.End();
    }
}
