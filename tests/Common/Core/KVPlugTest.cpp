/*
 * Exercises the link between a shared object and the sockets attached to it. The object counts its
 * sockets, and a socket holds no ownership: when the object dies, the socket's Attach is called
 * with an expired pointer. An override may attach to another object during that very call.
 */
#include "Common/Core/KVPlug.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Core/KVSocket.h"

namespace {

class Plugged : public KVPlug<Plugged> {};

// Records what it is attached to; when told to let go it may move on to a spare object.
class Holder : public KVSocket<Plugged> {
public:
    void Attach(std::weak_ptr<Plugged> object) override {
        // Read before the move below, which leaves the weak pointer empty.
        const bool lettingGo = object.expired();
        KVSocket<Plugged>::Attach(std::move(object));
        ++attaches;
        // Calls the base directly, so moving to the spare is not counted in attaches.
        if (lettingGo && spare) KVSocket<Plugged>::Attach(spare);
    }
    std::shared_ptr<Plugged> spare;
    int attaches = 0;
};

TEST(KVPlugTest, AttachingAgainMovesTheSocket) {
    auto first = std::make_shared<Plugged>();
    auto second = std::make_shared<Plugged>();
    Holder holder;
    holder.Attach(first);
    holder.Attach(second);
    EXPECT_EQ(0u, first->GetSocketCount());
    EXPECT_EQ(1u, second->GetSocketCount());
    EXPECT_EQ(second.get(), holder.GetPlugged());
}

TEST(KVPlugTest, AnEmptyPointerHoldsNothing) {
    Holder holder;
    holder.Attach(std::weak_ptr<Plugged>());
    EXPECT_EQ(nullptr, holder.GetPlugged());
    EXPECT_EQ(nullptr, holder.LockPlugged());
}

TEST(KVPlugTest, ASocketMayMoveOnWhileItsObjectDies) {
    Holder holder;
    holder.spare = std::make_shared<Plugged>();
    {
        auto dying = std::make_shared<Plugged>();
        holder.Attach(dying);
    }
    // One call for attaching and one from the dying object at the end of the block.
    EXPECT_EQ(2, holder.attaches);
    EXPECT_EQ(holder.spare.get(), holder.GetPlugged());
    EXPECT_EQ(1u, holder.spare->GetSocketCount());
}

TEST(KVPlugTest, ACopyHasNoSockets) {
    auto original = std::make_shared<Plugged>();
    Holder holder;
    holder.Attach(original);
    // Holder points to the original alone, so a copied socket list would name a socket that is not
    // attached to the copy.
    const Plugged copy(*original);
    EXPECT_EQ(0u, copy.GetSocketCount());
    EXPECT_EQ(1u, original->GetSocketCount());
}

}  // namespace
