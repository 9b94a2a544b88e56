/*
 * Stores poses relative to the parent, derives world values by climbing the parent chain on each
 * call, and turns world-space writes back into local ones. Pose setters end in Touch, which bumps
 * the version of this transform alone, so a child's version stays the same when its parent moves.
 * SetParent keeps parent_ and children_ in step and passes on the new parent's scene and active
 * state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies axis by axis and ignores rotation: parent scale (2, 1, 1) and local (3, 1, 1) give
// (6, 1, 1).
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return Vector3::Scale(parent_->lossyScale(), localScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (!parent_) return local;
    return parent_->localToWorldMatrix() * local;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // A factor on the right turns about the object's own axes, one on the left about the
        // world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot and adds it back: position (3, 0, 0) turned 180 degrees
    // about the y axis at (1, 0, 0) has offset (2, 0, 0), which becomes (-2, 0, 0), so it lands at
    // (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so one test covers both cases. A loop in the chain
    // would keep position, rotation and root climbing without end.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make " + name() + " a child of itself or of one of its children");
        return;
    }
    // While an object's destruction runs, its subtree is fixed: nothing moves into it (the newcomer would
    // be left under freed parents) and nothing leaves it (its callbacks have run or are running).
    if (gameObject()->dying_ || (newParent && newParent->gameObject()->dying_)) {
        Log::Warning("Cannot change the parent of " + name() + " while " +
                     (gameObject()->dying_ ? name() : newParent->name()) + " is being destroyed");
        return;
    }
    // Read through the old parent chain, so this has to come before parent_ changes.
    Vector3 wp, ws;
    Quaternion wr;
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3; a zero parent scale keeps the
        // world value instead of dividing by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
    }
    Touch();

    GameObject* go = gameObject();
    if (newParent) {
        int scene = newParent->gameObject()->scene_;
        // The whole subtree takes the new parent's scene. An object moved to the root keeps the
        // one it has.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene_ = scene;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    go->RefreshActive(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds");
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto roots = Runtime::Get().RootObjects(gameObject()->scene());
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& s = parent_->children_;
    std::erase(s, this);
    // The child is already out of the list, so the list's size is the last valid slot: of 3
    // children 2 remain, and the 3 that SetAsLastSibling passes becomes 2.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Takes the first child with a matching name at each level and does not back up: with two children
// named a, of which just the second holds b, the path a/b gives nullptr. An empty path also gives
// nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, which would upset a loop running over it directly.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
