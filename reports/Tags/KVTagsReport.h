#pragma once
// KVTagsReportImp, KVTagsReportByScene, KVTagsReportByTag: the production tags of a screenplay,
// scene by scene or tag by tag.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Text/KVGenericRange.h"
#include "reports/Framework/KVReportImp.h"

class KVScript;

namespace KVTagsReportUtils {

// The tag definitions used in the range of the script's text (dual-dialogue columns included),
// each once: by their categories' sort order, then category, then name ignoring case, then name
// byte for byte. A tag number whose definition or category is missing is passed over.
std::vector<KVUUID> GetTagDefIdsInRange(KVScript& script, const KVGenericRange<int>& range);

}  // namespace KVTagsReportUtils

// One use of a tag in a scene (-1: the text before the first scene heading). Ordered totally: the
// category's sort order, the tag's name ignoring case, its name byte for byte, the category's name
// and id, the scene; so "Gun" and "gun" are two tags, and one tag is one entry per scene.
struct KVTagOccurrence {
    int scene = -1;
    std::string tag;
    std::string category;
    std::string categoryID;
    std::int32_t order = 0;
    std::string foldedTag;

    bool operator<(const KVTagOccurrence& other) const;
};

// What both layouts share: the report name and progress text, the heading, and the page header
// and footer. The report text is a screenplay text.
class KVTagsReportImp : public KVReportImp {
public:
    // The by-tag layout when the preferences' format is 2, else the by-scene one. The preferences
    // must be a KVTagsReportPrefs.
    static std::shared_ptr<KVTagsReportImp> Create(const std::string& sourceTitle, KVFolioText& source,
                                                   KVFolioText* report, KVReportPrefs& prefs);

    KVTagsReportImp(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                    KVReportPrefs& prefs);

    std::string GetReportName() const override;
    std::string GetProgressText() const override;
    // " -- " and the layout's title.
    std::string GetTitleSuffix() const override;
    virtual std::string GetTitle() const;

    // What the text before the first scene heading is called in the by-tag layout.
    static constexpr const char* kPreScene = "Pre-scene";

protected:
    KVScript* GetScript() const;
    void SetUpHeaderAndFooter();
    // Appends the text at the end of the report text in the style (the style's font without its
    // family: size, style bits and colours).
    void AppendStyled(const std::string& text, const KVReportStyle& style);
};

class KVTagsReportByScene : public KVTagsReportImp {
public:
    KVTagsReportByScene(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                        KVReportPrefs& prefs);

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetTitle() const override;

private:
    void WriteScene(int index);
    void WriteSceneLine(int index);
    void WriteTags(const std::vector<KVUUID>& ids);

    KVReportStyle mSceneStyle;
    KVReportStyle mCategoryStyle;
    KVReportStyle mTagStyle;
};

class KVTagsReportByTag : public KVTagsReportImp {
public:
    KVTagsReportByTag(const std::string& sourceTitle, KVFolioText& source, KVFolioText* report,
                      KVReportPrefs& prefs);

    bool DoReportStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;
    std::string GetTitle() const override;

    const std::set<KVTagOccurrence>& GetOccurrences() const { return mOccurrences; }

private:
    void DefineElements();
    void CollectReportDetails();
    void AppendElementParagraph(const std::string& text, const std::string& element);
    std::string SceneLine(int scene) const;

    bool mIncludeSceneHeadings = false;
    std::set<KVTagOccurrence> mOccurrences;
    std::set<KVTagOccurrence>::const_iterator mNext;
    const KVTagOccurrence* mPrevious = nullptr;
};
