// Callback lists of the interface widgets: onClick.add(...), onValueChanged.add(...).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace hs {

template <class... Args> class UiEvent {
  public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for remove().
    int add(Callback callback) {
        entries_.push_back({nextId_, std::move(callback)});
        return nextId_++;
    }
    void remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // Callbacks may add or remove entries (themselves too); this call runs the ones present at its start
    // that are still registered when their turn comes.
    void invoke(Args... args) const {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            bool still = false;
            for (auto& cur : entries_)
                if (cur.id == e.id) {
                    still = true;
                    break;
                }
            if (still) e.callback(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace hs
