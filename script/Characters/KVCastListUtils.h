#pragma once
// KVCastListUtils: who is in a scene and in a whole script.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Text/KVGenericRange.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVOmittedSceneMarkers.h"

class KVLaidOutParagraphs;
class KVScene;
class KVScript;
class KVSPText;

// Gathers the characters that speak in a scene from its character cues, merges them with the cast
// stored with the scene (which also holds the non-speaking characters added by hand), builds the
// cast of the whole script and orders cast lists. Works on one script, not owned.
class KVCastListUtils {
public:
    explicit KVCastListUtils(KVScript& script) : mScript(script) {}

    // The cast of one scene: a speaking member per cue name (extension stripped, upper case), in
    // order of first appearance, keeping the stored arcs; then the stored non-speaking members
    // that have no cue in the scene. Stored speaking members without a cue are dropped. With
    // paragraphs, the scene's paragraphs and their elements are read from them (one walk of the
    // text serving every scene of a save).
    KVCastMemberList GetSceneCastList(const KVScene& scene,
                                      const KVLaidOutParagraphs* paragraphs = nullptr) const;
    // The cast of every scene of the script without duplicates, in scene order; a member speaks
    // when it speaks in any scene. With paragraphs, each scene is read from them.
    KVCastMemberList GetScriptCastList(const KVLaidOutParagraphs* paragraphs = nullptr) const;
    // Paragraphs made only when a reading needs them (null for the text's own queries).
    using ParagraphsSource = std::function<const KVLaidOutParagraphs*()>;
    // The same with the paragraphs asked of the source once, when first needed: most scenes'
    // speakers are kept by the text's memo and read nothing.
    KVCastMemberList GetScriptCastList(const ParagraphsSource& paragraphs) const;
    // Regathers the scene's cast, orders it by the script's sort option, stores it with the scene
    // and marks it up to date. Nothing for a scene without a screenplay run.
    void RebuildSceneCastList(const KVScene& scene, const KVLaidOutParagraphs* paragraphs = nullptr) const;
    // The same for a scene whose untrimmed range is known (the scene list's entry while the list
    // is current): the text is not walked to find where the scene lies.
    void RebuildSceneCastList(const KVScene& scene, const KVGenericRange<int>& range) const;

    // The name of the Character cue that starts at the offset: its text with the extension and the
    // blanks around it removed.
    static std::string CueNameAt(KVSPText& text, int start);
    // The same for the cue whose whole paragraph (with its break, as the text's paragraph range
    // gives it) is known, which spares finding the paragraph again.
    static std::string CueNameOf(KVSPText& text, KVGenericRange<int> paragraph);
    // The speakers of the dual-dialogue blocks in the range, each by its block's offset: the
    // first paragraph of the left column, then of the right. A damaged block names nobody.
    static std::vector<std::pair<int, std::string>> DualDialogueSpeakers(KVSPText& text,
                                                                         const KVGenericRange<int>& range);

    // The cast of a scene that stores none, by name alone: its speakers' names ordered by the
    // script's sort option (the names of Sort(GetSceneCastList(scene)) when nothing is stored),
    // without copying the members. The text's memo keeps them sorted while the text, the option
    // and the custom order stand (the answer is valid until then).
    const std::vector<std::string>& GetSortedSpeakerNames(
        const KVScene& scene, const KVLaidOutParagraphs* paragraphs = nullptr) const;
    // The same for a scene whose untrimmed range is known (the scene list's entry while the list
    // is current), read from paragraphs that cover the range (those of the scene alone will do).
    const std::vector<std::string>& GetSortedSpeakerNames(const KVScene& scene,
                                                          const KVGenericRange<int>& range,
                                                          const KVLaidOutParagraphs& paragraphs) const;

    // The list ordered by the sort option: by name (alphabetical), as it stands (order of
    // appearance), or by the custom name order with names outside it after, as they stand.
    static KVCastMemberList Sort(KVCastMemberList list, int option,
                                 const std::vector<std::string>& customOrder);

    // ---- Non-speaking characters ----
    // The base of new characters' names.
    static constexpr const char* kNewCharacterName = "NEW CHARACTER";
    // Posted with the scene heading's offset (decimal text) as data and the script as sender
    // after every edit of a scene's stored cast list.
    static constexpr const char* kScenePropertiesChanged = KVNotificationNames::kScenePropertiesChanged;

