#include "interchange/Export/KVLayoutTextExportObjectBase.h"

#include <algorithm>

#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::int32_t kDoubleSpacing = 0x20000;
constexpr std::int32_t kTripleSpacing = 0x30000;

std::string Spaces(int count) {
    return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string();
}

bool IsLineBreakCharacter(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\u2028';
}

}  // namespace

KVLayoutTextExportObjectBase::KVLayoutTextExportObjectBase(KVMultiPageText* text,
                                                           std::unique_ptr<KVOStream> stream,
                                                           const std::string& name, Headers headers,
                                                           SceneNumbers numbers)
    : KVDocumentExportObject(text, std::move(stream), name, kFileKind),
      mHeaders(headers),
      mSceneNumbers(numbers),
      mTextArea(text ? text->GetViewRect() : KVGenericRect<int>()) {}

std::int32_t KVLayoutTextExportObjectBase::GetStepCount() {
    return GetTextLength();
}

int KVLayoutTextExportObjectBase::ToColumns(double points) {
    return static_cast<int>(points / kPointsPerInch * kColumnsPerInch);
}

bool KVLayoutTextExportObjectBase::DoStep(std::int32_t& position) {
    const int length = GetTextLength();
    if (length == 0) {
        if (mHeaders == Headers::kOn && GetText()) WritePageHeader(0);
        return false;
    }
    position = WriteLine(position);
    return position < length;
}

void KVLayoutTextExportObjectBase::WritePageHeader(int pageIndex) {
    if (pageIndex == mLastPageIndex) return;
    mLastPageIndex = pageIndex;
    KVMultiPageText& text = *GetText();
    const KVHeaderMgr& headers = text.GetMultiPageData().headerMgr;
    if (pageIndex == 0 && !headers.headerFirstPage) return;
    if (pageIndex != 0) Write("\f");
    std::unique_ptr<KVFolioText> header = headers.CreateHeaderText(text.GetViewRect());
    text.ExpandHeaderFields(*header, pageIndex);
    KVString shown = header->GetText(KVRangeSpec(0, header->GetTextLength()),
                                     KVFolioText::CaseMapping::kAsShown, KVFolioText::EmbeddedMarks::kStrip);
    shown.StraightenQuotes();
    std::string line = shown.StdString();
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    Write(Spaces(kHeaderColumn - static_cast<int>(line.size())));
    Write(line);
    Write(kLineEnd);
    Write(kLineEnd);
}

std::string KVLayoutTextExportObjectBase::NumberText(int position) const {
    KVSPText* script = GetScriptText();
    KVSceneNumberMgr* numbers = script ? script->GetTextData().GetSceneNumberMgr() : nullptr;
    if (!numbers || mSceneNumbers == SceneNumbers::kOff) return std::string();
    return numbers->GetParagraphDataText(0, KVPositionSpec(position));
}

int KVLayoutTextExportObjectBase::WriteLine(int position) {
    KVMultiPageText& text = *GetText();
    const int length = GetTextLength();
    const KVGenericRange<int> line = text.GetLineRange(position);
    const int next = std::max(line.end, position + 1);
    // The line's text without the carriage return or the blank it ends at.
    int end = std::min(line.end, length);
    if (end > position) {
        const char16_t last = text.GetCharacterAt(end - 1);
        if (IsLineBreakCharacter(last) || last == u' ') --end;
    }
    // A line after the first of its paragraph keeps the paragraph found at its first line.
    if (!mParagraphDesc || position < mParagraph.start || position >= mParagraph.end) {
        mParagraph = text.GetParagraphRange(position);
        mParagraphDesc.reset();
    }
    const bool firstLine = line.start == mParagraph.start;
    const int page = text.GetPageIndexAt(KVRangeSpec(position), KVFolioText::PageLayout::kLayOut);
    const std::string shown = TextOf({position, end});
    if (mHeaders == Headers::kOn) WritePageHeader(page);
    if (shown.empty()) return next;
    if (!mParagraphDesc) mParagraphDesc = text.GetParagraphDesc(KVRangeSpec(position));
    const KVParagraphDesc& paragraph = *mParagraphDesc;
    if (firstLine) {
        for (int k = ToColumns(paragraph.GetSpaceBefore()); k > 0; --k) Write(kLineEnd);
    }
    if (paragraph.GetSpacing() == kDoubleSpacing) Write(kLineEnd);
    if (paragraph.GetSpacing() == kTripleSpacing) {
        Write(kLineEnd);
        Write(kLineEnd);
    }
    const KVGenericRect<int> box = text.GetCharacterRect(
        KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument, KVRangeSpec(position));
    const int indent = ToColumns(box.x - mTextArea.x);
    int spaces = indent;
    KVSPText* script = GetScriptText();
    KVSceneNumberMgr* numbers = script ? script->GetTextData().GetSceneNumberMgr() : nullptr;
    const std::string number = firstLine ? NumberText(position) : std::string();
    if (numbers && !number.empty() && numbers->GetShowLeft()) {
        const int d = spaces - static_cast<int>(number.size());
        if (d >= 6) {
            Write(Spaces(d - 5));
            spaces = 5;
        } else {
            spaces = d;
        }
        WriteLineText(number);
    }
    Write(Spaces(spaces));
    WriteLineText(shown);
    if (numbers && !number.empty() && numbers->GetShowRight()) {
        const int right = ToColumns(numbers->GetRightPosition());
        const int column = indent + static_cast<int>(shown.size());
        Write(Spaces(right - column - static_cast<int>(number.size())));
        WriteLineText(number);
    }
    Write(kLineEnd);
    return next;
}
