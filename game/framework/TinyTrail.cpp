/*
 * Draws a ribbon behind a moving object as a mesh on a separate scene object, with vertices in
 * world positions. Start builds that object and calls Initialise, which sizes the rows, UVs and
 * triangles and starts a routine that calls Sample on each physics step. Sample shifts the history
 * back and writes a new front row, while LateUpdate keeps that row on the object between steps and
 * copies the vertices to the mesh. Initialise must run before Sample, which relies on the
 * lastSegmentCount, lastCorner and pointCount it sets.
 */
#include "game/framework/TinyTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace game::Tiny {

void Trail::Reflect(eng::FieldTable<Trail>& f) {
    f.Add("material", &Trail::material)
        .Add("duration", &Trail::duration, 0.1f)
        .Add("corner", &Trail::corner, 1)
        .Add("loop", &Trail::loop, false)
        .Add("points", &Trail::points, std::vector<eng::Vector3>{{0.f, 0.f, -1.f}, {0.f, 0.f, 1.f}})
        .Add("playOnAwake", &Trail::playOnAwake, false);
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve. For 0, 0, 1, 2 at t = 0.5 it
// gives 0.4375.
eng::Vector3 Trail::CatmullRomSpline(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3,
                                     float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}

void Trail::Start() {
    eng::SceneObject* go = world().CreateObject(gameObject().name + "Trail");
    go->SetLayer(gameObject().layer());
    world().DontDestroyOnLoad(go);
    mesh = std::make_shared<eng::Mesh>();
    mesh->name = "Trail Effect";
    go->AddComponent<eng::MeshFilter>()->SetMesh(mesh);
    auto* r = go->AddComponent<eng::MeshRenderer>();
    if (material) r->SetSharedMaterial(material);
    r->shadowCastingMode = eng::ShadowCastingMode::Off;
    trailGo = go;
    Initialise(static_cast<int>(duration / eng::Time::fixedDeltaTime()));
}

void Trail::OnEnable() {
    if (playOnAwake && trailGo) Play();
}

void Trail::Play() {
    if (eng::SceneObject* go = trailGo.Get()) go->SetActive(true);
    Initialise(static_cast<int>(duration / eng::Time::fixedDeltaTime()));
}

// The ribbon is a separate object, so disabling this one does not hide it by itself.
void Trail::OnDisable() {
    if (eng::SceneObject* go = trailGo.Get()) go->SetActive(false);
    if (_update) StopRoutine(_update);
    _update = {};
}

void Trail::OnDestroy() {
    mesh.reset();
    if (eng::SceneObject* go = trailGo.Get()) world().Destroy(go);
    trailGo = nullptr;
}

void Trail::Initialise(int segments) {
    // Sample rounds between the sampled rows S0, S1 and S2, so fewer than three segments get no
    // corner rows.
    const int corners = segments < 3 ? 0 : std::max(corner, 0);
    const int p = static_cast<int>(points.size());
    if (segments == lastSegmentCount && p == pointCount && corners == lastCorner) {
        Collapse();
        return;
    }
    lastSegmentCount = segments;
    pointCount = p;
    lastCorner = corners;
    toCornerT = 1.f / static_cast<float>(corners + 1);
    if (_update) StopRoutine(_update);
    _update = {};
    // Nothing to draw with one point or no history; a sampled row would have nowhere to go.
    if (p < 2 || segments < 1) {
        if (mesh) mesh->Clear();
        vertices.clear();
        return;
    }
    const int rows = Rows();
    std::vector<eng::Vector2> uv(static_cast<size_t>(rows * p));
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k <= corners; ++k) {
            // v runs from 0 at the newest row towards 1. With 5 segments and 1 corner, i = 1 and k
            // = 1 give 0.2 + 0.2 * 0.5 = 0.3.
            float v = static_cast<float>(i) / static_cast<float>(segments) +
                      (1.f / static_cast<float>(segments)) * std::min(1.f, static_cast<float>(k) * toCornerT);
            int row = i * (corners + 1) + k;
            for (int j = 0; j < p; ++j)
                uv[static_cast<size_t>(row * p + j)] = {static_cast<float>(j) / static_cast<float>(p - 1), v};
        }
    std::vector<int> tris;
    const int pairs = Loop() ? p : p - 1;
    for (int row = 0; row + 1 < rows; ++row)
        for (int j = 0; j < pairs; ++j) {
            // The modulo matters only for a closed section: with p = 3 and j = 2, b wraps to the
            // row's first point.
            int a = row * p + j, b = row * p + (j + 1) % p;
            tris.insert(tris.end(), {a, a + p, b, b, a + p, b + p});
        }
    vertices.assign(static_cast<size_t>(rows * p), eng::Vector3{0.f});
    Collapse();
    if (mesh) {
        // Cleared first so that old triangles never index a shorter vertex array.
        mesh->Clear();
        mesh->vertices = vertices;
        mesh->uv[0] = std::move(uv);
        mesh->SetTriangles(std::move(tris));
        mesh->RecalculateBounds();
    }
    if (gameObject().activeInHierarchy()) _update = StartRoutine(StepEachPhysicsStep());
}

