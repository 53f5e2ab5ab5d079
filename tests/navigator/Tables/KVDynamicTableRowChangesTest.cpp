// What a rebuild tells a view of the rows: applied to a copy of the rows the view last showed,
// the changes give the rows as they now are, over seeded random rows before and after (rows
// added, removed, changed, moved, sorted otherwise) and over random replacements of kept rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "navigator/Tables/KVTableTypes.h"

namespace {

using KVTableTypes::Cell;
using KVTableTypes::Row;
using Rows = KVDynamicTableRows;
using Changes = KVDynamicTable::RowChanges;

// Copies each row in display order, so the result stays as it was when the rows change later. The
// dereference holds because the index stays below Size().
std::vector<Row> Shown(const Rows& rows) {
    std::vector<Row> shown;
    for (int index = 0; index < static_cast<int>(rows.Size()); ++index)
        shown.push_back(*rows.RowAtDisplayIndex(index));
    return shown;
}

// Writes each cell as key=text#number and each row on a line of its own, so a failed comparison
// prints both tables readably and a difference in a cell's number alone still shows.
std::string Dump(const std::vector<Row>& rows) {
    std::ostringstream out;
    for (const Row& row : rows) {
        for (const Cell& cell : row) out << cell.key << '=' << cell.text << '#' << cell.number << ' ';
        out << '\n';
    }
    return out.str();
}

// A view's copy of the rows, brought up to date by the changes alone: a row the changes do not
// name keeps what the view showed.
void Apply(const Changes& changes, const Rows& now, std::vector<Row>& view) {
    // A whole change gives no positions to work from, so the view is read afresh.
    if (changes.whole) {
        view = Shown(now);
        return;
    }
    // Checked before the erase, which would otherwise take iterators past the view's end.
    ASSERT_LE(changes.at + changes.removed, static_cast<int>(view.size()));
    // The changes name one block: its old rows go first, then the new ones come in at the same
    // place. With A B C D, at 1, removed 2 and inserted 1, the erase leaves A D and the insert
    // gives A X D, X being the new row 1.
    view.erase(view.begin() + changes.at, view.begin() + changes.at + changes.removed);
    for (int row = 0; row < changes.inserted; ++row)
        view.insert(view.begin() + changes.at + row, *now.RowAtDisplayIndex(changes.at + row));
    // From here both lists have the same length, so the reloaded ranges, counted in new rows, can
    // index either of them.
    ASSERT_EQ(view.size(), now.Size());
    int previous = -1;
    for (const auto& [first, last] : changes.reloaded) {
        ASSERT_LE(first, last);
        // Both ends of a range are included, so the next must start past the last: 2 to 4 followed
        // by 5 to 6 passes, followed by 4 to 6 it fails. Starting from -1 lets the first range
        // begin at row 0.
        ASSERT_GT(first, previous) << "ranges in order, apart";
        previous = last;
        for (int row = first; row <= last; ++row)
            view[static_cast<std::size_t>(row)] = *now.RowAtDisplayIndex(row);
    }
}

// Names come from six letters only, so lists of 30 or 40 rows are sure to hold ties.
Row RandomRow(std::mt19937& random, int id) {
    std::uniform_int_distribution<int> pick(0, 5);
    return {Cell("Order", std::to_string(id), static_cast<float>(id)),
            Cell("Name", std::string(1, static_cast<char>('a' + pick(random)))),
            Cell("Page", std::to_string(pick(random)), static_cast<float>(pick(random)))};
}

// Orders the rows by "Name" (then the rows keep their build order).
class NameOrder : public KVDynamicTableDelegate {
public:
    std::vector<KVTableColumn> LoadColumns(KVScript*) override { return {}; }
    void SaveColumns(KVScript*, const std::vector<KVTableColumn>&) override {}
    std::vector<KVTableColumn> GetAllColumns() const override { return {}; }
    std::vector<KVTableColumn> GetMenuColumns() const override { return {}; }
    std::vector<KVTableColumn> GetDefaultColumns(KVScript*) override { return {}; }
    // The comparison is strict, so of two rows with equal names neither is greater and they count
    // as a tie.
    bool IsRowGreater(const Row& a, const Row& b, const std::string&) const override {
        return KVTableTypes::GetCellText(a, "Name") > KVTableTypes::GetCellText(b, "Name");
    }
    int GetRowCount(KVScript*, bool) override { return 0; }
    Row MakeRow(int, KVScript*, KVDynamicTable&, bool) override { return {}; }
};

Rows Build(const std::vector<Row>& cells, bool ascending) {
    // The rows are given this object's address and are still used after the function returns, so
    // it has to be static.
    static const NameOrder order;
    Rows rows;
    rows.SetOrder(&order, "Name", ascending);
    for (const Row& row : cells) rows.Append(row);
    rows.Sort();
    return rows;
}

// The view is carried from step to step and brought up to date by the changes alone, so a mistake
// in one step is not hidden by a fresh copy in the next.
TEST(DynamicTableRowChangesTest, ComparedRowsBringAViewOfTheOldRowsToTheNew) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        std::vector<Row> cells;
        for (int id = 0; id < 30; ++id) cells.push_back(RandomRow(random, id));
        bool ascending = true;
        Rows before = Build(cells, ascending);
        std::vector<Row> view = Shown(before);
        for (int step = 0; step < 200; ++step) {
            std::uniform_int_distribution<int> percent(0, 99);
            const int what = percent(random) % 6;
            // For an empty list the upper bound is 0, since size() - 1 would wrap round to a huge
            // number. The branches that index or erase check for an empty list themselves.
            const auto at = [&] {
                return std::uniform_int_distribution<std::size_t>(
                    0, cells.empty() ? 0 : cells.size() - 1)(random);
            };
            if (what == 0) {
                cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(cells.empty() ? 0 : at()),
                             RandomRow(random, 100 + step));
            } else if (what == 1 && !cells.empty()) {
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at()));
            } else if (what == 2 && !cells.empty()) {
                // Cell 1 is "Name", the sort key, so this edit can move the row as well as change
                // its text.
                cells[at()][1].text = std::string(1, static_cast<char>('a' + percent(random) % 6));
            } else if (what == 3 && cells.size() > 1) {
                // Only the build order changes here, which shows among rows with equal names. Both
                // draws may hit the same row, and then nothing changes.
                std::swap(cells[at()], cells[at()]);
            } else if (what == 4) {
                ascending = !ascending;
            }
            // 5: nothing changed.
            const Rows after = Build(cells, ascending);
            const Changes changes = KVDynamicTable::CompareRows(before, after);
            EXPECT_FALSE(changes.whole);
            Apply(changes, after, view);
            // A failed ASSERT inside Apply leaves only Apply, so the test has to ask and stop here
            // itself.
            if (HasFatalFailure()) return;
            ASSERT_EQ(Dump(Shown(after)), Dump(view)) << "seed " << seed << ", step " << step;
            if (what == 5) {
                EXPECT_TRUE(changes.IsEmpty());
            }
            // The next comparison must start from the rows the view now shows.
            before = after;
        }
    }
}

