/*
 * Keeps a scene's cast in one vector whose order is the list's order. Add, Rename, ReplaceMember
 * and FromMembers upper-case names on the way in, so Find and SetArc can compare bytes, while
 * Contains, RemoveNonSpeaking and ReplaceMember's search for the new name ignore case. FromMembers
 * builds a whole list through a temporary name index in place of repeated Add calls. Sort and
 * SortByOrder supply only a comparison and leave the ordering to StableSort.
 */
#include "script/Paragraphs/KVCastMemberList.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVString.h"

std::string KVCastMemberList::ToUpperName(const std::string& name) {
    KVString upper(name);
    upper.ToUpper();
    return upper.StdString();
}

// On a duplicate the member already there keeps its own arc and speaking flag; the ones passed in
// are dropped.
bool KVCastMemberList::Add(const std::string& name, const KVAttributedString& arc, bool speaking) {
    if (Contains(name)) return false;
    mMembers.push_back({ToUpperName(name), arc, speaking});
    return true;
}

namespace {

// A set high bit marks a byte of a non-ASCII character. An empty name counts as ASCII.
bool IsASCII(std::string_view name) {
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; });
}

// Whether two ASCII names are equal ignoring case, as KVString::EqualsNoCase answers for them.
bool EqualASCIINoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + ('a' - 'A')) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + ('a' - 'A')) : b[i];
        if (x != y) return false;
    }
    return true;
}

// The names kept so far, each with whether it is ASCII, found once. Two ASCII names compare byte
// by byte; any other pair through KVString, since a name outside ASCII may equal an ASCII one
// (the Kelvin sign and k).
class NameIndex {
public:
    bool Contains(const std::string& name) const {
        const bool ascii = IsASCII(name);
        std::optional<KVString> key;
        for (const Kept& kept : mKept) {
            if (ascii && kept.ascii) {
                if (EqualASCIINoCase(name, kept.name)) return true;
                continue;
            }
            // Built at most once per lookup, and only when a pair has a name outside ASCII, so
            // all-ASCII casts never pay for the conversion.
            if (!key) key.emplace(name);
            if (key->EqualsNoCase(KVString(std::string(kept.name)))) return true;
        }
        return false;
    }
    void Keep(const std::string& storedName) { mKept.push_back({storedName, IsASCII(storedName)}); }

private:
    struct Kept {
        // A view of the caller's string, which must neither move nor change while the index is in
        // use.
        std::string_view name;
        bool ascii = false;
    };
    std::vector<Kept> mKept;
};

}  // namespace

KVCastMemberList KVCastMemberList::FromMembers(Members members) {
    KVCastMemberList list;
    list.mMembers.reserve(members.size());
    NameIndex kept;
    for (KVCastMember& member : members) {
        // Looked up under the name as given, since the index ignores case: a duplicate is skipped
        // before it costs an upper-casing.
        if (kept.Contains(member.name)) continue;
        member.name = ToUpperName(member.name);
        // Room for every member was made: the names kept by view stay where they are.
        kept.Keep(list.mMembers.emplace_back(std::move(member)).name);
    }
    return list;
}

void KVCastMemberList::StableSort(
    const std::function<bool(const KVCastMember&, const KVCastMember&)>& before) {
    // Most lists come sorted (as a file stores them): a stable sort leaves those as they are.
    if (std::is_sorted(mMembers.begin(), mMembers.end(), before)) return;
    std::stable_sort(mMembers.begin(), mMembers.end(), before);
}

bool KVCastMemberList::Contains(const std::string& name) const {
    const KVString key(name);
    return std::any_of(mMembers.begin(), mMembers.end(), [&key](const KVCastMember& member) {
        return key.EqualsNoCase(KVString(member.name));
    });
}

void KVCastMemberList::SetArc(const std::string& name, const KVAttributedString& arc) {
    // Stored names are upper case already, so one conversion here lets the loop compare bytes.
    const std::string key = ToUpperName(name);
    for (KVCastMember& member : mMembers) {
        if (member.name == key) member.arc = arc;
    }
}

bool KVCastMemberList::RemoveNonSpeaking(const std::string& name) {
    const KVString key(name);
    const auto found = std::find_if(mMembers.begin(), mMembers.end(), [&key](const KVCastMember& member) {
        // A speaking member of that name is passed over, so the list stays as it is and the answer
        // is false.
        return !member.speaking && key.EqualsNoCase(KVString(member.name));
    });
    if (found == mMembers.end()) return false;
    mMembers.erase(found);
    return true;
}

