// Command handles and command UI object handles.
#include "Common/UI/KVCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/UI/KVCommandImp.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"

namespace {

// A platform item that keeps what it was told.
class FakeItem : public KVCommandUIObjectImp {
public:
    explicit FakeItem(std::int32_t tag = 0) : tag(tag) {}
    void SetTitle(const std::string& t) override { title = t; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool e) override { enabled = e; }
    void SetState(int s) override { state = s; }
    void SetMarked(bool m) override { marked = m; }
    std::int32_t GetTag() const override { return tag; }
    std::string title = "untouched";
    bool enabled = false;
    int state = 99;
    bool marked = false;
    std::int32_t tag;
};

// A command that counts its runs and its destruction.
class CountingCommand : public KVCommandImp {
public:
    explicit CountingCommand(int* destroyed) : mDestroyed(destroyed) {}
    ~CountingCommand() override { ++*mDestroyed; }
    bool CanExecute() override { return canExecute; }
    bool Execute() override { return ++runs > 0; }
    bool UpdateUI(KVCommandUIObject& item) override {
        item.SetTitle("Bold");
        item.SetEnabled(true);
        item.SetState(KVCommandUIObjectImp::kStateMixed);
        return true;
    }
    bool canExecute = true;
    int runs = 0;

private:
    int* mDestroyed;
};

TEST(KVCommandTest, AnEmptyHandleAnswersFalseAndLeavesTheItemAlone) {
    auto* fake = new FakeItem(11);
    KVCommandUIObject item(fake);
    const KVCommand command;
    EXPECT_TRUE(command.IsEmpty());
    EXPECT_FALSE(command.CanExecute());
    EXPECT_FALSE(command.Execute());
    EXPECT_FALSE(command.UpdateUI(item));
    EXPECT_EQ("untouched", fake->title);
    EXPECT_EQ(99, fake->state);
}

TEST(KVCommandTest, CopiesShareTheImplementationUntilTheLastGoes) {
    int destroyed = 0;
    auto* imp = new CountingCommand(&destroyed);
    {
        KVCommand first(imp);
        KVCommand second = first;
        first.Execute();
        second.Execute();
        EXPECT_EQ(2, imp->runs);
        imp->canExecute = false;
        EXPECT_FALSE(second.CanExecute());
        first = KVCommand();
        EXPECT_EQ(0, destroyed);
    }
    EXPECT_EQ(1, destroyed);
}

TEST(KVCommandTest, UpdateUIGoesThroughTheItemHandle) {
    int destroyed = 0;
    auto fake = std::make_shared<FakeItem>(5);
    KVCommandUIObject item(fake);
    KVCommand command(std::make_unique<CountingCommand>(&destroyed));
    EXPECT_TRUE(command.UpdateUI(item));
    EXPECT_EQ("Bold", item.GetTitle());
    EXPECT_TRUE(fake->enabled);
    EXPECT_EQ(KVCommandUIObjectImp::kStateMixed, fake->state);
    EXPECT_EQ(5, item.GetTag());
    EXPECT_FALSE(item.IsToolbarItem());
    item.SetMarked(true);
    EXPECT_TRUE(fake->marked);
}

TEST(KVCommandTest, ACommandUIObjectNeedsAnImplementation) {
    EXPECT_THROW(KVCommandUIObject(static_cast<KVCommandUIObjectImp*>(nullptr)), KVException);
}

}  // namespace
