#pragma once
// KVXMLScenePagination: what one save of a screenplay's scenes reads once: their pages and
// lengths, and the written form of an empty arc beat.

#include <memory>
#include <string>

class KVAttributedString;
class KVLaidOutParagraphs;
class KVScene;
class KVSPText;
class KVXML;

// Lays the text out once, on the first question, and reads every scene's page label and length
// from that one layout, as the scene's own queries would answer them. The text must not change
// while the object lives (one write of the text).
class KVXMLScenePagination {
public:
    // The text is not owned.
    explicit KVXMLScenePagination(KVSPText& text);
    ~KVXMLScenePagination();
    KVXMLScenePagination(const KVXMLScenePagination&) = delete;
    KVXMLScenePagination& operator=(const KVXMLScenePagination&) = delete;

    // The label of the page the scene's heading lies on.
    std::string GetPageLabel(const KVScene& scene);
    // The scene's length as page-eighths text ("0" for an omitted scene, and for every scene when
    // no printer page can be had to measure against).
    std::string GetLengthText(const KVScene& scene);

    // How many times the text was read for its layout (once at most).
    int GetLayoutReads() const { return mLayoutReads; }

    // Appends to the document's current element what the text codec writes for the string (the
    // arc beat of a cast member). Most arcs are one and the same empty string: the form written
    // for the last string is kept and copied while the same string comes again.
    void AppendArcText(KVXML& document, const KVAttributedString& arc);

private:
    const KVLaidOutParagraphs& Paragraphs();

    KVSPText& mText;
    std::unique_ptr<KVLaidOutParagraphs> mParagraphs;
    int mUsablePageHeight = 0;
    int mLayoutReads = 0;
    // The last arc written and its paragraphs, as children of the root.
    std::unique_ptr<KVAttributedString> mLastArc;
    std::unique_ptr<KVXML> mLastArcText;
};
