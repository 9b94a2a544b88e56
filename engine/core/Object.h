#pragma once
// Base of everything that lives in a scene (objects and components). Each carries a lifetime token:
// a Ref<T> watches it, so a handle reads empty as soon as its target is really destroyed.
#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }
    std::weak_ptr<char> LifeToken() const { return token_; }
    // True once Destroy was asked for (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Runtime internals.
    void MarkDestroyRequested() { destroyRequested_ = true; }
    void ExpireToken() { token_.reset(); }

protected:
    bool destroyRequested_ = false;

private:
    std::shared_ptr<char> token_;
    int id_;
};

}  // namespace engine
