/*
 * Answers page labels and length texts from laid-out paragraphs that are made on demand and kept.
 * Both questions choose by mScenesAlone between the whole text's paragraphs and those of one
 * scene, and both ways share a page height that is asked for once.
 */
#include "xml/Nodes/KVXMLScenePagination.h"

#include <exception>

#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Scenes/KVOmittedSceneMarkers.h"
#include "script/Scenes/KVScene.h"
#include "script/Text/KVSPTextParts.h"

KVXMLScenePagination::KVXMLScenePagination(KVSPTextParts& text,
                                           const std::vector<TextEngine::ParagraphExtent>* ranges)
    : mText(text), mRanges(ranges) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
KVXMLScenePagination::~KVXMLScenePagination() = default;

const KVLaidOutParagraphs& KVXMLScenePagination::Paragraphs() {
    if (!mParagraphs) {
        KVMultiPageText& paged = mText.GetPagedText();
        // The whole text is laid out before the paragraphs are read from it.
        TextEngine::LayoutRange(paged.GetEngineRef(), 0, paged.GetTextLength());
        mParagraphs = mRanges ? std::make_unique<KVLaidOutParagraphs>(paged, *mRanges)
                              : std::make_unique<KVLaidOutParagraphs>(paged);
        // Called for its effect: the whole-text branch of GetLengthText uses mUsablePageHeight
        // directly after Paragraphs().
        UsablePageHeight();
        mOmitted = std::make_unique<KVOmittedSceneMarkers>(mText.GetWholeText());
        ++mLayoutReads;
    }
    return *mParagraphs;
}

// Without print services there is no page to measure against: the lengths are then written as
// "0", and the save goes on.
int KVXMLScenePagination::UsablePageHeight() {
    if (!mUsablePageHeightRead) {
        // Set before the attempt, so a failure is remembered as 0 and not tried again for the next
        // scene.
        mUsablePageHeightRead = true;
        try {
            mUsablePageHeight = KVPageLengthUtils::GetUsablePageHeight(mText.GetPagedText());
        } catch (const std::exception&) {
            mUsablePageHeight = 0;
        }
    }
    return mUsablePageHeight;
}

const KVLaidOutParagraphs& KVXMLScenePagination::SceneParagraphs(const KVScene& scene) {
    // Only the last scene is kept, known by its heading offset: asking for label and length of one
    // scene together costs one layout, while asking for scenes A, B, A costs three.
    if (!mSceneParagraphs || mSceneOffset != scene.GetOffset()) {
        // Dropped first, so that a throw while building leaves null, not another scene's
        // paragraphs.
        mSceneParagraphs.reset();
        mSceneParagraphs = std::make_unique<KVLaidOutParagraphs>(mText.GetPagedText(), scene.GetRange());
        mSceneOffset = scene.GetOffset();
    }
    return *mSceneParagraphs;
}

std::string KVXMLScenePagination::GetPageLabel(const KVScene& scene) {
    return scene.GetPageLabel(mScenesAlone ? SceneParagraphs(scene) : Paragraphs());
}

std::string KVXMLScenePagination::GetLengthText(const KVScene& scene) {
    if (mScenesAlone) {
        const KVLaidOutParagraphs& paragraphs = SceneParagraphs(scene);
        // Paragraphs() may never have run on this path, so the height is fetched here; mOmitted
        // may be null for the same reason, and null is passed.
        if (UsablePageHeight() <= 0) return "0";
        return scene.GetLengthText(scene.GetRange(paragraphs), paragraphs, mUsablePageHeight, nullptr);
    }
    const KVLaidOutParagraphs& paragraphs = Paragraphs();
    if (mUsablePageHeight <= 0) return "0";
    return scene.GetLengthText(scene.GetRange(paragraphs), paragraphs, mUsablePageHeight, mOmitted.get());
}
