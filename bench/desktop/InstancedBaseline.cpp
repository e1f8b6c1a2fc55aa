// The baseline for the 2,000-primitive frame: the same meshes, places and colours drawn by a minimal
// program straight to the window, one instanced draw per shape and colour, nothing else.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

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

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    vNormal = mat3(aModel) * aNormal;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
})";
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb * (0.35 + max(dot(normalize(vNormal), uToLight), 0.0)), uColor.a);
})";

struct Shape {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei count = 0;
};

Shape Upload(const Mesh& mesh) {
    Shape s;
    std::vector<float> data;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 p = mesh.vertices[i], n = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0.f, 1.f, 0.f};
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    std::vector<GLuint> idx(mesh.triangles().begin(), mesh.triangles().end());
    s.count = static_cast<GLsizei>(idx.size());
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &s.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &s.instances);
    glBindBuffer(GL_ARRAY_BUFFER, s.instances);
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(3 + c);
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(c * sizeof(Vector4)));
        glVertexAttribDivisor(3 + c, 1);
    }
    glBindVertexArray(0);
    return s;
}

void BM_Baseline_2000PrimitivesInstanced(benchmark::State& state) {
    auto backend = bench::OpenHiddenWindow(state, 1280, 720);
    if (!backend) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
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
        toLight = -sun->transform().forward();
    }
    GlProgram program;
    if (!program.Build("baseline", kVertex, kFragment)) {
        state.SkipWithError("the program did not build");
        return;
    }
    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder};
    std::vector<Shape> shapes;
    for (PrimitiveType t : types)
        shapes.push_back(Upload(*Mesh::Primitive(t)));
    // Colour i draws shape i % 4, as in the measured scene.
    std::vector<std::vector<Matrix4x4>> groups(8);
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
        for (size_t g = 0; g < groups.size(); ++g) {
            const Shape& s = shapes[g % 4];
            program.Set("uColor", Color(0.2f + 0.1f * g, 0.9f - 0.1f * g, 0.5f, 1.f));
            glBindBuffer(GL_ARRAY_BUFFER, s.instances);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(groups[g].size() * sizeof(Matrix4x4)),
                         groups[g].data(), GL_STREAM_DRAW);
            glBindVertexArray(s.vao);
            glDrawElementsInstanced(GL_TRIANGLES, s.count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(groups[g].size()));
        }
        glBindVertexArray(0);
        SDL_GL_SwapWindow(window);
    };
    for (int i = 0; i < 5; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    for (Shape& s : shapes) {
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
        glDeleteBuffers(1, &s.instances);
        glDeleteVertexArrays(1, &s.vao);
    }
    backend->Shutdown();
    Screen::Reset();
}
BENCHMARK(BM_Baseline_2000PrimitivesInstanced)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
