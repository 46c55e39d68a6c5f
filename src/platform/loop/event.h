#pragma once
// Event: a list of handlers keyed by identity.
//
// Every event source of the runtime (display objects, timers, sockets, HTTP
// requests) exposes its events as Event members. Handlers are keyed by who they
// are, not by the order they were added: wiring the same handler twice keeps
// one, and unwiring removes it wherever it stands. Emitting is safe against
// handlers that wire, unwire or clear the event (or destroy its owner) while it
// runs: a handler unwired during an emit is not called after that point, one
// wired during an emit is first called at the next emit.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orv {

// The identity of a handler: an object and, for member handlers, the bytes of
// the member-function pointer (two members of one object are two handlers).
class HandlerKey {
 public:
  HandlerKey() = default;
  explicit HandlerKey(const void* object) : object_(object) {}

  template <class T, class M>
  static HandlerKey member(const T* object, M fn) {
    static_assert(sizeof(M) <= kFnBytes, "member pointer too large for a key");
    HandlerKey k(static_cast<const void*>(object));
    std::memcpy(k.fn_, &fn, sizeof(M));
    k.fn_size_ = sizeof(M);
    return k;
  }

  const void* object() const { return object_; }

  bool operator==(const HandlerKey& o) const {
    return object_ == o.object_ && fn_size_ == o.fn_size_ &&
           std::memcmp(fn_, o.fn_, fn_size_) == 0;
  }

 private:
  static constexpr std::size_t kFnBytes = 2 * sizeof(void*);
  const void* object_ = nullptr;
  unsigned char fn_[kFnBytes] = {};
  std::size_t fn_size_ = 0;
};

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { clear(); }

  // Wires obj->fn. Wiring a handler that is already wired changes nothing.
  // A handler already wired is found before its callable is made (a game
  // rewires its board at every round, most of it wired still).
  template <class T>
  void on(T* obj, void (T::*fn)(Args...)) {
    const HandlerKey key = HandlerKey::member(obj, fn);
    if (!wired(key)) on(key, [obj, fn](Args... a) { (obj->*fn)(a...); });
  }
  // A member handler that ignores the event's arguments.
  template <class T>
    requires(sizeof...(Args) > 0)
  void on(T* obj, void (T::*fn)()) {
    const HandlerKey key = HandlerKey::member(obj, fn);
    if (!wired(key)) on(key, [obj, fn](Args...) { (obj->*fn)(); });
  }
  // Wires a callable under an explicit key (typically its owner's address).
  void on(HandlerKey key, Fn fn) {
    if (find(key) != slots_.end()) return;
    auto s = std::make_shared<Slot>();
    s->key = key;
    s->fn = std::move(fn);
    slots_.push_back(std::move(s));
  }
  void on(const void* key, Fn fn) { on(HandlerKey(key), std::move(fn)); }

  template <class T>
  void off(T* obj, void (T::*fn)(Args...)) { off(HandlerKey::member(obj, fn)); }
  template <class T>
    requires(sizeof...(Args) > 0)
  void off(T* obj, void (T::*fn)()) { off(HandlerKey::member(obj, fn)); }
  void off(const void* key) { off(HandlerKey(key)); }
  void off(HandlerKey key) {
    auto it = find(key);
    if (it == slots_.end()) return;
    (*it)->alive = false;
    slots_.erase(it);
  }

  template <class T>
  bool wired(T* obj, void (T::*fn)(Args...)) const { return wired(HandlerKey::member(obj, fn)); }
  template <class T>
    requires(sizeof...(Args) > 0)
  bool wired(T* obj, void (T::*fn)()) const { return wired(HandlerKey::member(obj, fn)); }
  bool wired(const void* key) const { return wired(HandlerKey(key)); }
  bool wired(HandlerKey key) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](auto& s) { return s->key == key; });
  }

  bool empty() const { return slots_.empty(); }
  std::size_t size() const { return slots_.size(); }

  void clear() {
    for (auto& s : slots_) s->alive = false;
    slots_.clear();
  }

 private:
  struct Slot;

 public:
  // The handlers as they stand, to be put back later by put_back().
  using Kept = std::vector<std::shared_ptr<Slot>>;
  Kept keep() const { return slots_; }
  // Wires exactly the handlers of `kept`, in their order: those unwired
  // since come back, those wired since go (an emit under way calls them no
  // more). `kept` is brought up to date, so a list that has not changed
  // since is left alone at the next put_back.
  void put_back(Kept& kept) {
    bool same = kept.size() == slots_.size();
    for (std::size_t i = 0; same && i < kept.size(); ++i) same = kept[i] == slots_[i] && kept[i]->alive;
    if (same) return;
    for (auto& s : slots_)
      if (std::find(kept.begin(), kept.end(), s) == kept.end()) s->alive = false;
    for (auto& s : kept) {
      // A slot that was unwired stays dead for the emits that hold it.
      if (!s->alive) s = std::make_shared<Slot>(Slot{s->key, s->fn, true});
    }
    slots_ = kept;
  }

  // Calls every handler wired when the emit began and still wired when its turn
  // comes. The event itself may be destroyed by a handler.
  void emit(Args... args) {
    if (slots_.empty()) return;
    if (slots_.size() == 1) {
      // Most events have one handler: holding it is snapshot enough, and
      // spares copying the list at every emit.
      auto only = slots_.front();
      only->fn(args...);
      return;
    }
    auto snapshot = slots_;
    for (auto& s : snapshot) {
      if (s->alive) s->fn(args...);
    }
  }

 private:
  struct Slot {
    HandlerKey key;
    Fn fn;
    bool alive = true;
  };
  using Slots = std::vector<std::shared_ptr<Slot>>;

  typename Slots::const_iterator find(const HandlerKey& key) const {
    return std::find_if(slots_.begin(), slots_.end(), [&](auto& s) { return s->key == key; });
  }

  Slots slots_;
};

}  // namespace orv
