#include "xml/Text/KVXMLParagraphNodeWriter.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "xml/Images/KVXMLPictureWriter.h"
#include "xml/Text/KVXMLFolioTextNodeWriter.h"
#include "xml/Text/KVXMLParagraphUserData.h"
#include "xml/Text/KVXMLRunFormats.h"
#include "xml/Values/KVXMLParagraphAttributes.h"

struct KVXMLParagraphNodeWriter::StyleRunPiece {
    // The characters written: the run clipped to the paragraph without its break.
    KVGenericRange<int> range;
    // The run within the paragraph with its break, whose format the run carries.
    KVGenericRange<int> formatRange;
    bool embedded;
    // The run's style record (KVStyleRunIterator::GetStyleIndex).
    std::int64_t styleIndex;
    // The format of `formatRange`; only for a run without an embedded object.
    KVFontDesc format;
};

void KVXMLParagraphNodeWriter::Write() {
    WriteAttributes();
    WriteContent();
}

KVParagraphDesc KVXMLParagraphNodeWriter::GetParagraphDesc() const {
    return GetText().GetParagraphDesc(KVRangeSpec(mParagraph));
}

void KVXMLParagraphNodeWriter::WriteAttributes() {
    KVXMLParagraphAttributes(GetDocument()).Write(GetParagraphDesc());
}

std::unique_ptr<KVXMLNodeWriter> KVXMLParagraphNodeWriter::CreateTextRunWriter(KVGenericRange<int> run,
                                                                               const KVFontDesc& format) {
    return std::make_unique<KVXMLFolioTextNodeWriter>(GetText(), run, format, GetDocument());
}

// Dual dialogues, omitted scenes and header fields are the writers of the texts that hold them.
std::unique_ptr<KVXMLNodeWriter> KVXMLParagraphNodeWriter::CreateEmbeddedObjectWriter(
    KVGenericRange<int> run) {
    const KVEmbeddedObjectRef object = GetText().GetEmbeddedRefAt(run.start);
    if (object.IsNull() || object.GetKind() != kImageType) return nullptr;
    // A record too damaged to read writes nothing.
    const std::optional<KVEmbeddedImage> image =
        KVEmbeddedRefLoading::Load<KVEmbeddedImage>(object.GetEngineObject());
    if (!image) return nullptr;
    return std::make_unique<KVXMLPictureWriter>(GetDocument(), *image);
}

std::vector<KVXMLParagraphNodeWriter::StyleRunPiece> KVXMLParagraphNodeWriter::CollectRuns(
    KVXMLRunFormats& formats) const {
    std::vector<StyleRunPiece> pieces;
    const KVGenericRange<int> walked{mParagraph.start,
                                     std::min(mParagraph.end + 1, GetText().GetTextLength())};
    for (const KVXMLRunFormats::Run& run : formats.RunsOf(walked)) {
        const int start = std::max(run.start, mParagraph.start);
        const int end = std::min(run.end, walked.end);
        pieces.push_back({{start, std::min(end, mParagraph.end)},
                          {start, std::min(end, mParagraph.end + 1)},
                          run.embedded,
                          run.styleIndex,
                          KVFontDesc()});
    }
    return pieces;
}

std::vector<KVXMLParagraphNodeWriter::StyleRunPiece> KVXMLParagraphNodeWriter::CollectRuns() const {
    std::vector<StyleRunPiece> pieces;
    // The walk keeps the text's engine document locked: nothing else may run on it meanwhile.
    KVStyleRunIterator runs(GetText(), KVRangeSpec(mParagraph.start, mParagraph.end + 1));
    while (const KVStyleRun* run = runs.Next()) {
        const int start = std::max(static_cast<int>(run->GetStart()), mParagraph.start);
        const int end = static_cast<int>(run->GetEnd());
        pieces.push_back({{start, std::min(end, mParagraph.end)},
                          {start, std::min(end, mParagraph.end + 1)},
                          run->GetEmbeddedObject() != nullptr,
                          runs.GetStyleIndex(),
                          KVFontDesc()});
    }
    return pieces;
}

void KVXMLParagraphNodeWriter::MergeEqualRuns(std::vector<StyleRunPiece>& pieces) const {
    // Neighbouring runs of one format (left apart by the way the text was built) are one run; the
    // merged run keeps the format its pieces share. Merged in place: the first `kept` pieces are
    // the runs so far.
    KVXMLRunFormats* formats = GetRunFormats();
    std::size_t kept = 0;
    for (StyleRunPiece& piece : pieces) {
        const bool text = !piece.embedded;
        if (text)
            piece.format = formats ? formats->Get(piece.styleIndex, piece.formatRange)
                                   : GetText().GetFontDesc(KVRangeSpec(piece.formatRange));
        StyleRunPiece* last = kept > 0 ? &pieces[kept - 1] : nullptr;
        if (text && last && !last->embedded && piece.format == last->format) {
            last->range.end = piece.range.end;
            last->formatRange.end = piece.formatRange.end;
            continue;
        }
        if (&pieces[kept] != &piece) pieces[kept] = std::move(piece);
        ++kept;
    }
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(kept), pieces.end());
}

void KVXMLParagraphNodeWriter::WriteContent() {
    KVXMLRunFormats* formats = GetRunFormats();
    const KVGenericRange<int> walked{mParagraph.start,
                                     std::min(mParagraph.end + 1, GetText().GetTextLength())};
    std::vector<StyleRunPiece> pieces =
        formats && formats->Answers(walked) ? CollectRuns(*formats) : CollectRuns();
    MergeEqualRuns(pieces);
    for (const StyleRunPiece& piece : pieces) {
        std::unique_ptr<KVXMLNodeWriter> writer = piece.embedded
                                                      ? CreateEmbeddedObjectWriter(piece.range)
                                                      : CreateTextRunWriter(piece.range, piece.format);
        if (writer) writer->Write();
    }
    WriteUserParagraphData();
}

void KVXMLParagraphNodeWriter::WriteUserParagraphData() {
    const KVUserDataCollection* data = GetParagraphUserData();
    if (data) KVXMLParagraphUserData::WriteItems(GetDocument(), GetText(), mParagraph, *data);
}
