#pragma once
// KVSceneDynamicSceneHeading: a scene heading split into its intro, location and time of day.

#include <string>
#include <vector>

class KVNameObject;
class KVScene;
class KVScript;
class KVSPText;

// Splits one scene's heading at the script's own SmartType separators: the intro is the longest
// known scene intro the heading starts with (two joined by a slash count as one), or else runs up
// to the first visible character of the "SceneIntros" separator, the time of day follows the last visible
// "TimesOfDay" separator. A heading whose last part is no known time of day but whose whole
// location is a known location keeps that location whole. The script's text is not owned; the
// parts are taken at construction and do not follow later edits.
class KVSceneDynamicSceneHeading {
public:
    // The SmartType settings the split reads when the script has no text.
    static constexpr const char* kDefaultIntroSeparator = ". ";
    static constexpr const char* kDefaultTimeSeparator = " - ";

    // The script may be null: the default separators and no list entries are used then.
    KVSceneDynamicSceneHeading(const KVScene& scene, KVScript* script);
    virtual ~KVSceneDynamicSceneHeading() = default;

    std::string GetIntro() const { return mIntro; }
    std::string GetLocation() const { return mLocation; }
    std::string GetTime() const { return mTime; }

private:
    using Names = std::vector<KVNameObject>;

    void SplitIntro(const std::string& heading, const std::string& separator);
    void SplitTime(const std::string& separator);
    // The length of the longest known intro the heading starts with, directly followed by one of
    // the separator's visible characters; 0 when none.
    std::size_t KnownIntroLength(const std::string& heading, const std::string& visible) const;
    // Whether the name of an entry of the list (none without a text), upper-cased and trimmed of
    // the set, equals the value.
    static bool ListHas(const Names* list, const std::string& value, const std::string& trimSet);

    std::string mIntro;
    std::string mLocation;
    std::string mTime;
    KVSPText* mText = nullptr;
};
