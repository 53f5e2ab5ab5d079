#include "xml/Nodes/KVXMLScenePagination.h"

#include <exception>

#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Scenes/KVScene.h"
#include "script/Text/KVSPText.h"

KVXMLScenePagination::KVXMLScenePagination(KVSPText& text,
                                           const std::vector<TextEngine::ParagraphExtent>* ranges)
    : mText(text), mRanges(ranges) {}

KVXMLScenePagination::~KVXMLScenePagination() = default;

const KVLaidOutParagraphs& KVXMLScenePagination::Paragraphs() {
    if (!mParagraphs) {
        TextEngine::LayoutRange(mText.GetEngineRef(), 0, mText.GetTextLength());
        mParagraphs = mRanges ? std::make_unique<KVLaidOutParagraphs>(mText, *mRanges)
                              : std::make_unique<KVLaidOutParagraphs>(mText);
        // Without print services there is no page to measure against: the lengths are then
        // written as "0", and the save goes on.
        try {
            mUsablePageHeight = KVPageLengthUtils::GetUsablePageHeight(mText);
        } catch (const std::exception&) {
            mUsablePageHeight = 0;
        }
        ++mLayoutReads;
    }
    return *mParagraphs;
}

std::string KVXMLScenePagination::GetPageLabel(const KVScene& scene) {
    return scene.GetPageLabel(Paragraphs());
}

std::string KVXMLScenePagination::GetLengthText(const KVScene& scene) {
    const KVLaidOutParagraphs& paragraphs = Paragraphs();
    if (mUsablePageHeight <= 0) return "0";
    return scene.GetLengthText(scene.GetRange(paragraphs), paragraphs, mUsablePageHeight);
}
