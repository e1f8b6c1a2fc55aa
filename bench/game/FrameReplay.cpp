/*
 * Replays a captured frame with the plain baseline shader and returns the mean wall time of one
 * frame in milliseconds. It uploads the meshes once, then draws the mesh batches and the UI
 * triangles straight to the window, with one light direction and no shadows or textures.
 */
#include "bench/game/FrameReplay.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <vector>

#include "bench/desktop/BaselineShape.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/GlProgram.h"
#include "engine/render/Screen.h"

namespace bench {

namespace {

using namespace eng;
using desktop::FrameCapture;
using desktop::GlProgram;

// The captured UI positions are used as clip space coordinates without a matrix.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = aPosition;
})";
const char* kUiFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
})";

}  // namespace

// Returns 0 when the window does not open or a program does not build, so a caller must not read 0
// as a very fast frame. The count of frames must be above zero, since the total is divided by it.
double ReplayMillis(const FrameCapture& capture, int frames) {
    DesktopOptions options;
    options.hidden = true;
    auto backend = CreateDesktopBackend(options);
    BackendOptions b;
    b.windowWidth = capture.width;
    b.windowHeight = capture.height;
    b.fps = 100000;
    if (!backend->Init(b)) return 0.0;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GL_SetSwapInterval(0);
    GlProgram mesh, ui;
    if (!mesh.Build("replay mesh", kBaselineVertex, kBaselineFragment) ||
        !ui.Build("replay ui", kUiVertex, kUiFragment)) {
        backend->Shutdown();
        return 0.0;
    }
    // Kept in the capture's order, because each draw names its mesh by index.
    std::vector<BaselineShape> meshes;
    for (const FrameCapture::MeshData& m : capture.meshes)
        meshes.push_back(UploadBaselineShape(m.positions, m.normals, m.indices));
    GLuint uiVao = 0, uiVbo = 0;
    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    const GLsizei stride = sizeof(FrameCapture::UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FrameCapture::UiVertex, color)));
    glBindVertexArray(0);

    auto frame = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, capture.width, capture.height);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        // Transparent draws of the previous frame left depth writes off, and the depth clear would
        // do nothing without them.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        mesh.Use();
        mesh.Set("uToLight", capture.toSun);
        // Draws run in captured order. Each brings its own view-projection, so one loop serves
        // several cameras.
        for (const FrameCapture::Draw& d : capture.draws) {
            if (d.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            mesh.Set("uViewProjection", d.viewProjection);
            mesh.Set("uColor", d.color);
            DrawBaselineShape(meshes[d.mesh], d.models);
        }
        // The UI lies over the meshes, so depth and culling must not reject its triangles.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        ui.Use();
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capture.ui.size() * stride), capture.ui.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(capture.ui.size()));
        glBindVertexArray(0);
        SDL_GL_SwapWindow(window);
    };
    // Ten untimed frames take the first-use costs. The glFinish on each side of the timed loop
    // keeps their work out and waits for all of the measured work.
    for (int i = 0; i < 10; ++i)
        frame();
    glFinish();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    glFinish();
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    // GL objects are deleted while the backend's context is still there.
    for (BaselineShape& m : meshes)
        FreeBaselineShape(m);
    glDeleteBuffers(1, &uiVbo);
    glDeleteVertexArrays(1, &uiVao);
    backend->Shutdown();
    Screen::Reset();
    return ms;
}

}  // namespace bench
