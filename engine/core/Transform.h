#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space : int { World = 0, Self = 1 };

/// Position, rotation and scale of a scene object, relative to its parent. Every object has exactly one.
class TransformMoves;

class Transform : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    /// World scale, ignoring the skew that rotated, non-uniformly scaled parents give.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    void SetForward(Vector3 f) { SetRotation(LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 InverseTransformDirection(Vector3 d) const { return glm::inverse(rotation()) * d; }
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = {0, 1, 0});
    void LookAt(const Transform& target, Vector3 worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return _parent; }
    /// Moves under `parent` (null: to the root); keeps the world pose when `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by name or slash-separated path of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    /// Slash-separated names from the root down to this object.
    std::string Path() const;

    /// Increases whenever this transform or an ancestor moves; physics and rendering compare it.
    uint64_t changeVersion() const { return _version; }
    /// The latest change version of any transform: unchanged means nothing anywhere moved.
    static uint64_t GlobalChangeVersion();

protected:
    Transform() = default;
    /// Subclasses (rect transforms) learn of parent changes here.
    virtual void OnParentChanged() {}
    virtual void OnTransformChanged() {}

private:
    friend class SceneObject;
    friend class World;
    friend class ObjectRegistry;
    friend class DestroyQueue;
    friend class TransformMoves;
    void MarkDirty();
    void CopyPoseFrom(const Transform& other);

    Vector3 _localPosition{0.f};
    Quaternion _localRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 _localScale{1.f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _world{1.f};
    mutable Quaternion _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable bool _dirty = true;
    uint64_t _version = 1;
    /// The set that lists this transform's moves, if one follows it; `_moveSlot` is its place there.
    TransformMoves* _moves = nullptr;
    uint32_t _moveSlot = 0;
    bool _listed = false;
};

}  // namespace eng
