/*
 * Checks that a lock file has one holder at a time, within a process and between two, and that it
 * is free again once the holder goes. The second process is a forked child kept in step with the
 * test through two pipes.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/error.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(InstanceLockTest, OneHolderAtATimeAndReleasedWhenItGoes) {
  TempFolder folder;
  const std::string path = folder.At(".lock");
  std::unique_ptr<InstanceLock> first = TryAcquireInstanceLock(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path(), path);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(TryAcquireInstanceLock(path), nullptr) << "a second holder in this process";
  first.reset();
  // The lock taken here is a temporary and is released again at the end of the statement.
  EXPECT_NE(TryAcquireInstanceLock(path), nullptr);
}

TEST(InstanceLockTest, AnotherProcessHoldingTheLockIsSeenAndItsEndReleasesIt) {
  TempFolder folder;
  const std::string path = folder.At(".lock");
  int to_parent[2];
  int to_child[2];
  ASSERT_EQ(::pipe(to_parent), 0);
  ASSERT_EQ(::pipe(to_child), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, which skips destructors, so the lock is given up by the
  // process ending and not by the code of InstanceLock.
  if (child == 0) {
    // The other copy: takes the lock, says so, and holds it until told.
    std::unique_ptr<InstanceLock> held = TryAcquireInstanceLock(path);
    const char answer = held ? 'y' : 'n';
    (void)!::write(to_parent[1], &answer, 1);
    char go;
    (void)!::read(to_child[0], &go, 1);
    ::_exit(0);
  }
  char answer = 0;
  // Waits for the child's answer, so the attempt below is sure to find the lock held.
  ASSERT_EQ(::read(to_parent[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(TryAcquireInstanceLock(path), nullptr);
  const char go = 'g';
  ASSERT_EQ(::write(to_child[1], &go, 1), 1);
  int status = 0;
  // The child must have ended before the next attempt, or the lock could still be held.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_NE(TryAcquireInstanceLock(path), nullptr) << "the system released the ended holder's lock";
  for (int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) ::close(fd);
}

TEST(InstanceLockTest, AFolderThatCannotHoldTheFileRaisesPathNotFound) {
  TempFolder folder;
  try {
    TryAcquireInstanceLock(folder.At("missing/.lock"));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kPathNotFound);
  }
}

}  // namespace
}  // namespace platform
