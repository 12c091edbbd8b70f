/*
 * Keeps one list of registrations and calls the matching handlers directly from the poster's
 * stack. Each entry is shared between that list and the snapshots of deliveries in progress, and
 * its alive flag tells a snapshot that the registration has since been dropped. Changes to the
 * list also move a generation counter, by which posters can tell that cached answers are out of
 * date.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     NotificationHandler handler) {
    // Returns before the counter moves, so an ignored duplicate does not invalidate cached
    // answers; the first handler stays.
    if (isObserving(observer, name)) return;
    ++generation_;
    entries_.push_back(std::make_shared<Entry>(Entry{observer, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    ++generation_;
    std::erase_if(entries_, [&](const EntryPtr& e) {
        if (e->observer != observer || e->name != name) return false;
        // Erasing only affects the list; a running post() still holds the entry and skips it by
        // this flag.
        e->alive = false;
        return true;
    });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    ++generation_;
    std::erase_if(entries_, [&](const EntryPtr& e) {
        if (e->observer != observer) return false;
        e->alive = false;
        return true;
    });
}

void NotificationCenter::post(std::string_view name, Ref* payload) {
    // Deliver over a snapshot so handlers may change the registrations; the payload is
    // kept alive for the whole delivery.
    RefPtr<Ref> keep(payload);
    // The copied pointers also keep a handler alive while it runs, even if it removes its own
    // registration.
    std::vector<EntryPtr> targets;
    for (const auto& e : entries_)
        if (e->name == name) targets.push_back(e);
    for (const auto& e : targets)
        if (e->alive) e->handler(payload);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const EntryPtr& e) { return e->name == name; }));
}

bool NotificationCenter::hasObservers(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const EntryPtr& e) { return e->name == name; });
}

bool NotificationCenter::isObserving(const void* observer, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const EntryPtr& e) {
        return e->observer == observer && e->name == name;
    });
}

void NotificationCenter::reset() {
    ++generation_;
    // Flags are cleared before the list, so a delivery under way calls none of its remaining
    // targets.
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
}

}  // namespace engine
