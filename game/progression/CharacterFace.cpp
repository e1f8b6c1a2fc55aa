/*
 * Generates a face mesh from five quads when the object wakes and gives the renderer five blend
 * shapes that bend it. FaceBuilder collects vertices and triangles, and the index it returns for
 * each quad is what the shapes later use to find the corners they move. The mesh therefore has to
 * be complete before any shape is made, since each shape holds one offset per vertex. Nothing is
 * rebuilt afterwards, so a width changed after Awake has no effect.
 */
#include "game/progression/CharacterFace.h"

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

namespace {

// Quads in the XY plane; each is drawn from both sides so the face reads whichever way it was placed.
struct FaceBuilder {
    std::vector<eng::Vector3> vertices;
    std::vector<int> triangles;

    // Appends eight vertices, four for the front and four copies 0.001 further along z, and
    // returns the index of the first. The five quads in Awake thus start at 0, 8, 16, 24 and 32.
    int Quad(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, eng::Vector3 d) {
        int first = static_cast<int>(vertices.size());
        for (eng::Vector3 v : {a, b, c, d})
            vertices.push_back(v);
        for (eng::Vector3 v : {a, b, c, d})
            vertices.push_back(v + eng::Vector3{0.f, 0.f, 0.001f});
        int f = first, k = first + 4;
        // The copies are wound in the opposite order, which makes them face the other way.
        triangles.insert(triangles.end(),
                         {f, f + 1, f + 2, f, f + 2, f + 3, k, k + 2, k + 1, k, k + 3, k + 2});
        return first;
    }
    /// Moves one corner of a quad (both of its sides) in a shape.
    static void Offset(std::vector<eng::Vector3>& delta, int quad, int corner, eng::Vector3 by) {
        // The back copy of a corner sits four places after the front one: corner 2 of the quad at
        // 8 is vertices 10 and 14. Both must move together or the two sides would separate.
        delta[static_cast<size_t>(quad + corner)] += by;
        delta[static_cast<size_t>(quad + 4 + corner)] += by;
    }
};

}  // namespace

void CharacterFace::Awake() {
    auto* renderer = gameObject().GetComponent<eng::SkinnedMeshRenderer>();
    if (!renderer) {
        eng::Log::Warning("{}: CharacterFace needs a SkinnedMeshRenderer", transform().Path());
        return;
    }
    // The proportions below are laid out for a width of 0.16, where s is 1; a width of 0.32
    // doubles every measure.
    const float s = width / 0.16f;
    const float eyeX = 0.045f * s, eyeY = 0.025f * s, eyeW = 0.018f * s, eyeH = 0.028f * s;
    const float mouthY = -0.04f * s, mouthW = 0.05f * s, mouthH = 0.008f * s;
    FaceBuilder b;
    // Corners in order: bottom-left, top-left, top-right, bottom-right.
    auto box = [&](float cx, float cy, float hw, float hh) {
        return b.Quad({cx - hw, cy - hh, 0.f}, {cx - hw, cy + hh, 0.f}, {cx + hw, cy + hh, 0.f},
                      {cx + hw, cy - hh, 0.f});
    };
    const int leftEye = box(-eyeX, eyeY, eyeW, eyeH);
    const int rightEye = box(eyeX, eyeY, eyeW, eyeH);
    // Three segments share the mouth so its ends can move apart from its middle. Each has a
    // half-width of mouthW / 3, so at s = 1 they meet at about -0.017 and 0.017 and span -0.05 to
    // 0.05.
    const int mouthLeft = box(-mouthW * 2.f / 3.f, mouthY, mouthW / 3.f, mouthH);
    const int mouthMiddle = box(0.f, mouthY, mouthW / 3.f, mouthH);
    const int mouthRight = box(mouthW * 2.f / 3.f, mouthY, mouthW / 3.f, mouthH);

    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "CharacterFace";
    mesh->vertices = b.vertices;
    mesh->SetTriangles(b.triangles);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    renderer->sharedMesh = mesh;
    // Old shapes must go first: their offsets belong to another mesh, and the new ones have to
    // start at index 0 to match the BlendShapes numbering.
    renderer->blendShapes.clear();

    const size_t n = b.vertices.size();
    // Starts each shape from zero offsets for all vertices, so a fill function names just the
    // corners that move.
    auto shape = [&](auto fill) {
        std::vector<eng::Vector3> delta(n, eng::Vector3{0.f});
        fill(delta);
        return delta;
    };
    const float corner = 0.022f * s;
    // Anger: inner top corners of the eyes pull down, the mouth flattens and narrows.
    renderer->AddBlendShape("Anger", shape([&](auto& d) {
                                // The left eye's inner side is its right, hence corner 2, while
                                // the right eye mirrors it with corner 1. A drop of eyeH is half
                                // the eye's height.
                                FaceBuilder::Offset(d, leftEye, 2, {0.f, -eyeH, 0.f});
                                FaceBuilder::Offset(d, rightEye, 1, {0.f, -eyeH, 0.f});
                                FaceBuilder::Offset(d, mouthLeft, 0, {mouthW / 3.f, 0.f, 0.f});
                                FaceBuilder::Offset(d, mouthLeft, 1, {mouthW / 3.f, 0.f, 0.f});
                                FaceBuilder::Offset(d, mouthRight, 2, {-mouthW / 3.f, 0.f, 0.f});
                                FaceBuilder::Offset(d, mouthRight, 3, {-mouthW / 3.f, 0.f, 0.f});
                            }));
    // Smile: the mouth's outer ends rise into a curve.
    renderer->AddBlendShape("Smile", shape([&](auto& d) {
                                for (int c : {0, 1})
                                    FaceBuilder::Offset(d, mouthLeft, c, {0.f, corner, 0.f});
                                for (int c : {2, 3})
                                    FaceBuilder::Offset(d, mouthRight, c, {0.f, corner, 0.f});
                                for (int c : {0, 3})
                                    FaceBuilder::Offset(d, mouthMiddle, c, {0.f, -mouthH, 0.f});
                            }));
    // Sad: the outer ends droop.
    renderer->AddBlendShape("Sad", shape([&](auto& d) {
                                for (int c : {0, 1})
                                    FaceBuilder::Offset(d, mouthLeft, c, {0.f, -corner, 0.f});
                                for (int c : {2, 3})
                                    FaceBuilder::Offset(d, mouthRight, c, {0.f, -corner, 0.f});
                                for (int c : {1, 2})
                                    FaceBuilder::Offset(d, mouthMiddle, c, {0.f, mouthH, 0.f});
                            }));
    // Eyelids: the top edge of each eye closes down onto its bottom edge.
    for (int eye : {leftEye, rightEye})
        renderer->AddBlendShape(eye == leftEye ? "Eyelid1" : "Eyelid2", shape([&](auto& d) {
                                    // An eye is 2 * eyeH tall and its top drops by 1.8 * eyeH, so
                                    // a slit of a tenth remains: 0.0056 of 0.056 at s = 1.
                                    for (int c : {1, 2})
                                        FaceBuilder::Offset(d, eye, c, {0.f, -eyeH * 1.8f, 0.f});
                                }));
}

void CharacterFace::Reflect(eng::FieldTable<CharacterFace>& f) {
    f.Add("width", &CharacterFace::width, 0.16f);
}

}  // namespace game
