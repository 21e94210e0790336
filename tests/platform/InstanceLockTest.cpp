#include "platform/InstanceLock.h"

#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

TEST(InstanceLock, OnlyOneHolderAtATime) {
    test::TempPrefix prefix;
    auto file = prefix.Root() / "sub" / "brookscan.lock";
    auto first = std::make_unique<InstanceLock>(file);
    ASSERT_TRUE(first->TryAcquire());
    EXPECT_TRUE(first->TryAcquire()) << "a holder may ask again";
    InstanceLock second(file);
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.Held());
    first.reset();
    EXPECT_TRUE(second.TryAcquire());
}

TEST(InstanceLock, OnlyAHeldLockMeansAnotherCopy) {
    test::TempPrefix prefix;
    std::string why;
    InstanceLock held(prefix.Root() / "brookscan.lock");
    ASSERT_EQ(held.Acquire(why), InstanceLock::Result::Acquired);
    EXPECT_EQ(InstanceLock(prefix.Root() / "brookscan.lock").Acquire(why),
              InstanceLock::Result::HeldElsewhere);

    std::filesystem::create_directories(prefix.Root() / "folder.lock");
    EXPECT_EQ(InstanceLock(prefix.Root() / "folder.lock").Acquire(why),
              InstanceLock::Result::Unusable);
    EXPECT_EQ(why, "Is a directory");
    prefix.WriteHostFile("file", "a file where a folder should be");
    EXPECT_EQ(InstanceLock(prefix.Root() / "file" / "brookscan.lock").Acquire(why),
              InstanceLock::Result::Unusable);
    EXPECT_EQ(why, "Not a directory");
}

} // namespace
} // namespace brook
