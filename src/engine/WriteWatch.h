#pragma once

// Lets a holder of copied values (the collision pass and its flat circles)
// learn which records were written since it copied them, so that it re-reads
// those instead of every record after each piece of game logic it calls.
// It works only because the watched fields are private and every setter
// reports through its record's WriteWatch.

#include <cstddef>
#include <limits>
#include <vector>

// The slots written since the last Clear, each listed once.
class WriteLog {
public:
    // Forgets every write and makes room for slots 0 to count - 1.
    void Reset(std::size_t count)
    {
        marked.assign(count, 0);
        written.clear();
        everything = false;
    }
    void Mark(std::size_t slot)
    {
        if (slot >= marked.size()) {
            everything = true;  // a record watched in several slots
        } else if (!marked[slot]) {
            marked[slot] = 1;
            written.push_back(slot);
        }
    }
    bool Empty() const { return written.empty() && !everything; }
    // True when a write cannot be pinned to one slot: treat every slot as written.
    bool Everything() const { return everything; }
    const std::vector<std::size_t>& Written() const { return written; }
    void Clear()
    {
        for (const std::size_t slot : written) {
            marked[slot] = 0;
        }
        written.clear();
        everything = false;
    }

private:
    std::vector<unsigned char> marked;
    std::vector<std::size_t> written;
    bool everything = false;
};

// Held by a watched record. A copy belongs to another record, so it starts
// unwatched (and never points into a log that may be gone).
class WriteWatch {
public:
    WriteWatch() = default;
    WriteWatch(const WriteWatch&) noexcept {}
    WriteWatch& operator=(const WriteWatch&) noexcept { return *this; }

    // Writes from now on mark `slot` in `log`. A record that the same log
    // already watches under another slot marks every slot instead.
    void Watch(WriteLog& target, std::size_t slot)
    {
        if (log == &target && watchedSlot != slot) {
            watchedSlot = kEverySlot;
            return;
        }
        log = &target;
        watchedSlot = slot;
    }
    void Unwatch() { log = nullptr; }
    void Written() const
    {
        if (log) {
            log->Mark(watchedSlot);
        }
    }

private:
    static constexpr std::size_t kEverySlot = std::numeric_limits<std::size_t>::max();
    WriteLog* log = nullptr;
    std::size_t watchedSlot = 0;
};
