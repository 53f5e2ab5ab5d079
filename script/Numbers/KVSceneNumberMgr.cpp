#include "script/Numbers/KVSceneNumberMgr.h"

#include <array>
#include <utility>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVUnitConversion.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

KVFontSpec MakeDefaultFont() {
    return KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White);
}

KVSPParagraphDataMgr* ParagraphDataOf(KVSPText* text) {
    return text ? text->GetParagraphDataMgr() : nullptr;
}

// Where each kind's text lives in a run, by kind.
struct KindField {
    std::string (KVSPParagraphRun::*get)() const;
    void (KVSPParagraphRun::*set)(const std::string&);
};
const std::array<KindField, 4> kKindFields = {{
    {&KVSPParagraphRun::GetSceneNumber, &KVSPParagraphRun::SetSceneNumber},
    {&KVSPParagraphRun::GetLabel, &KVSPParagraphRun::SetLabel},
    {&KVSPParagraphRun::GetBookmark, &KVSPParagraphRun::SetBookmark},
    {&KVSPParagraphRun::GetSummaryText, &KVSPParagraphRun::SetSummaryText},
}};

const KindField* FieldOf(int kind) {
    const bool known = kind >= 0 && kind < static_cast<int>(kKindFields.size());
    return known ? &kKindFields[static_cast<std::size_t>(kind)] : nullptr;
}

// The text before its last "." when that "." is not its first character.
std::string CutBeforeLastDot(const std::string& text) {
    const std::size_t dot = text.rfind('.');
    return dot == std::string::npos || dot == 0 ? text : text.substr(0, dot);
}

}  // namespace

KVSceneNumberMgr::KVSceneNumberMgr(KVSPText* text)
    : mText(text),
      mParagraphDataMgr(ParagraphDataOf(text)),
      mFont(MakeDefaultFont()),
      mLeftPosition(KVUnitConversion::InchesToPoints(kLeftPositionInches)),
      mRightPosition(KVUnitConversion::InchesToPoints(kRightPositionInches)) {}

std::unique_ptr<KVSceneNumberMgr> KVSceneNumberMgr::Create(int scheme, KVSPText* text) {
    auto manager = std::make_unique<KVSceneNumberMgr>(text);
    manager->SetNumberingScheme(scheme);
    return manager;
}

std::unique_ptr<KVSceneNumberMgr> KVSceneNumberMgr::Create(int scheme, const KVSceneNumberMgr& other) {
    auto manager = std::make_unique<KVSceneNumberMgr>(other);
    manager->SetNumberingScheme(scheme);
    return manager;
}

std::unique_ptr<KVSceneNumberMgr> KVSceneNumberMgr::Clone() const {
    return std::make_unique<KVSceneNumberMgr>(*this);
}

void KVSceneNumberMgr::Read(KVIStream& stream) {
    stream >> KVNamedValue(mFont, "Font") >> KVNamedValue(mShowLeft, "ShowLeft") >>
        KVNamedValue(mShowRight, "ShowRight") >> KVNamedValue(mLeftPosition, "LeftPosition") >>
        KVNamedValue(mRightPosition, "RightPosition");
    mFont.SetName(KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetFontName(mFont.GetName()));
}

void KVSceneNumberMgr::Write(KVOStream& stream) {
    stream << KVNamedValue(mFont, "Font") << KVNamedValue(mShowLeft, "ShowLeft")
           << KVNamedValue(mShowRight, "ShowRight") << KVNamedValue(mLeftPosition, "LeftPosition")
           << KVNamedValue(mRightPosition, "RightPosition");
}

void KVSceneNumberMgr::SetText(KVSPText* text) {
    mText = text;
    mParagraphDataMgr = ParagraphDataOf(text);
}

void KVSceneNumberMgr::SetFontSpec(const KVFontSpec& font) {
    mFont = font;
    if (!KVFontTable::GetInstance().Contains(mFont.GetName())) mFont.SetName(kFallbackFontName);
}

// ---- Per-paragraph texts ---------------------------------------------------------------------

std::string KVSceneNumberMgr::GetRunText(const KVSPParagraphRun& run, int kind) {
    const KindField* field = FieldOf(kind);
    return field ? (run.*field->get)() : std::string();
}

std::string KVSceneNumberMgr::GetParagraphDataText(int kind, const KVPositionSpec& position) {
    if (!mParagraphDataMgr) return {};
    const KVSPParagraphRun* run = mParagraphDataMgr->GetRunAt(position);
    return run ? GetRunText(*run, kind) : std::string();
}

