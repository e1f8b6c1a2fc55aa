// The baseline for the 2,000-primitive frame: the same meshes, places and colours drawn by a minimal
// program straight to the window, one instanced draw per shape and colour, nothing else.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

#include "bench/desktop/BaselineShape.h"
#include "bench/desktop/BenchWindow.h"
#include "engine/backend/desktop/GlProgram.h"
#include "engine/core/Mesh.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using namespace eng;
using desktop::GlProgram;
using namespace bench;

// Times the eight instanced draws with the engine's scene left out of the loop: matrices, meshes
// and instance groups are all prepared first, and a frame only sets state, uploads the groups and
// draws. The window size, camera, sun, grid and colours must stay equal to those of BuildScene.
void BM_Baseline_2000PrimitivesInstanced(benchmark::State& state) {
    auto backend = bench::OpenHiddenWindow(state, 1280, 720);
    if (!backend) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    // Without this, the swap could wait for the display's refresh and hide the drawing time.
    SDL_GL_SetSwapInterval(0);
    Matrix4x4 viewProjection;
    Vector3 toLight;
    {
        // The engine's camera only to get the same matrices as the measured scene.
        World world;
        SceneObject* cam = world.CreateObject("Camera");
        cam->transform().SetPosition({0.f, 12.f, -30.f});
        cam->transform().SetRotation(Euler({20.f, 0.f, 0.f}));
        auto* camera = cam->AddComponent<Camera>();
        viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        SceneObject* sun = world.CreateObject("Sun");
        sun->transform().SetRotation(Euler({50.f, -30.f, 0.f}));
        // The light shines along its forward axis, so the direction from a surface towards it is
        // the reverse.
        toLight = -sun->transform().forward();
    }
    GlProgram program;
    if (!program.Build("baseline", kBaselineVertex, kBaselineFragment)) {
        state.SkipWithError("the program did not build");
        return;
    }
    // The order must match the shape names in BuildScene, as both pick by index.
    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder};
    std::vector<BaselineShape> shapes;
    for (PrimitiveType t : types) {
        auto mesh = Mesh::Primitive(t);
        std::vector<uint32_t> indices(mesh->triangles().begin(), mesh->triangles().end());
        shapes.push_back(UploadBaselineShape(mesh->vertices, mesh->normals, indices));
    }
    // Colour i draws shape i % 4, as in the measured scene.
    std::vector<std::vector<Matrix4x4>> groups(8);
    // The translation is the outer step, so the scale of 0.8 shrinks the shape in place and leaves
    // its grid position alone. Each of the eight groups collects 250 matrices.
    for (int i = 0; i < 2000; ++i) {
        Matrix4x4 m = glm::translate(Matrix4x4{1.f}, Vector3{(i % 50) * 1.2f - 30.f, 0.f, (i / 50) * 1.2f});
        groups[static_cast<size_t>(i % 8)].push_back(glm::scale(m, Vector3{0.8f}));
    }
    auto frame = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1280, 720);
        glClearColor(0.19f, 0.3f, 0.47f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        program.Use();
        program.Set("uViewProjection", viewProjection);
        program.Set("uToLight", toLight);
        // Group g holds the props with i % 8 == g, and their shape is g % 4: prop 13 falls in
        // group 5 and uses shape 1, the Sphere. The colour formula is that of material g.
        for (size_t g = 0; g < groups.size(); ++g) {
            program.Set("uColor", Color(0.2f + 0.1f * g, 0.9f - 0.1f * g, 0.5f, 1.f));
            DrawBaselineShape(shapes[g % 4], groups[g]);
        }
        glBindVertexArray(0);
        SDL_GL_SwapWindow(window);
    };
    // Five unmeasured frames, as many as MeasureFrames draws before timing.
    for (int i = 0; i < 5; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The shapes hold GL buffers, so they are freed before the backend closes.
    for (BaselineShape& s : shapes)
        FreeBaselineShape(s);
    backend->Shutdown();
    Screen::Reset();
}
BENCHMARK(BM_Baseline_2000PrimitivesInstanced)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
