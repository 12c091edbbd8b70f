#pragma once

#include <memory>
#include <vector>

// Tables lent from a pool kept on the thread and given back when the lease ends, so a
// solver or a scan allocates only while they grow to a board's size (one inside another
// on the same thread gets tables of its own; the last given back is lent first).
template <class Tables>
class ThreadTables {
public:
    ThreadTables() {
        auto& pool = poolOf();
        if (pool.empty()) {
            tables_ = std::make_unique<Tables>();
        } else {
            tables_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~ThreadTables() { poolOf().push_back(std::move(tables_)); }
    ThreadTables(const ThreadTables&) = delete;
    ThreadTables& operator=(const ThreadTables&) = delete;

    Tables& operator*() const { return *tables_; }
    Tables* operator->() const { return tables_.get(); }

private:
    static std::vector<std::unique_ptr<Tables>>& poolOf() {
        thread_local std::vector<std::unique_ptr<Tables>> pool;
        return pool;
    }
    std::unique_ptr<Tables> tables_;
};
