#pragma once
// KVXMLNavigatorPreferencesNode: the sorting and columns of one navigator table of the script,
// as a top-level element of the subclass's name.

#include <string>

class KVNavigatorTablePrefs;
class KVXML;

// The element has "SortColumn" and "IsSortAscending" and a "Column" per column in order
// ("Width", "UserType" when not empty, the name as text). Reading takes "SortColumn" when
// present and "IsSortAscending" when exactly "Yes" or "No"; the columns read skip empty names and
// repeats of a name and user type (byte for byte), a missing or bad "Width" reading as -1. What
// a file without the element or without columns does is the subclass's. Made on the stack for
// one read or write with the cursor on the root, where it ends.
class KVXMLNavigatorPreferencesNode {
public:
    // Neither is owned.
    KVXMLNavigatorPreferencesNode(KVXML& document, KVNavigatorTablePrefs& prefs)
        : mDocument(document), mPrefs(prefs) {}
    KVXMLNavigatorPreferencesNode(const KVXMLNavigatorPreferencesNode&) = delete;
    KVXMLNavigatorPreferencesNode& operator=(const KVXMLNavigatorPreferencesNode&) = delete;
    virtual ~KVXMLNavigatorPreferencesNode() = default;

    void Write();
    void Read();

protected:
    virtual const char* GetElementName() const = 0;
    // A file without the element.
    virtual void ReadMissing() = 0;
    // Whether an element without "Column" children leaves the columns as they are (else it
    // empties them).
    virtual bool KeepsColumnsWithoutEntries() const = 0;
    KVNavigatorTablePrefs& GetPrefs() const { return mPrefs; }

private:
    void ReadColumns();

    KVXML& mDocument;
    KVNavigatorTablePrefs& mPrefs;
};

// "CharacterNavigatorPreferences": without the element the table keeps its preferences; an
// element without columns empties them.
class KVXMLCharacterNavigatorPrefsNode : public KVXMLNavigatorPreferencesNode {
public:
    using KVXMLNavigatorPreferencesNode::KVXMLNavigatorPreferencesNode;

protected:
    const char* GetElementName() const override { return "CharacterNavigatorPreferences"; }
    void ReadMissing() override {}
    bool KeepsColumnsWithoutEntries() const override { return false; }
};

// "TagsNavigatorPreferences": without the element the table gets the tags table's default
// columns, sorted by "Order" ascending; an element without columns keeps them.
class KVXMLTagsNavigatorPrefsNode : public KVXMLNavigatorPreferencesNode {
public:
    using KVXMLNavigatorPreferencesNode::KVXMLNavigatorPreferencesNode;

protected:
    const char* GetElementName() const override { return "TagsNavigatorPreferences"; }
    void ReadMissing() override;
    bool KeepsColumnsWithoutEntries() const override { return true; }
};
