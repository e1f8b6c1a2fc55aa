#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMesh.h"

class dtPathCorridor;
class dtQueryFilter;

namespace eng {

class NavMeshData;

/// Walks its object along paths on the navigation mesh. The NavigationSystem moves it after each Update.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;
    /// Degrees per second the object turns toward where it walks.
    float angularSpeed = 120.f;
    float acceleration = 8.f;
    /// Arrived once the path's remaining length is at most this.
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    float height = 2.f;
    /// Slows down ahead of the destination instead of stopping abruptly there.
    bool autoBraking = true;
    /// When off, the agent simulates its position (nextPosition) but leaves the transform alone.
    bool updatePosition = true;
    bool updateRotation = true;

    /// Asks for a path to `target`; computed before this frame's move (pathPending until then). False when
    /// the agent is not active or not on a mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return _destination; }
    void ResetPath();
    /// Places the agent on the mesh at the nearest point to `position`; clears the path. False when off the
    /// mesh.
    bool Warp(Vector3 position);
    /// Moves by `offset` along the mesh surface, sliding along its edges; the path is kept.
    void Move(Vector3 offset);

    bool isStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped) { _isStopped = stopped; }
    bool pathPending() const { return _pathPending; }
    bool hasPath() const { return _hasPath; }
    NavMeshPathStatus pathStatus() const { return _pathStatus; }
    /// Length left along the path; infinity while a path is pending, 0 without a path.
    float remainingDistance() const;
    bool isOnNavMesh() const;
    Vector3 velocity() const { return _velocity; }
    void SetVelocity(Vector3 v) { _velocity = v; }
    /// The velocity the steering wants before acceleration limits it.
    Vector3 desiredVelocity() const { return _desiredVelocity; }
    /// The simulated position (the transform's too while updatePosition is on).
    Vector3 nextPosition() const { return _position; }

    static void Reflect(FieldTable<NavMeshAgent>& f);

    /// Engine use: one frame of movement on `mesh` (null when the world has none).
    void Step(float dt, const std::shared_ptr<NavMeshData>& mesh);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool PlaceOn(std::shared_ptr<NavMeshData> mesh, Vector3 at);
    bool TryPlace();
    void ComputePath();
    void Steer(float dt);
    void MoveTo(Vector3 target);
    void WritePosition();
    void UpdateRemaining();
    void ClearPath();
    // Every change to the corridor goes through these, so what was found in it can be kept until then.
    void ResetCorridor(unsigned int ref, Vector3 at);
    void SetCorridor(Vector3 end, const unsigned int* polys, int count);

    /// The next corners from where the corridor starts (at most two).
    struct NearCorners {
        uint64_t corridorVersion = ~uint64_t{0};
        int count = 0;
        float points[2 * 3];
        unsigned char flags[2];
        unsigned int refs[2];  // Detour's polygon references
    };
    const NearCorners& FindNearCorners();

    std::shared_ptr<NavMeshData> _mesh;
    std::unique_ptr<dtPathCorridor> _corridor;
    std::unique_ptr<dtQueryFilter> _filter;
    Vector3 _position{0.f};
    Vector3 _lastWritten{0.f};
    Vector3 _velocity{0.f};
    Vector3 _desiredVelocity{0.f};
    Vector3 _destination{0.f};
    float _remaining = 0.f;
    /// Bumped by every change to the corridor; `_routeVersion` only by a new route (not by moving along it).
    uint64_t _corridorVersion = 0, _routeVersion = 0;
    NearCorners _near;
    /// The rest of the path from its first corner on, which depends only on that corner and the route past
    /// it.
    struct Tail {
        uint64_t routeVersion = ~uint64_t{0};
        Vector3 from{0.f};
        unsigned int ref = 0;
        std::vector<float> legs;
        bool reachesEnd = false;
    } _tail;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathInvalid;
    bool _pathPending = false;
    bool _hasPath = false;
    bool _isStopped = false;
    bool _warnedOffMesh = false;
};

}  // namespace eng
