#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace peekaboo {

// An ordered list of subscribers of one signature. Subscribing appends, unsubscribing removes the
// same subscription: an object + member function pair compares equal to itself, a free function
// gets a token. Raising calls subscribers in subscription order, skips (and drops) those whose
// owning object has been destroyed, and tolerates subscribing and unsubscribing from inside a
// callback: a subscriber added during a raise is first called by the next raise, one removed
// during a raise is not called again.
template <typename... Args>
class CallbackList {
  public:
    using Token = std::uint64_t;
    using Function = std::function<void(Args...)>;

    template <typename T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Entry entry;
        entry.token = nextToken_++;
        entry.target = target;
        entry.method = MethodKey(method);
        if constexpr (std::is_base_of_v<Object, T>) entry.owner = target->objectId();
        entry.fn = [target, method](Args... args) { (target->*method)(args...); };
        entries_.push_back(std::move(entry));
    }

    template <typename T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        auto key = MethodKey(method);
        for (auto& entry : entries_) {
            if (!entry.removed && entry.target == target && entry.method == key) {
                Remove(entry);
                return;
            }
        }
    }

    // A free function; `owner`, when given, ties the subscription to that object's life.
    Token Subscribe(Function fn, const Object* owner = nullptr) {
        Entry entry;
        entry.token = nextToken_++;
        if (owner) entry.owner = owner->objectId();
        entry.fn = std::move(fn);
        entries_.push_back(std::move(entry));
        return entries_.back().token;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : entries_) {
            if (!entry.removed && entry.token == token) {
                Remove(entry);
                return;
            }
        }
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) continue;
            if (OwnerGone(entries_[i])) {
                Remove(entries_[i]);
                continue;
            }
            // Called in place: entries live in a deque, which keeps them where they are while a
            // callback subscribes more, and removal waits until no raise is running.
            entries_[i].fn(args...);
        }
        --raising_;
        Prune();
    }

    // Live subscribers, not counting those whose owner is dead.
    size_t Count() const {
        size_t n = 0;
        for (const auto& entry : entries_)
            n += entry.removed || OwnerGone(entry) ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        for (auto& entry : entries_)
            Remove(entry);
        Prune();
    }

  private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        Token token = 0;
        const void* target = nullptr;
        Key method{};
        ObjectId owner;  // empty: tied to no object
        Function fn;
        bool removed = false;
    };

    template <typename M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    static bool OwnerGone(const Entry& entry) { return !entry.owner.IsEmpty() && !entry.owner.IsAlive(); }

    void Remove(Entry& entry) {
        entry.removed = true;
        ++removedCount_;
    }

    void Prune() {
        if (raising_ > 0 || removedCount_ == 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        removedCount_ = 0;
    }

    std::deque<Entry> entries_;
    Token nextToken_ = 1;
    int raising_ = 0;
    int removedCount_ = 0;
};

}  // namespace peekaboo
