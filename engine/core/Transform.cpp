/*
 * Keeps each node's local position, rotation and scale as the source and derives its world matrix
 * and rotation from them on demand. Setters write local values, turning world input into the
 * parent's space first, and MarkDirty then spreads a new version and a dirty flag down the
 * subtree. The next read of a world value rebuilds the cache, parents first. Parent pointers and
 * child lists mirror each other, with parentless nodes listed by the World, so SetParent updates
 * both sides together.
 */
#include "engine/core/Transform.h"
#include "engine/core/StructureVersion.h"

#include <algorithm>
#include <atomic>

#include "engine/core/SceneObject.h"
#include "engine/core/TransformMoves.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Shared by all transforms. Numbers handed out start at 2, so a transform that has moved never
// matches the 1 it was built with.
std::atomic<uint64_t> g_transformVersion{1};
}

Transform::~Transform() {
    if (_moves) _moves->Unwatch(*this);
}

// Descends even into children that are already dirty: each needs a new version and a place in its
// move list, or a follower that compared versions since the last move would miss this one.
void Transform::MarkDirty() {
    _dirty = true;
    _version = ++g_transformVersion;
    if (_moves && !_listed) _moves->Moved(*this);
    OnTransformChanged();
    for (Transform* c : _children)
        c->MarkDirty();
}

// Writing the pose a transform already has moves nothing, so nothing that follows its version (physics,
// rendering, layout) has anything to redo; code that places things every frame writes the same pose.
void Transform::SetLocalPosition(Vector3 p) {
    if (p == _localPosition) return;
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Normalising the rotation it holds can round it to a neighbour.
    if (q == _localRotation) return;
    q = glm::normalize(q);
    if (q == _localRotation) return;
    _localRotation = q;
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    if (s == _localScale) return;
    _localScale = s;
    MarkDirty();
}

// Once MarkDirty returns, a dirty parent has only dirty children, so a clean flag here means that
// nothing above has changed either and the cached matrix still holds.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        Matrix4x4 local = glm::translate(Matrix4x4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4x4(1.f), _localScale);
        if (_parent) {
            _world = _parent->localToWorldMatrix() * local;
            // Kept apart from the matrix, whose axes also carry scale and skew.
            _worldRotation = glm::normalize(_parent->rotation() * _localRotation);
        } else {
            _world = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
    }
    return _world;
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    // Called for its side effect: it refreshes _worldRotation when dirty.
    localToWorldMatrix();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion q) {
    q = glm::normalize(q);
    // Undoes the parent's turn: under a parent yawed 90 degrees, a world yaw of 120 is stored as
    // 30.
    Quaternion local = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : q;
    if (local == _localRotation) return;
    _localRotation = local;
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::TransformVector(Vector3 v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0.f));
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.f));
}
Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(v, 0.f));
}

void Transform::Translate(Vector3 d, Space space) {
    // Rotated but not scaled, so the delta is a world distance even on a scaled object.
    if (space == Space::Self) d = TransformDirection(d);
    SetPosition(position() + d);
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Euler(e);
    // Right-multiplying turns about the object's own axes, left-multiplying about the world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    Vector3 p = position();
    SetPosition(point + q * (p - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Linking under itself or a descendant would make MarkDirty and root() run without end.
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) {
            assert(false && "SetParent would make a cycle");
            return;
        }
    SceneObject& obj = gameObject();
    // The values read from here on depend on the old parent chain, so they must be taken before
    // _parent changes.
    bool wasActive = obj.activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    World& w = obj.world();
    if (_parent)
        std::erase(_parent->_children, this);
    else
        w.RemoveRoot(&obj);
    _parent = parent;
    StructureVersion::Bump();
    if (_parent)
        _parent->_children.push_back(this);
    else
        w.AddRoot(&obj);
    if (worldPositionStays) {
        _localPosition = _parent ? _parent->InverseTransformPoint(wp) : wp;
        _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * wr) : wr;
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3{1.f};
        // World scale 6 under a parent scale of 2 gives 3; a zero parent axis can't be divided
        // out, so the world value is stored as it is.
        _localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // Needed even when the local values stay, since the cached world pose came from the old
    // parent.
    MarkDirty();
    OnParentChanged();
    w.OnHierarchyActiveMaybeChanged(obj, wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return _children[i];
}

int Transform::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : gameObject().world().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : gameObject().world().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so index is the final place: of three siblings two remain, and 5
    // becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    OnParentChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Each part matches direct children only, and the first match is final: if two children are named
// a and only the second holds b, a/b gives null. Empty parts are skipped, so an empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->_children)
            if (c->gameObject().name == part && !c->gameObject().IsDestroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

std::string Transform::Path() const {
    std::string p = gameObject().name;
    for (Transform* t = _parent; t; t = t->_parent)
        p = t->gameObject().name + "/" + p;
    return p;
}

uint64_t Transform::GlobalChangeVersion() {
    return g_transformVersion.load();
}

// Writes the fields directly so that the subtree is marked once, not three times.
void Transform::CopyPoseFrom(const Transform& o) {
    _localPosition = o._localPosition;
    _localRotation = o._localRotation;
    _localScale = o._localScale;
    MarkDirty();
}

}  // namespace eng
