#pragma once
// Multicast action: listeners added with Add are called in order by Invoke. Removing or adding
// listeners during Invoke is safe (the call walks a snapshot).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Action {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn, const void* owner = nullptr) {
        int id = nextId_++;
        listeners_.push_back({id, owner, std::move(fn)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every listener added with this owner.
    void RemoveOwner(const void* owner) {
        if (!owner) return;
        std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    size_t size() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& e : snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        int id;
        const void* owner;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
