#pragma once
// The process-wide store of localized messages, read from the string files of the application.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/noncopyable.hpp>

#include "Common/Strings/KVStringResList.h"

class KVDirectory;
class KVFile;
class KVStringID;

// Holds every string list of the "Resources" data folder and answers the text of a KVStringID.
// Lookups fail soft: an unknown list or index yields the empty string. The lists are read once
// and never change afterwards, so lookups may run on any thread.
class KVStringResourceMgr : private boost::noncopyable {
public:
    // The one manager of the process, built (and the string files loaded) on first use. A test may
    // install a manager of its own with SetOverride.
    static KVStringResourceMgr& GetInstance();
    // GetInstance().GetString(id).
    static std::string GetLocalizedString(const KVStringID& id);

    // Makes `manager` (not owned; null removes the override) what GetInstance answers, so tests
    // can resolve identifiers against string files of their own. Returns the previous override.
    static KVStringResourceMgr* SetOverride(KVStringResourceMgr* manager);

    // Loads the string files of the "Resources" folder of the application's data folder.
    KVStringResourceMgr();
    // Loads the string files (file kind 21) of `folder` instead.
    explicit KVStringResourceMgr(const KVDirectory& folder);
    // An empty manager, filled with AddList or LoadStringText.
    struct EmptyTag {};
    explicit KVStringResourceMgr(EmptyTag) {}
    virtual ~KVStringResourceMgr();

    // The text of the identifier: the first list in load order whose name equals the identifier's
    // list name and that holds its index answers, escapes resolved; "" when none does.
    std::string GetString(const KVStringID& id) const;

    // Reads one string file and appends its list once the whole file is read; a file that cannot
    // be opened adds nothing.
    void LoadStringFile(const KVFile& file);
    // Parses a string file's bytes and appends the list (the file reading is not involved).
    void LoadStringText(std::string_view bytes);
    void AddList(std::unique_ptr<KVStringResList> list);

    std::size_t GetListCount() const { return mLists.size(); }
    const KVStringResList& GetList(std::size_t index) const { return *mLists.at(index); }

    // Resolves the escapes \\, \n, \r and \t; a backslash before any other byte drops both bytes,
    // a backslash at the very end is dropped.
    static std::string Unescape(const std::string& stored);

private:
    void LoadResources();
    void LoadFolder(const KVDirectory& folder);

    std::vector<std::unique_ptr<KVStringResList>> mLists;
    // The lists of each name, in the order they were added (a lookup asks them in that order).
    std::unordered_map<std::string, std::vector<const KVStringResList*>> mListsByName;
};
