/*
 * Locks a directory between processes with flock on the directory itself, and shares that lock
 * inside the process through a counted table. acquire() identifies the directory by device and
 * inode, joins an existing entry or polls for the lock until a deadline, and then records the
 * descriptor. Each DirectoryLock stores just the key; destroying the last one closes the
 * descriptor, which releases the lock. The table is guarded by one mutex, which is not held while
 * waiting.
 */
#include "engine/base/DirectoryLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

// The directories this process holds, by device and inode: the lock keeps other
// processes out, while the same process may open the same directory again (an old
// puzzle object can outlive the opening of its successor).
struct Held {
    int fd;
    int holders;
};
using Key = std::pair<dev_t, ino_t>;

// Never destroyed, like the mutex below, so a lock released during static destruction still finds
// both.
std::map<Key, Held>& heldLocks() {
    static auto* held = new std::map<Key, Held>();
    return *held;
}

std::mutex& heldMutex() {
    static auto* m = new std::mutex();
    return *m;
}

}  // namespace

bool DirectoryLock::holds(const std::string& dir) const {
    struct stat st {};
    // Compares identity and not the path, so another directory under the same name gives false, as
    // does a failed stat.
    return ::stat(dir.empty() ? "." : dir.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
}

std::unique_ptr<DirectoryLock> DirectoryLock::acquire(const std::string& dir, double waitSeconds,
                                                      std::string* error) {
    const std::string path = dir.empty() ? "." : dir;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would keep
    // the lock held after this process closed its own.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (error) *error = dir + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    const Key key{st.st_dev, st.st_ino};
    {
        std::lock_guard<std::mutex> guard(heldMutex());
        auto it = heldLocks().find(key);
        if (it != heldLocks().end()) {
            // The new descriptor can be closed without losing the lock, which belongs to the first
            // holder's separate open of the directory.
            ++it->second.holders;
            ::close(fd);
            return std::unique_ptr<DirectoryLock>(new DirectoryLock(key.first, key.second));
        }
    }
    // Waiting measures real time, not the engine clock that tests may hold still.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    for (;;) {
        // A non-blocking attempt lets the loop keep its deadline; with waitSeconds at 0 it tries
        // once and gives up.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            if (error) *error = dir + ": cannot be locked: " + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (error) *error = dir + ": the puzzle is open elsewhere";
            ::close(fd);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::lock_guard<std::mutex> guard(heldMutex());
    heldLocks()[key] = Held{fd, 1};
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(key.first, key.second));
}

DirectoryLock::~DirectoryLock() {
    std::lock_guard<std::mutex> guard(heldMutex());
    auto it = heldLocks().find(Key{dev_, ino_});
    // With two holders the first release lowers the count to 1 and returns; the second reaches 0
    // and closes the descriptor.
    if (it == heldLocks().end() || --it->second.holders > 0) return;
    ::close(it->second.fd);
    heldLocks().erase(it);
}

}  // namespace engine
