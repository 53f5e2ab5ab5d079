#pragma once
// KVCastMemberList: the characters of a scene, in the order they were added.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "script/Paragraphs/KVCastMember.h"

// An ordered list of cast members with at most one member per name, names compared ignoring case
// (names are stored in upper case). Copied by value.
class KVCastMemberList {
public:
    using Members = std::vector<KVCastMember>;

    // Adds a member under the name in upper case unless one of that name (ignoring case) exists;
    // answers whether it was added.
    bool Add(const std::string& name, const KVAttributedString& arc, bool speaking);
    // The list that adding the members one by one makes (the first of each name kept, ignoring
    // case; names in upper case), in one step: each name is upper-cased and keyed once, and a
    // name is looked up among those kept instead of compared with each of them.
    static KVCastMemberList FromMembers(Members members);
    // Orders the members by the comparison, keeping the order of those it holds equal.
    void StableSort(const std::function<bool(const KVCastMember&, const KVCastMember&)>& before);
    // Whether a member's name equals the name ignoring case.
    bool Contains(const std::string& name) const;
    // Replaces the arc of every member whose name equals the upper-cased name byte for byte.
    void SetArc(const std::string& name, const KVAttributedString& arc);
    // Removes the first member that does not speak and whose name equals the name ignoring case;
    // answers whether one was removed.
    bool RemoveNonSpeaking(const std::string& name);
    // Replaces the member at the index by one under the new name in upper case with the arc and
    // flag given. The index must be valid.
    void Rename(std::size_t index, const std::string& newName, const KVAttributedString& arc, bool speaking);
    // The index of the first member whose name equals the name byte for byte; -1 when none.
    int Find(const std::string& name) const;
    // Takes the member at `from` out and puts it before the member that stood at `to`, or at the
    // end when `to` is at or past the end. Nothing when either index is negative or `from` is at
    // or past the end.
    void Move(int from, int to);
    // The member at the index, counted from the first; an index at or past the end (which must
    // not be asked for an empty list) gives the last member.
    const KVCastMember& GetAt(int index) const;
    // Gives the member's place to the new name: every member named exactly as the member goes;
    // a member the new name already has (ignoring case) takes the member's speaking flag when it
    // does not speak itself, and the member's arc beat is dropped; otherwise the member comes
    // back under the new name in upper case, with its arc beat and flag, where the first of the
    // removed members stood.
    void ReplaceMember(const KVCastMember& member, const std::string& newName);

    // The orderings of a cast list (the script's sort option).
    enum SortOption : int { kByName = 0, kSpeakingFirst = 1, kCustom = 2 };
    // A stable sort: by name in byte order (0); speaking members first, in the order they had,
    // then the others by name (1); any other option leaves the order.
    void Sort(int option);
    // A stable sort by the position of each name in the order (the first exactly equal entry);
    // the names it lacks come after all of those it holds, in the order they had.
    void SortByOrder(const std::vector<std::string>& order);

    std::size_t GetCount() const { return mMembers.size(); }
    bool IsEmpty() const { return mMembers.empty(); }
    const Members& GetMembers() const { return mMembers; }

    bool operator==(const KVCastMemberList& other) const = default;

    // The name in upper case, as members are stored.
    static std::string ToUpperName(const std::string& name);

private:
    Members mMembers;
};