void KVCastMemberList::Rename(std::size_t index, const std::string& newName, const KVAttributedString& arc,
                              bool speaking) {
    KV_ASSERT(index < mMembers.size());
    mMembers[index] = {ToUpperName(newName), arc, speaking};
}

void KVCastMemberList::Move(int from, int to) {
    const int count = static_cast<int>(mMembers.size());
    if (from < 0 || to < 0 || from >= count) return;
    KVCastMember member = std::move(mMembers[static_cast<std::size_t>(from)]);
    mMembers.erase(mMembers.begin() + from);
    // The member that stood at `to` moved up by one when the moved member stood before it.
    int before = to > from ? to - 1 : to;
    // Past-the-end targets are cut to the size left after the erase. With A, B, C, D, moving 0 to
    // 2 gives before = 1 and B, A, C, D; moving 0 to 9 gives 8, cut to 3, and A goes last.
    before = std::min(before, count - 1);
    mMembers.insert(mMembers.begin() + before, std::move(member));
}

int KVCastMemberList::Find(const std::string& name) const {
    const auto found = std::find_if(mMembers.begin(), mMembers.end(),
                                    [&name](const KVCastMember& member) { return member.name == name; });
    return found == mMembers.end() ? -1 : static_cast<int>(found - mMembers.begin());
}

const KVCastMember& KVCastMemberList::GetAt(int index) const {
    KV_ASSERT(!mMembers.empty());
    // Negative indexes become 0 before the cast; cast directly, -1 would turn into a huge value
    // and pick the last member.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), mMembers.size() - 1);
    return mMembers[at];
}

void KVCastMemberList::ReplaceMember(const KVCastMember& member, const std::string& newName) {
    // Copied first because the argument may refer to an element of this list, as GetAt returns
    // one, and the erase below would change or destroy it.
    const KVCastMember replaced = member;
    const auto first = std::find_if(mMembers.begin(), mMembers.end(),
                                    [&](const KVCastMember& kept) { return kept.name == replaced.name; });
    // Taken as an index because the erase invalidates iterators. Nothing before the first match is
    // removed, so the index still marks its place; without a match it is the count, and the insert
    // appends.
    const std::ptrdiff_t place = first - mMembers.begin();
    std::erase_if(mMembers, [&](const KVCastMember& kept) { return kept.name == replaced.name; });
    const KVString key(newName);
    bool found = false;
    for (KVCastMember& kept : mMembers) {
        if (!key.EqualsNoCase(KVString(kept.name))) continue;
        found = true;
        if (!kept.speaking) kept.speaking = replaced.speaking;
    }
    if (found) return;
    const std::ptrdiff_t at = std::min<std::ptrdiff_t>(place, static_cast<std::ptrdiff_t>(mMembers.size()));
    mMembers.insert(mMembers.begin() + at, {ToUpperName(newName), replaced.arc, replaced.speaking});
}

void KVCastMemberList::Sort(int option) {
    if (option == kByName) {
        StableSort([](const KVCastMember& a, const KVCastMember& b) { return a.name < b.name; });
    } else if (option == kSpeakingFirst) {
        // The speaking members keep their order: a stable sort that ranks them all alike.
        StableSort([](const KVCastMember& a, const KVCastMember& b) {
            if (a.speaking != b.speaking) return a.speaking;
            // Two speaking members compare false both ways, which ranks them equal. Speaking ZOE,
            // silent BEN, speaking AMY, silent ABE becomes ZOE, AMY, ABE, BEN.
            return !a.speaking && a.name < b.name;
        });
    }
}

void KVCastMemberList::SortByOrder(const std::vector<std::string>& order) {
    std::unordered_map<std::string_view, std::size_t> ranks;
    ranks.reserve(order.size());
    // emplace ignores a key it already holds, so a name listed twice keeps its earlier rank. The
    // keys are views into the order, which outlives this map.
    for (std::size_t i = 0; i < order.size(); ++i) ranks.emplace(order[i], i);
    // A name missing from the order ranks one past its last entry: with three entries the ranks
    // are 0 to 2, and missing names share 3.
    const auto rank = [&ranks, last = order.size()](const KVCastMember& member) {
        const auto found = ranks.find(member.name);
        return found == ranks.end() ? last : found->second;
    };
    StableSort([&rank](const KVCastMember& a, const KVCastMember& b) { return rank(a) < rank(b); });
}
