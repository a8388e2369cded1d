// Base of everything that lives in a scene (game objects and components): a name, an
// id, and a liveness flag that weak observers (tweens, routines, callbacks) can check
// after the object is gone.
#pragma once

#include <memory>
#include <string>

namespace engine {

// A weak view of an Object's life: true until the object is destroyed.
class LifeWatch {
  public:
    LifeWatch() = default;
    bool Alive() const { return !alive_.expired() && *alive_.lock(); }
    bool Watching() const { return watching_; }

  private:
    friend class Object;
    explicit LifeWatch(const std::shared_ptr<bool>& alive) : alive_(alive), watching_(true) {}
    std::weak_ptr<bool> alive_;
    bool watching_ = false;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void set_name(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    LifeWatch Watch() const { return LifeWatch(alive_); }
    // False from the moment Destroy takes effect (Unity's "== null" on a dead object).
    bool IsAlive() const { return *alive_; }

  protected:
    void MarkDead() { *alive_ = false; }

  private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<bool> alive_;
};

// Unity's null test: true for nullptr and for destroyed objects.
inline bool IsNull(const Object* object) {
    return object == nullptr || !object->IsAlive();
}

}  // namespace engine
