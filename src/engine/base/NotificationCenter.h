#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Handler of one notification; receives the posted payload (may be null).
using NotificationHandler = std::function<void(Ref* payload)>;

// Named, synchronous notifications. Observers are called in registration order inside
// post(). During a delivery, an observer removed before its turn is not called and an
// observer added is called only from the next post on.
class NotificationCenter {
public:
    // The process-wide centre.
    static NotificationCenter& shared();

    // Registers handler for name on behalf of observer; a second registration of the
    // same observer for the same name is ignored.
    void addObserver(const void* observer, const std::string& name, NotificationHandler handler);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    void post(std::string_view name, Ref* payload = nullptr);

    size_t observerCount(const std::string& name) const;
    // Some observer is registered for name (checked without allocating).
    bool hasObservers(std::string_view name) const;
    // Counts every change of the registrations (add, remove, reset), so a poster may keep
    // hasObservers' answers until it changes.
    uint64_t registrationGeneration() const { return generation_; }
    bool isObserving(const void* observer, const std::string& name) const;
    // Drops every observer (tests start from a clean centre).
    void reset();

private:
    struct Entry {
        const void* observer;
        std::string name;
        NotificationHandler handler;
        bool alive = true;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    std::vector<EntryPtr> entries_;
    uint64_t generation_ = 0;
};

}  // namespace engine
