#pragma once
// KVFontMappingMgr: decides which installed family serves a requested family name.

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontMapObject.h"
#include "Common/Streams/KVStreamObject.h"

class KVFontTable;
class KVIStream;
class KVOStream;

// Holds the user's font substitution list and answers, for any requested family, the family to
// use: the family itself when installed, else the first installed substitute of the list, else
// "Courier Korvel". An entry whose substitute is not installed is skipped, never deleted, so the
// user's list survives a run on a machine that lacks a font. The list is stored in the
// preferences under "FmaP". Reached through KVAbstractSingleton<KVFontMappingMgr>::GetInstance.
class KVFontMappingMgr : public KVStreamObject, public KVAbstractSingleton<KVFontMappingMgr> {
public:
    // The family every unresolved name falls back to.
    static constexpr const char* kFallbackFamily = KVAppFonts::kScreenplayFamily;
    // The preference group key of the list.
    static constexpr const char* kPrefsKey = "FmaP";

    // The default list, resolved against the process-wide font table.
    KVFontMappingMgr();
    // The default list, resolved against the given table (not owned; it outlives the manager).
    explicit KVFontMappingMgr(const KVFontTable& table);
    KVFontMappingMgr(const KVFontMappingMgr&) = delete;
    KVFontMappingMgr& operator=(const KVFontMappingMgr&) = delete;
    ~KVFontMappingMgr() override = default;

    // The process-wide instance made on first use.
    static std::unique_ptr<KVFontMappingMgr> Create();

    // The list as one nested KVStreamObjectVector record ("VectorSize", "Object_1"...). Reading
    // replaces the list when a list record is there; a damaged record throws KVException
    // "Corrupted file" and leaves the list as it was.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The family to use for `name`.
    virtual std::string GetFontName(const std::string& name);

    // The family the process-wide manager gives for `name`: the one answer that measuring,
    // drawing and coverage checks all use, so a document's font names resolve the same way
    // everywhere. The manager is made here on first use, as the application makes it at start-up,
    // so that the answer never depends on what the process did before (reading a document makes
    // the manager too). `name` itself, left to the font matcher, rather than a substitute the
    // document never named, when no manager can be had, when its table does not list the
    // installed families (a process without the platform's font services: every name would look
    // missing), or when it fails with a KVException other than an assertion; an assertion
    // reaches the caller.
    static std::string MappedFamily(const std::string& name);

    // Looks for entries of `name` in list order; the first whose substitute is installed
    // replaces `name` and answers true. Entries whose substitute is missing are skipped.
    bool FindSubstitute(std::string& name) const;

    // Replaces the list by the five defaults ("Courier New", "Courier BC", "System",
    // "Korvel Heavy", "VTScreenplayCourier", each to "Courier Korvel").
    void SetDefaults();

    // Replaces the list by the one stored under "FmaP" when one is stored. Nothing stored, no
    // data store installed, or a damaged record: the list stays as it is. Never throws.
    void LoadPreferences();
    // Stores the list under "FmaP"; does nothing without a data store. Never throws.
    void SavePreferences();

    const std::vector<KVFontMapObject>& GetMappings() const { return mMappings; }
    void SetMappings(std::vector<KVFontMapObject> mappings) { mMappings = std::move(mappings); }
    void AddMapping(const KVFontMapObject& mapping) { mMappings.push_back(mapping); }

private:
    const KVFontTable& GetTable() const;

    const KVFontTable* mTable = nullptr;  // null: the process-wide table
    std::vector<KVFontMapObject> mMappings;
};