void Trail::WriteNewestRow() {
    for (size_t j = 0; j < points.size() && j < vertices.size(); ++j)
        vertices[j] = transform().TransformPoint(points[j]);
    _lastPosition = transform().position();
    _lastRotation = transform().rotation();
    _lastScale = transform().lossyScale();
}

void Trail::Collapse() {
    if (vertices.empty() || points.empty()) return;
    WriteNewestRow();
    const size_t p = points.size();
    for (size_t i = p; i < vertices.size(); ++i)
        vertices[i] = vertices[i % p];
}

void Trail::Clear() {
    if (!isActiveAndEnabled() || points.size() < 2 || !trailGo) return;
    Collapse();
    if (_update) StopRoutine(_update);
    _update = vertices.empty() ? eng::RoutineHandle{} : StartRoutine(StepEachPhysicsStep());
}

void Trail::Sample() {
    const int p = pointCount, c = lastCorner, rows = Rows();
    // The shift below moves by one sample, corner rows included: with c = 1, p = 2 and 10 rows,
    // vertices 0 to 15 move to 4 to 19. Source and target overlap, so it has to copy from the end.
    const int step = (c + 1) * p;
    // Oldest rows fall off the end.
    std::move_backward(vertices.begin(), vertices.end() - step, vertices.end());
    WriteNewestRow();
    if (c == 0) return;
    auto at = [&](int row, int j) { return vertices[static_cast<size_t>(row * p + j)]; };
    // With only three samples the fourth is not there yet; the last one stands in.
    const int last = rows - (c + 1);
    const int s1 = c + 1, s2 = std::min(2 * (c + 1), last), s3 = std::min(3 * (c + 1), last);
    for (int j = 0; j < p; ++j) {
        eng::Vector3 S0 = at(0, j), S1 = at(s1, j), S2 = at(s2, j), S3 = at(s3, j);
        for (int k = 1; k <= c; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(c + 1);
            // S0 is passed twice because there is no newer sample ahead of it.
            vertices[static_cast<size_t>(k * p + j)] = CatmullRomSpline(S0, S0, S1, S2, t);
            // One step ago this span was the front one and had its first point doubled. Now that
            // S0 exists it is redone with its true neighbour; older spans are only shifted.
            vertices[static_cast<size_t>((c + 1 + k) * p + j)] = CatmullRomSpline(S0, S1, S2, S3, t);
        }
    }
}

eng::Routine Trail::StepEachPhysicsStep() {
    while (true) {
        co_await eng::FixedStep();
        Sample();
    }
}

void Trail::LateUpdate() {
    if (vertices.empty() || !mesh) return;
    // Only row 0 follows the object between steps; the next Sample shifts whatever it holds into
    // the history.
    if (transform().position() != _lastPosition || transform().rotation() != _lastRotation ||
        transform().lossyScale() != _lastScale)
        WriteNewestRow();
    mesh->vertices = vertices;
    mesh->RecalculateBounds();
}

}  // namespace game::Tiny
