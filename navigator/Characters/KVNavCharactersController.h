#pragma once
// KVNavCharactersController: the model of the characters pane's inclusivity charts.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVObserver.h"
#include "navigator/Characters/KVCharacterData.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "navigator/Panes/KVNavObservingPaneController.h"
#include "script/Characters/Filters/KVFilter.h"

class KVFilterSetManagerBase;
class KVScript;

// One segment of a chart ring: its size (a count), fill colour and label (empty for the
// unassigned segment).
struct KVPieChartValue {
    double value = 0;
    KVColor color;
    std::string label;
    bool operator==(const KVPieChartValue& other) const = default;
};
using KVPieChartRing = std::vector<KVPieChartValue>;
// The outer ring first, then the inner one.
using KVPieChart = std::array<KVPieChartRing, 2>;

// Three charts over the characters the characters table gathered and the script's traits: the
// characters per value of trait 1 (inner ring: per value of trait 2), the same weighted by
// dialogues, and the share of scenes with at least the minimum count of characters holding the
// chosen attribute(s) (inner ring: split by speaking). The choices are kept per pair of traits in
// the script's "InclusivityAnalysis" filter sets. Trait values typed in the characters table are
// applied to the character of the edited row. Main thread only.
class KVNavCharactersController : public KVNavObservingPaneController {
public:
    static constexpr const char* kFilterSetsKey = "InclusivityAnalysis";
    static constexpr std::uint16_t kLightenStep = 0x1A1A;

    KVNavCharactersController();
    KVNavCharactersController(const KVNavCharactersController&) = delete;
    KVNavCharactersController& operator=(const KVNavCharactersController&) = delete;
    ~KVNavCharactersController() override;

    static const std::array<KVColor, 9>& GetPalette();
    static KVColor GetUnassignedColor() { return KVColor(52000, 52000, 52000); }
    static KVColor Lighten(const KVColor& color);
    // The rings of one chart from a tally per value of trait 1 and per pair of values.
    using Tally = std::unordered_map<std::string, std::uint64_t>;
    static KVPieChart BuildRings(bool twoTraits, const Tally& tally,
                                 const std::unordered_map<std::string, Tally>& nested);

    void RefreshData() override;
    void CommitEdits() override;
    void EditLostFocus() override {}
    void PaneDeactivated(KVScriptPaneInterface*) override {}
    void PaneActivated(KVScriptPaneInterface*) override { ReloadSettings(); }
    void Notify(const KVNotification& notification) override;
    // The platform enables or disables its controls (off during a collaboration session).
    virtual void SetEnable(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }

    const std::string& GetTraitName(int index) const;
    const std::string& GetAttribute(int index) const;
    std::uint64_t GetMinCount() const { return mMinCount; }
    const KVPieChart& GetCharacterChart() const { return mCharacterChart; }
    const KVPieChart& GetDialogueChart() const { return mDialogueChart; }
    const KVPieChartRing& GetScenesRing1() const { return mScenesRing1; }
    const KVPieChartRing& GetScenesRing2() const { return mScenesRing2; }
    std::vector<std::string> GetTraitNames() const;
    std::vector<std::string> GetAttributeValues(const std::string& traitName) const;

    void SelectTrait(int index, const std::string& name);
    void SelectAttribute(int index, const std::string& text);
    void SetMinCount(std::uint64_t count);

    // ---- remembered choices ----
    KVFilterSetManagerBase* GetFilterSetManager() const;
    KVFilterSet BuildSettings() const;
    void SaveSettings();
    // Applies the set (null: the stored set of the current pair of traits, when there is one).
    void LoadSettings(const KVFilterSet* set);
    void ReloadSettings();
    // The script's stored choices that name the trait `oldName` name `newName` instead.
    static void RenameTraitInSettings(KVScript& script, const std::string& oldName,
                                      const std::string& newName);

protected:
    std::vector<const char*> GetObservedNames() const override;

private:
    void RefreshCharacterCharts(KVScript& script, const KVCharacterDataList& characters);
    void RefreshScenesChart(KVScript& script);

    std::array<std::string, 2> mTraitNames;
    std::array<std::string, 2> mAttributes;
    std::uint64_t mMinCount = 1;
    KVPieChart mCharacterChart;
    KVPieChart mDialogueChart;
    KVPieChartRing mScenesRing1;
    KVPieChartRing mScenesRing2;
    std::weak_ptr<const KVCharacterDataList> mCastData;
    bool mEnabled = true;
};
