#include "script/Numbers/KVSceneNumberMgr.h"

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVUnitConversion.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"
#include "script/Text/KVSPText.h"

namespace {

KVFontSpec MakeDefaultFont() {
    return KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White);
}

KVSPParagraphDataMgr* ParagraphDataOf(KVSPText* text) {
    return text ? text->GetParagraphDataMgr() : nullptr;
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
