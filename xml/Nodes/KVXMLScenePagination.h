#pragma once
// KVXMLScenePagination: the pages and lengths of a screenplay's scenes, read once for one save.

#include <memory>
#include <string>
#include <vector>

class KVLaidOutParagraphs;
class KVOmittedSceneMarkers;
class KVScene;
class KVSPTextParts;
namespace TextEngine {
struct ParagraphExtent;
}

// Lays the text out once, on the first question, and reads every scene's page label and length
// from that one layout, as the scene's own queries would answer them; or, for a write that asks
// of a few scenes only (a save that keeps the rest), reads each scene asked of from the layout of
// its own paragraphs, which gives the same answers. The text must not change while the object
// lives (one write of the text).
class KVXMLScenePagination {
public:
    // The text is not owned. `ranges` (not owned; may be null): the engine's paragraph ranges of
    // the text as it is, read once for the save's other walks too.
    explicit KVXMLScenePagination(KVSPTextParts& text,
                                  const std::vector<TextEngine::ParagraphExtent>* ranges = nullptr);
    ~KVXMLScenePagination();
    KVXMLScenePagination(const KVXMLScenePagination&) = delete;
    KVXMLScenePagination& operator=(const KVXMLScenePagination&) = delete;

    // The label of the page the scene's heading lies on.
    std::string GetPageLabel(const KVScene& scene);
    // The scene's length as page-eighths text ("0" for an omitted scene, and for every scene when
    // no printer page can be had to measure against).
    std::string GetLengthText(const KVScene& scene);

    // The text's paragraphs as laid out for this save, read on the first question.
    const KVLaidOutParagraphs& GetParagraphs() { return Paragraphs(); }
    // The same for walks over scenes (their cues), which may do without: null while each scene
    // is read alone.
    const KVLaidOutParagraphs* GetParagraphsOfScenes() { return mScenesAlone ? nullptr : &Paragraphs(); }

    // From now on each scene asked of is read from the layout of its own paragraphs, unless the
    // whole text was read already.
    void ReadScenesAlone() { mScenesAlone = mParagraphs == nullptr; }

    // How many times the text was read for its layout (once at most).
    int GetLayoutReads() const { return mLayoutReads; }

private:
    const KVLaidOutParagraphs& Paragraphs();
    // The layout of the scene's own paragraphs, kept for the next question about it.
    const KVLaidOutParagraphs& SceneParagraphs(const KVScene& scene);
    int UsablePageHeight();

    KVSPTextParts& mText;
    const std::vector<TextEngine::ParagraphExtent>* mRanges;
    std::unique_ptr<KVLaidOutParagraphs> mParagraphs;
    // The text's omitted-scene markers, found with the layout: every scene's length asks.
    std::unique_ptr<KVOmittedSceneMarkers> mOmitted;
    int mUsablePageHeight = 0;
    bool mUsablePageHeightRead = false;
    int mLayoutReads = 0;
    bool mScenesAlone = false;
    std::unique_ptr<KVLaidOutParagraphs> mSceneParagraphs;
    int mSceneOffset = -1;
};
