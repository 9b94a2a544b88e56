#pragma once
// Small scene builders for the physics tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

inline GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>(size);
    return go;
}

inline GameObject* Trigger(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* go = Box(name, position, size);
    go->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return go;
}

// A 20 × 1 × 20 slab whose top face is at y = 0.
inline GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

// Writes every contact callback of its object as a line: "enter Other", "exit Other", "hit Other".
struct Recorder : Component {
    std::vector<std::string> lines;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider* other) override { lines.push_back("enter " + other->name()); }
    void OnTriggerExit(Collider* other) override { lines.push_back("exit " + other->name()); }
    void OnCollisionEnter(const Collision& c) override {
        lines.push_back("hit " + c.collider->name());
        collisions.push_back(c);
    }
};

// Fixed frames of one physics step each.
inline void RunFrames(int frames) { HeadlessRunner(0.02f).RunFrames(frames); }

}  // namespace physics_test
