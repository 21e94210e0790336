/*
 * Checks InstanceLock, a lock file that lets one holder at a time go on, and the process id and
 * time it records. Holders here are InstanceLock objects in this process, and destroying one
 * releases the lock.
 */
#include "platform/InstanceLock.h"

#include "support/TempPrefix.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brook {
namespace {

TEST(InstanceLock, OnlyOneHolderAtATime) {
    test::TempPrefix prefix;
    auto file = prefix.Root() / "sub" / "brookscan.lock";
    // Held in a unique_ptr so reset can end the first holder midway.
    auto first = std::make_unique<InstanceLock>(file);
    ASSERT_TRUE(first->TryAcquire());
    // Asking again while holding succeeds instead of counting as a second holder.
    EXPECT_TRUE(first->TryAcquire()) << "a holder may ask again";
    InstanceLock second(file);
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.Held());
    first.reset();
    // Once the first holder is destroyed, the lock is free for another.
    EXPECT_TRUE(second.TryAcquire());
}

TEST(InstanceLock, OnlyAHeldLockMeansAnotherCopy) {
    test::TempPrefix prefix;
    std::string why;
    InstanceLock held(prefix.Root() / "brookscan.lock");
    ASSERT_EQ(held.Acquire(why), InstanceLock::Result::Acquired);
    // Only a lock held by another object gives HeldElsewhere. A path that cannot be a lock file
    // gives Unusable, with the system's reason text in why.
    EXPECT_EQ(InstanceLock(prefix.Root() / "brookscan.lock").Acquire(why),
              InstanceLock::Result::HeldElsewhere);

    std::filesystem::create_directories(prefix.Root() / "folder.lock");
    EXPECT_EQ(InstanceLock(prefix.Root() / "folder.lock").Acquire(why),
              InstanceLock::Result::Unusable);
    EXPECT_EQ(why, "Is a directory");
    prefix.WriteHostFile("file", "a file where a folder should be");
    // A file where a parent folder should be also makes the lock Unusable.
    EXPECT_EQ(InstanceLock(prefix.Root() / "file" / "brookscan.lock").Acquire(why),
              InstanceLock::Result::Unusable);
    EXPECT_EQ(why, "Not a directory");
}

TEST(InstanceLock, SaysSinceWhenItIsHeldAndByWhom) {
    test::TempPrefix prefix;
    auto file = prefix.Root() / "brookscan.lock";
    EXPECT_FALSE(InstanceLock::HeldSince(file).has_value()) << "no file";
    // Taken before acquiring; the second of slack below allows for a coarse file clock.
    auto before = std::filesystem::file_time_type::clock::now();
    {
        InstanceLock lock(file);
        ASSERT_TRUE(lock.TryAcquire());
        auto since = InstanceLock::HeldSince(file);
        ASSERT_TRUE(since.has_value());
        EXPECT_GE(*since, before - std::chrono::seconds(1));
        // The lock file holds the holder's pid and a newline.
        EXPECT_EQ(prefix.ReadHostFile("brookscan.lock"), std::to_string(::getpid()) + "\n");
    }
    EXPECT_FALSE(InstanceLock::HeldSince(file).has_value()) << "the file stays, held by none";
}

TEST(InstanceLock, AHolderThatHasNotNotedItselfHasNoTimeYet) {
    test::TempPrefix prefix;
    auto file = prefix.Root() / "brookscan.lock";
    InstanceLock lock(file);
    ASSERT_TRUE(lock.TryAcquire());
    // Between taking the lock and noting itself, the file still names the copy before.
    pid_t before = ::fork();
    if (before == 0) {
        ::_exit(0);
    }
    ::waitpid(before, nullptr, 0);
    // With the file naming that dead pid, HeldSince gives nothing, although the lock is held.
    prefix.WriteHostFile("brookscan.lock", std::to_string(before) + "\n");
    EXPECT_FALSE(InstanceLock::HeldSince(file).has_value());
}

} // namespace
} // namespace brook