    // The base when no transformed name starts with it; else the base, a blank and one more than
    // the highest number that follows the base in a name (a name with no number after the base
    // counts as 1).
    static std::string MakeUniqueName(const std::vector<std::string>& names, const std::string& base,
                                      const std::function<std::string(const std::string&)>& transform);
    // A fresh name for a new non-speaking character of the scene.
    static std::string GetNewCharacterName(const KVScene& scene);
    // Whether the upper-cased name is a member of the scene's stored cast list.
    static bool IsCharacterInScene(const std::string& name, const KVScene& scene);
    // Why the name cannot be a new non-speaking character of the scene ("Non-speaking characters
    // cannot have blank names", or NAME " is already in the scene"); empty when it can.
    static std::string CheckNonSpeakingName(const std::string& name, const KVScene& scene);
    // Whether the name can be a new non-speaking character of the scene. When it cannot, an alert
    // says why (CheckNonSpeakingName) without waiting for the writer, and the completion (may be
    // empty) is called once the alert is dismissed, whatever the answer, so that the caller can
    // carry on there (bring its editor back). A valid name shows nothing and calls nothing.
    static bool ValidateCharacterInScene(const std::string& name, const KVScene& scene,
                                         std::function<void()> completion);
    // Adds a non-speaking member (upper case; nothing when the name is there already, ignoring
    // case) as one undoable step.
    void AddNonSpeakingCharacter(const std::string& name, const KVScene& scene);
    // Removes the non-speaking member of the name (ignoring case; a speaking one stays) as one
    // undoable step; answers whether one was removed.
    bool RemoveNonSpeakingCharacter(const std::string& name, const KVScene& scene);
    // Gives the member of the old name (upper-cased) the new one, keeping its arc and flag, as one
    // undoable step when asked; false, changing nothing, when the new name is already in the scene
    // or the old one is not.
    bool RenameCharacterInScene(const std::string& oldName, const std::string& newName, const KVScene& scene,
                                bool recordUndo);

    // ---- Automatic cast-list settings ----
    // The element whose paragraphs hold the scenes' cast lists.
    static constexpr const char* kCastListElementName = "Cast List";
    // What the Cast List paragraphs become when a document does not use them.
    static constexpr const char* kReplacementElementName = "General";

    // The settings a document was read with take effect, unless they are the ones applied to the
    // script last (a new script counts as having the standard ones: generated, "Cast List"):
    // without generation the Cast List paragraphs become General; with generation into another
    // element the Cast List paragraphs become General and that element's paragraphs Cast List.
    // An element the script's list lacks is passed over.
    void ApplyAutoCastListSettings(bool generate, const std::string& elementName);

private:
    // The omitted scenes of a reading of every scene: each searched alone while few are asked
    // about, then the text's markers found once (a search of the whole text costs about as much
    // as one of every scene).
    struct OmittedScenes {
        int searchesLeft = 0;
        std::optional<KVOmittedSceneMarkers> markers;
    };
    static constexpr int kFewestScenesSearched = 8;
    // Where a scene's paragraphs are read from and where it ends: the laid-out paragraphs of one
    // walk of the text, the range known already, or (neither) the text's own queries.
    struct SceneReading {
        // Mutable: a reading handed on as const still makes its paragraphs on first need.
        mutable const KVLaidOutParagraphs* paragraphs = nullptr;
        const KVGenericRange<int>* range = nullptr;
        // With the paragraphs, for a reading of every scene: how the omitted scenes are told
        // (may be null: each scene is then searched alone).
        OmittedScenes* omitted = nullptr;
        // Where the paragraphs come from when they are made on first need (may be null).
        mutable const ParagraphsSource* source = nullptr;
        // The paragraphs, asked of the source the first time.
        const KVLaidOutParagraphs* Paragraphs() const {
            if (!paragraphs && source && *source) paragraphs = (*source)();
            source = nullptr;
            return paragraphs;
        }
    };

    const std::vector<std::string>& SortedSpeakerNames(const KVScene& scene,
                                                       const SceneReading& reading) const;
    // The speaking characters of the scene's cues, in order of first appearance, as the text's
    // memo keeps them (valid until the text changes).
    const KVCastMemberList& GatherSpeakers(const KVScene& scene, const SceneReading& reading) const;
    KVCastMemberList GetSceneCastList(const KVScene& scene, const SceneReading& reading) const;
    // The same without a copy where it can: the scene's speakers as gathered when nothing is
    // stored with the heading, otherwise the list made in `made`.
    const KVCastMemberList& SceneCastList(const KVScene& scene, const SceneReading& reading,
                                          KVCastMemberList& made) const;
    void StoreSceneCastList(const KVScene& scene, const SceneReading& reading) const;

    KVScript& mScript;
};
