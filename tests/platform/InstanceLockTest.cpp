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

} // namespace
} // namespace brook
