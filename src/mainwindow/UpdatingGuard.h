#pragma once
// The updating flag raised for a scope. While it is up, control handlers
// return at once and the unit model stores without sending; the guard puts
// back what the flag was, so guards nest and an early return can never leave
// the flag up. Nothing raises the flag any other way: the window raises its
// own with a guard on it, an editor asks its host for one (RaiseUpdating).

class UpdatingGuard {
 public:
  explicit UpdatingGuard(int& flag) : flag_(flag), previous_(flag) { flag_ = 1; }
  ~UpdatingGuard() { flag_ = previous_; }
  UpdatingGuard(const UpdatingGuard&) = delete;
  UpdatingGuard& operator=(const UpdatingGuard&) = delete;

 private:
  int& flag_;
  int previous_;
};
