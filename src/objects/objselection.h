#pragma once
// The selected objects of a page window in selection order, owning nothing.
// An object shows its handles while its host, the page window, answers from
// here, so a change repaints the objects it touches. It
// answers "is this object selected?" without a walk through the list: every
// object asks that each time it paints, and a page may hold thousands.
#include "objects/kaobj.h"

#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

class TObjSelection {
public:
    using value_type = TKaObj*;
    using const_iterator = std::vector<TKaObj*>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    TObjSelection() = default;
    TObjSelection(std::initializer_list<TKaObj*> objects) { assign(objects.begin(), objects.end()); }
    explicit TObjSelection(const std::vector<TKaObj*>& objects) { assign(objects.begin(), objects.end()); }
    TObjSelection& operator=(std::initializer_list<TKaObj*> objects)
    {
        assign(objects.begin(), objects.end());
        return *this;
    }

    const_iterator begin() const { return list_.begin(); }
    const_iterator end() const { return list_.end(); }
    TKaObj* const* data() const { return list_.data(); }
    std::size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    TKaObj* front() const { return list_.front(); }
    TKaObj* back() const { return list_.back(); }
    TKaObj* operator[](std::size_t i) const { return list_[i]; }
    const std::vector<TKaObj*>& Items() const { return list_; }
    operator const std::vector<TKaObj*>&() const { return list_; }

    bool contains(const gfx::Control* obj) const { return counts_.contains(obj); }
    bool Contains(const gfx::Control& obj) const { return contains(&obj); }

    // Appends obj unless it is there already; it repaints with its handles.
    void Select(TKaObj& obj)
    {
        if (Contains(obj))
            return;
        push_back(&obj);
        obj.Invalidate();
    }
    // Empties the list; each object that leaves it repaints without handles.
    // clear() drops objects silently, for objects that are going away.
    void DeselectAll()
    {
        const std::vector<TKaObj*> left = std::exchange(list_, {});
        counts_.clear();
        for (TKaObj* obj : left)
            obj->Invalidate();
    }

    void push_back(TKaObj* obj)
    {
        list_.push_back(obj);
        ++counts_[obj];
    }
    void clear()
    {
        list_.clear();
        counts_.clear();
    }
    template <typename It>
    void assign(It first, It last)
    {
        clear();
        for (; first != last; ++first)
            push_back(*first);
    }
    // Removes every entry that holds obj.
    std::size_t erase(const TKaObj* obj)
    {
        return erase_if([obj](const TKaObj* o) { return o == obj; });
    }
    template <typename Pred>
    std::size_t erase_if(Pred pred)
    {
        const std::size_t before = list_.size();
        std::erase_if(list_, [this, &pred](TKaObj* o) {
            if (!pred(o))
                return false;
            if (const auto it = counts_.find(o); it != counts_.end() && --it->second == 0)
                counts_.erase(it);
            return true;
        });
        return before - list_.size();
    }

    bool operator==(const TObjSelection& other) const { return list_ == other.list_; }
    bool operator==(const std::vector<TKaObj*>& other) const { return list_ == other; }

private:
    std::vector<TKaObj*> list_;
    std::unordered_map<const gfx::Control*, int> counts_; // how often each object is in list_
};