// Rows kept and replaced one by one, or many at once, record where a view shows them otherwise;
// a row given the cells it has records nothing (before, it was drawn again after every key).
TEST(DynamicTableRowChangesTest, ReplacedRowsRecordEveryPositionThatShowsOtherwise) {
    for (const unsigned seed : {11u, 12u, 13u, 14u}) {
        std::mt19937 random(seed);
        for (const bool ascending : {true, false}) {
            std::vector<Row> cells;
            for (int id = 0; id < 40; ++id) cells.push_back(RandomRow(random, id));
            Rows rows = Build(cells, ascending);
            std::vector<Row> view = Shown(rows);
            // Drops whatever building the rows recorded, so the first step sees its own changes
            // only.
            rows.TakeChanges();
            for (int step = 0; step < 100; ++step) {
                std::uniform_int_distribution<std::size_t> position(0, rows.Size() - 1);
                if (step % 5 == 4) {
                    std::vector<std::pair<std::size_t, Row>> many;
                    for (int count = 0; count < 6; ++count) {
                        const std::size_t at = position(random);
                        // A position drawn twice is skipped, so the batch names each row once and
                        // may hold fewer than six.
                        if (std::any_of(many.begin(), many.end(),
                                        [&](const auto& r) { return r.first == at; }))
                            continue;
                        // Counts 0 and 3 hand a row its own cells back, which mixes unchanged rows
                        // into the batch with changed ones.
                        if (count % 3 == 0)
                            many.emplace_back(
                                at, *rows.RowAtDisplayIndex(static_cast<int>(rows.DisplayIndexOf(at))));
                        else
                            many.emplace_back(at, RandomRow(random, 500 + step * 10 + count));
                    }
                    rows.ReplaceAll(std::move(many));
                } else if (step % 5 == 2) {
                    const std::size_t at = position(random);
                    const Row same = *rows.RowAtDisplayIndex(static_cast<int>(rows.DisplayIndexOf(at)));
                    // With equal cells the row has no reason to move, so the position answered is
                    // the one given.
                    EXPECT_EQ(at, rows.Replace(at, same));
                    EXPECT_TRUE(rows.TakeChanges().ranges.empty()) << "seed " << seed << ", step " << step;
                } else {
                    // A new name can move the row, and then the rows between its old and new place
                    // show otherwise too: in a b c d, turning a into e alters all four positions.
                    rows.Replace(position(random), RandomRow(random, 200 + step));
                }
                // A table turns the stored positions into display rows as a rebuild does.
                const Rows::Changes stored = rows.TakeChanges();
                ASSERT_FALSE(stored.whole);
                Changes changes;
                for (const auto& [first, last] : stored.ranges) {
                    // In descending order the display runs backwards through the stored rows, so a
                    // range's ends swap: of 40 rows, stored 3 to 5 are display rows 36 to 34. The
                    // min and max below put them in order again.
                    const int a = static_cast<int>(rows.DisplayIndexOf(first));
                    const int b = static_cast<int>(rows.DisplayIndexOf(last));
                    for (int row = std::min(a, b); row <= std::max(a, b); ++row)
                        view[static_cast<std::size_t>(row)] = *rows.RowAtDisplayIndex(row);
                }
                ASSERT_EQ(Dump(Shown(rows)), Dump(view)) << "seed " << seed << ", step " << step;
            }
        }
    }
}

}  // namespace