void KVSceneNumberMgr::SetParagraphDataText(int kind, const std::string& text,
                                            const KVPositionSpec& position) {
    const KindField* field = FieldOf(kind);
    if (!field || !mText || !mParagraphDataMgr) return;
    const int offset = mText->ResolveOffset(position);
    if (KVSPParagraphRun* run = mParagraphDataMgr->GetRunAt(KVPositionSpec(offset))) {
        (run->*field->set)(text);
        return;
    }
    if (text.empty()) return;
    KVSPParagraphRun run;
    (run.*field->set)(text);
    mParagraphDataMgr->SetRunAt(run, offset);
}

void KVSceneNumberMgr::ClearParagraphData(int kind, const KVElement* filter) {
    const KindField* field = FieldOf(kind);
    if (!field || !mParagraphDataMgr) return;
    for (KVSPParagraphRun& run : mParagraphDataMgr->GetRuns()) {
        const int start = run.GetRange().start;
        if (filter && !(mText && mText->GetElement(KVRangeSpec(start, start)) == *filter)) continue;
        (run.*field->set)(std::string());
    }
}

void KVSceneNumberMgr::ClearSceneNumbers(const KVElement* filter) {
    ClearParagraphData(kSceneNumberKind, filter);
    if (mText)
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kSceneNumbersChanged,
                                                             mText->GetSubjectSender());
}

bool KVSceneNumberMgr::HasParagraphData(int kind) const {
    if (!FieldOf(kind) || !mParagraphDataMgr) return false;
    for (const KVSPParagraphRun& run : mParagraphDataMgr->GetRuns())
        if (!GetRunText(run, kind).empty()) return true;
    return false;
}

int KVSceneNumberMgr::FindParagraphByText(int kind, const std::string& text) const {
    if (!FieldOf(kind) || !mParagraphDataMgr) return -1;
    const std::string key = CutBeforeLastDot(text);
    for (const KVSPParagraphRun& run : mParagraphDataMgr->GetRuns())
        if (CutBeforeLastDot(GetRunText(run, kind)) == key) return run.GetRange().start;
    return -1;
}

std::vector<KVParDataInfo> KVSceneNumberMgr::CollectParagraphData(int kind) {
    std::vector<KVParDataInfo> found;
    if (!mText) return found;
    int from = 0;
    for (;;) {
        KVParDataInfo info(*this, kind, KVPositionSpec(from), KVParDataInfo::Direction::kForward);
        if (info.GetOffset() < 0) break;
        from = mText->GetParagraphRange(info.GetOffset()).end;
        found.push_back(std::move(info));
        // A last paragraph without a break ends where the text ends.
        if (from <= found.back().GetOffset()) break;
    }
    return found;
}

// ---- Scene headings --------------------------------------------------------------------------

int KVSceneNumberMgr::FindSceneParagraph(const KVPositionSpec& position) {
    if (!mText) return -1;
    int offset = mText->ResolveOffset(position);
    for (;;) {
        const int start = mText->GetParagraphRange(offset).start;
        if (mText->GetElementTypeAt(KVRangeSpec(start, start)) == KVElementTypes::kSceneHeading) return start;
        if (start <= 1) return -1;
        offset = start - 1;
    }
}

std::string KVSceneNumberMgr::GetSceneNumberAt(const KVPositionSpec& position) {
    const int start = FindSceneParagraph(position);
    return start < 0 ? std::string() : GetParagraphDataText(kSceneNumberKind, KVPositionSpec(start));
}

void KVSceneNumberMgr::SetSceneNumberAt(const std::string& number, const KVPositionSpec& position) {
    const int start = FindSceneParagraph(position);
    if (start >= 0) SetParagraphDataText(kSceneNumberKind, number, KVPositionSpec(start));
}

bool KVSceneNumberMgr::FindNextSceneHeading(int& offset, const KVPositionSpec& position) {
    offset = -1;
    if (!mText) return true;
    const int length = mText->GetTextLength();
    int start = mText->GetParagraphRange(mText->ResolveOffset(position)).end;
    while (start < length) {
        if (mText->GetElementTypeAt(KVRangeSpec(start, start)) == KVElementTypes::kSceneHeading) {
            offset = start;
            return false;
        }
        const int next = mText->GetParagraphRange(start).end;
        if (next <= start) break;
        start = next;
    }
    return true;
}
