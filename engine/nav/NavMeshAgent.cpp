/*
 * Moves an agent over a navigation mesh with a Detour path corridor. SetDestination only records a
 * target; Step first settles which mesh and position the agent stands on, then computes a pending
 * path, steers, measures the remaining length and writes the transform. Two counters tie the
 * cached corners and leg lengths to the corridor's state, so a change to the corridor has to go
 * through MoveTo, ResetCorridor or SetCorridor. The corridor's polygon references belong to the
 * mesh in _mesh and mean nothing in another one.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavigationSystem.h"

namespace eng {

static_assert(std::is_same_v<dtPolyRef, unsigned int>,
              "the agent's header keeps polygon references as unsigned int");

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 64;
// Farther than this from where the agent last put its transform means someone else moved it.
constexpr float kExternalMoveTolerance = 1e-3f;

// The pointer reaches into `v`, so it is good only for as long as `v` lives.
const float* F(const Vector3& v) {
    return &v.x;
}
Vector3 V(const float* f) {
    return {f[0], f[1], f[2]};
}
Vector3 Flat(Vector3 v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

NavMeshAgent::NavMeshAgent()
    : _corridor(std::make_unique<dtPathCorridor>()), _filter(std::make_unique<dtQueryFilter>()) {
    _corridor->init(kMaxPathPolys);
}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Reflect(FieldTable<NavMeshAgent>& f) {
    f.Add("speed", &NavMeshAgent::speed, 3.5f)
        .Add("angularSpeed", &NavMeshAgent::angularSpeed, 120.f)
        .Add("acceleration", &NavMeshAgent::acceleration, 8.f)
        .Add("stoppingDistance", &NavMeshAgent::stoppingDistance, 0.f)
        .Add("radius", &NavMeshAgent::radius, 0.5f)
        .Add("height", &NavMeshAgent::height, 2.f)
        .Add("autoBraking", &NavMeshAgent::autoBraking, true)
        .Add("updatePosition", &NavMeshAgent::updatePosition, true)
        .Add("updateRotation", &NavMeshAgent::updateRotation, true);
}

void NavMeshAgent::OnEnable() {
    _position = transform().position();
    // Starts equal to the transform, so the first Step does not take the difference for a move
    // made from outside.
    _lastWritten = _position;
    _warnedOffMesh = false;
    world().System<NavigationSystem>().AddAgent(*this);
    TryPlace();
}

void NavMeshAgent::OnDisable() {
    if (auto* system = world().TrySystem<NavigationSystem>()) system->RemoveAgent(*this);
    // Has to run before _mesh is dropped, since ClearPath resets the corridor only while a mesh is
    // set.
    ClearPath();
    _velocity = _desiredVelocity = Vector3{0.f};
    _mesh.reset();
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!_mesh || !isActiveAndEnabled()) return false;
    auto* system = world().TrySystem<NavigationSystem>();
    // Compares with the system's current mesh, so an agent placed on a replaced mesh counts as off
    // it until it is placed again.
    return system && system->navMesh() == _mesh.get();
}

float NavMeshAgent::remainingDistance() const {
    if (_pathPending) return std::numeric_limits<float>::infinity();
    return _hasPath ? _remaining : 0.f;
}

// Leaves _mesh null when no polygon is near enough. The search box grows with the agent: radius
// 0.5 and height 2 give extents of at least 1, 2, 1. Success cuts the corridor to one polygon but
// leaves _hasPath alone, so callers that want to keep walking must ask for the path again.
bool NavMeshAgent::PlaceOn(std::shared_ptr<NavMeshData> mesh, Vector3 at) {
    // `mesh` is held by value, so it stays alive here even when the caller passed _mesh itself.
    _mesh.reset();
    if (!mesh) return false;
    Vector3 extents = mesh->searchExtents();
    extents = glm::max(extents, Vector3{radius * 2.f, height, radius * 2.f});
    Vector3 nearest;
    dtPolyRef ref = mesh->FindNearest(at, extents, *_filter, nearest);
    if (!ref) return false;
    _mesh = std::move(mesh);
    ResetCorridor(ref, nearest);
    _position = nearest;
    return true;
}

bool NavMeshAgent::TryPlace() {
    if (isOnNavMesh()) return true;
    auto* system = world().TrySystem<NavigationSystem>();
    // With updatePosition off the transform may be elsewhere, so the simulated position is the one
    // that counts.
    Vector3 at = updatePosition ? transform().position() : _position;
    if (system && PlaceOn(system->sharedNavMesh(), at)) {
        _warnedOffMesh = false;
        WritePosition();
        return true;
    }
    // Step tries again each frame while there is a mesh to stand on; the flag keeps the warning
    // from repeating with it.
    if (!_warnedOffMesh && system && system->navMesh())
        Log::Warning("NavMeshAgent '{}': not close enough to the navigation mesh to be placed", name());
    _warnedOffMesh = true;
    return false;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || !TryPlace()) {
        Log::Error("NavMeshAgent '{}': SetDestination needs an active agent placed on a navigation mesh",
                   name());
        return false;
    }
    _destination = target;
    _pathPending = true;
    return true;
}

void NavMeshAgent::ClearPath() {
    _hasPath = false;
    _pathPending = false;
    _remaining = 0.f;
    // Shrinks the corridor to the polygon the agent stands in: the route goes, the place on the
    // mesh stays.
    if (_mesh) ResetCorridor(_corridor->getFirstPoly(), _position);
}

void NavMeshAgent::ResetPath() {
    ClearPath();
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto* system = world().TrySystem<NavigationSystem>();
    // Path and velocity go before the placing is tried, so a failed warp stops the agent too.
    ClearPath();
    _velocity = _desiredVelocity = Vector3{0.f};
    if (!system || !PlaceOn(system->sharedNavMesh(), position)) return false;
    WritePosition();
    return true;
}

void NavMeshAgent::Move(Vector3 offset) {
    if (!TryPlace()) return;
    MoveTo(_position + offset);
    WritePosition();
    UpdateRemaining();
}

// Detour slides the corridor's start along the surface and adjusts its polygons, so _position
// becomes the point reached, which may fall short of `target`. Only the corridor version rises:
// the route is still the same one.
void NavMeshAgent::MoveTo(Vector3 target) {
    ++_corridorVersion;
    if (_corridor->movePosition(F(target), &_mesh->query(), _filter.get()))
        _position = V(_corridor->getPos());
}

void NavMeshAgent::ResetCorridor(unsigned int ref, Vector3 at) {
    ++_corridorVersion;
    ++_routeVersion;
    _corridor->reset(ref, F(at));
}

void NavMeshAgent::SetCorridor(Vector3 end, const unsigned int* polys, int count) {
    ++_corridorVersion;
    ++_routeVersion;
    _corridor->setCorridor(F(end), polys, count);
}

// Steering and the remaining distance both start from these: found once for each state of the corridor.
const NavMeshAgent::NearCorners& NavMeshAgent::FindNearCorners() {
    if (_near.corridorVersion != _corridorVersion) {
        _near.count =
            _corridor->findCorners(_near.points, _near.flags, _near.refs, 2, &_mesh->query(), _filter.get());
        _near.corridorVersion = _corridorVersion;
    }
    return _near;
}

void NavMeshAgent::WritePosition() {
    if (!updatePosition) return;
    transform().SetPosition(_position);
    // Step compares the transform with this value to tell its own writes from moves made by
    // others.
    _lastWritten = _position;
}

void NavMeshAgent::ComputePath() {
    // Cleared before the search, so an unreachable target is tried once and not again every frame.
    _pathPending = false;
    Vector3 end;
    dtPolyRef endRef = _mesh->FindNearest(_destination, _mesh->searchExtents(), *_filter, end);
    dtPolyRef startRef = _corridor->getFirstPoly();
    dtPolyRef polys[kMaxPathPolys];
    bool partial = false;
    int npolys = endRef && startRef ? _mesh->FindPolyPath(startRef, _position, endRef, end, *_filter, polys,
                                                          kMaxPathPolys, partial)
                                    : 0;
    if (npolys == 0) {
        _hasPath = false;
        _pathStatus = NavMeshPathStatus::PathInvalid;
        ResetCorridor(startRef, _position);
        return;
    }
    // Replaces the target and the polygons but not the corridor's position, which fits because the
    // new route begins in startRef, where the agent stands.
    SetCorridor(end, polys, npolys);
    _hasPath = true;
    _pathStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    UpdateRemaining();
}

void NavMeshAgent::UpdateRemaining() {
    if (!_hasPath || !_mesh) {
        _remaining = 0.f;
        return;
    }
    // The string-pulled path beyond its first corner is the same for as long as that corner and the route
    // past it are: walking toward a corner measures only the way to it again.
    const NearCorners& near = FindNearCorners();
    Vector3 first = near.count > 0 ? V(near.points) : Vector3{0.f};
    bool known = near.count > 0 && _tail.routeVersion == _routeVersion && _tail.from == first &&
                 _tail.ref == near.refs[0];
    if (!known) {
        float corners[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef refs[kMaxCorners];
        int n = _corridor->findCorners(corners, flags, refs, kMaxCorners, &_mesh->query(), _filter.get());
        _tail.legs.clear();
        // Legs start at the first corner; the way from the agent to it is added fresh below. With
        // the agent 3 away and legs of 4 and 5, the total is 12.
        for (int i = 1; i < n; ++i)
            _tail.legs.push_back(glm::distance(V(&corners[(i - 1) * 3]), V(&corners[i * 3])));
        // A route with more corners than the buffer holds ends without the END flag, and its
        // length is then reported as infinity.
        _tail.reachesEnd = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END);
        // Kept only when both searches start at the same corner.
        bool same = n > 0 && near.count > 0 && V(corners) == first && refs[0] == near.refs[0];
        // A tail that does not match gets a version no route has: it still serves the sum below,
        // but the next call measures anew.
        _tail.routeVersion = same ? _routeVersion : ~uint64_t{0};
        _tail.from = n > 0 ? V(corners) : Vector3{0.f};
        _tail.ref = n > 0 ? refs[0] : 0;
        if (n == 0) {
            _remaining = 0.f;
            return;
        }
    }
    // Summed from the agent on, leg by leg, as a full measure would be.
    float total = glm::distance(_position, _tail.from);
    for (float leg : _tail.legs)
        total += leg;
    _remaining = _tail.reachesEnd ? total : std::numeric_limits<float>::infinity();
}

void NavMeshAgent::Steer(float dt) {
    _desiredVelocity = Vector3{0.f};
    // This check also keeps the square root below from seeing a negative number.
    if (_hasPath && !_isStopped && _remaining > stoppingDistance) {
        const NearCorners& near = FindNearCorners();
        if (near.count > 0) {
            // Steering is horizontal only; the height comes from the mesh surface when MoveTo
            // moves the corridor.
            Vector3 dir = SafeNormalize(Flat(V(near.points) - _position));
            // The braking limit follows v = sqrt(2 * a * d). With acceleration 8, a distance of 1
            // allows 4, so a speed of 3.5 still holds; at 0.25 the limit is 2.
            float want = speed;
            // Brake so that speed reaches zero where the stopping distance begins.
            if (autoBraking && acceleration > 0.f)
                want = std::min(want, std::sqrt(2.f * acceleration * (_remaining - stoppingDistance)));
            _desiredVelocity = dir * want;
        }
    }
    // Without a path, or when stopped, the desired velocity is zero, so the agent slows down at
    // its acceleration instead of halting at once.
    _velocity = MoveTowards(_velocity, _desiredVelocity, acceleration * dt);
    Vector3 step = _velocity * dt;
    float len = glm::length(step);
    if (len < 1e-7f) return;
    // Never walk past the end of the path, however fast the agent arrives.
    if (_hasPath && len > _remaining) step *= _remaining / len;
    Vector3 before = _position;
    MoveTo(_position + step);
    // The velocity is what was walked: edges and the path's end take away what they block.
    if (dt > 0.f) _velocity = (_position - before) / dt;
}

void NavMeshAgent::Step(float dt, const std::shared_ptr<NavMeshData>& mesh) {
    if (!isActiveAndEnabled()) return;
    // The mesh was replaced or removed. The agent is placed again, and a path it was following is
    // searched anew toward the same destination.
    if (_mesh != mesh) {
        bool wanted = _hasPath || _pathPending;
        _mesh.reset();
        if (!TryPlace()) {
            ClearPath();
            return;
        }
        if (wanted) _pathPending = true;
    }
    if (!_mesh && !TryPlace()) return;
    if (updatePosition && glm::distance(transform().position(), _lastWritten) > kExternalMoveTolerance) {
        bool wanted = _hasPath || _pathPending;
        if (!PlaceOn(_mesh, transform().position())) {
            ClearPath();
            // PlaceOn gives no warning itself; clearing the flag lets TryPlace report that the
            // agent was moved off the mesh.
            _warnedOffMesh = false;
            TryPlace();
            return;
        }
        WritePosition();
        if (wanted) _pathPending = true;
    }
    if (_pathPending) ComputePath();

    Steer(dt);
    // Steer worked with the length from before the move; this one is for callers and for the next
    // frame's braking.
    UpdateRemaining();
    WritePosition();
    if (updateRotation) {
        Vector3 flat = Flat(_velocity);
        // At 0.1 units a second or slower the object keeps its facing. Otherwise the turn is
        // limited per frame: 120 degrees a second at a dt of 0.02 allows 2.4 degrees.
        if (glm::length(flat) > 0.1f) {
            Transform& t = transform();
            t.SetRotation(RotateTowards(t.rotation(), LookRotation(flat), angularSpeed * dt));
        }
    }
}

}  // namespace eng
