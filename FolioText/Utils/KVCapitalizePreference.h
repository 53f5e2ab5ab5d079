#pragma once
// KVCapitalizePreference: the application's switch for capitalising sentences while typing.

// Read from the application preferences record ("AppP", kept by the preferences data store),
// whose sixteenth field the general preferences' capitalise check box sets. The text objects
// read the fields up to that one and nothing else; the record itself is the application's.
class KVCapitalizePreference {
public:
    // The group key of the application preferences record.
    static constexpr const char* kRecordKey = "AppP";

    // The stored switch; true (the application's default) when no store is installed, nothing
    // is stored, the record ends before the switch or the record is damaged.
    static bool IsOn();

    KVCapitalizePreference() = delete;
};
