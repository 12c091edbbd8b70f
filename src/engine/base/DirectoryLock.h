#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace engine {

// An advisory lock on a directory, held for as long as the object lives, so two
// processes never write the files of one directory at the same time. The lock is taken
// on the directory itself: no lock file is left behind. Within one process the lock is
// shared by every holder of the same directory.
class DirectoryLock {
public:
    // Takes the lock, waiting up to waitSeconds for another holder to release it. Null
    // when it could not be taken; error (when given) says why.
    static std::unique_ptr<DirectoryLock> acquire(const std::string& dir, double waitSeconds,
                                                  std::string* error = nullptr);
    // Whether dir still names the directory this lock was taken on: false once it was
    // removed, renamed away or replaced by another directory.
    bool holds(const std::string& dir) const;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    // The descriptor stays in the process's table of held locks, found again by dev and ino.
    DirectoryLock(dev_t dev, ino_t ino) : dev_(dev), ino_(ino) {}
    dev_t dev_;
    ino_t ino_;
};

}  // namespace engine
