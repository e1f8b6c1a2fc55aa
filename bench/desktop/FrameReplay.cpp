#include "bench/desktop/FrameReplay.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/MeshInstances.h"
#include "engine/backend/desktop/MeshShading.h"
#include "engine/backend/desktop/RenderTargets.h"
#include "engine/backend/desktop/ShadowPass.h"
#include "engine/render/Screen.h"

namespace bench {

namespace {

using namespace eng;
using desktop::FrameCapture;
using desktop::GlProgram;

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

struct ReplayMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

// Interleaved as the engine uploads meshes: position, normal, uv.
ReplayMesh Upload(const FrameCapture::MeshData& m) {
    std::vector<float> data(m.positions.size() * 8, 0.f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        float* d = &data[i * 8];
        std::memcpy(d, &m.positions[i], sizeof(Vector3));
        if (i < m.normals.size()) std::memcpy(d + 3, &m.normals[i], sizeof(Vector3));
        if (i < m.uvs.size()) std::memcpy(d + 6, &m.uvs[i], sizeof(Vector2));
    }
    ReplayMesh r;
    r.count = static_cast<GLsizei>(m.indices.size());
    glGenVertexArrays(1, &r.vao);
    glGenBuffers(1, &r.vbo);
    glGenBuffers(1, &r.ibo);
    glBindVertexArray(r.vao);
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return r;
}

GLuint UploadTexture(const FrameCapture::TextureData& t) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.rgba.empty() ? nullptr : t.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace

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
    double ms = 0.0;
    {
        GlProgram textured, plain, ui;
        desktop::ShadowPass shadow;
        desktop::RenderTargets targets;
        desktop::MeshInstances instances;
        desktop::SceneLights lights = capture.lights;
        if (!desktop::BuildMeshProgram(textured, "replay mesh", "#define TEXTURED\n") ||
            !desktop::BuildMeshProgram(plain, "replay mesh plain", "") ||
            !ui.Build("replay ui", kUiVertex, kUiFragment) || !shadow.Init()) {
            backend->Shutdown();
            return 0.0;
        }
        std::vector<ReplayMesh> meshes;
        for (const FrameCapture::MeshData& m : capture.meshes)
            meshes.push_back(Upload(m));
        std::vector<GLuint> textures;
        for (const FrameCapture::TextureData& t : capture.textures)
            textures.push_back(UploadTexture(t));
        // Per view, its draws' instances laid end to end, as the engine fills its buffer per camera.
        std::vector<std::vector<desktop::MeshInstance>> viewInstances(capture.views.size());
        std::vector<size_t> firsts;
        for (const FrameCapture::Draw& d : capture.draws) {
            auto& list = viewInstances[d.view];
            firsts.push_back(list.size());
            for (const Matrix4x4& m : d.models)
                list.push_back({m, glm::transpose(glm::inverse(glm::mat3(m)))});
        }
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

        auto draw = [&](size_t i) {
            const FrameCapture::Draw& d = capture.draws[i];
            const ReplayMesh& m = meshes[d.mesh];
            instances.Bind(m.vao, firsts[i]);
            glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(d.models.size()));
        };
        auto frame = [&] {
            desktop::GlTarget& screen = targets.Screen(capture.width, capture.height);
            glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, screen.width, screen.height);
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            for (size_t v = 0; v < capture.views.size(); ++v) {
                const FrameCapture::View& view = capture.views[v];
                instances.Upload(viewInstances[v]);
                if (shadow.Begin(lights.sun(), view.eye, view.forward, view.shadowResolution)) {
                    for (size_t i = 0; i < capture.draws.size(); ++i)
                        if (capture.draws[i].view == v && !capture.draws[i].transparent) draw(i);
                    shadow.End();
                }
                glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
                glViewport(view.x, view.y, view.width, view.height);
                glEnable(GL_SCISSOR_TEST);
                glScissor(view.x, view.y, view.width, view.height);
                glDepthMask(GL_TRUE);
                if (view.clearColor) {
                    glClearColor(view.background.r, view.background.g, view.background.b, 1.f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                } else {
                    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                }
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LESS);
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                glFrontFace(GL_CW);
                glDisable(GL_BLEND);
                for (GlProgram* p : {&textured, &plain}) {
                    p->Use();
                    p->Set("uViewProjection", view.viewProjection);
                    p->Set("uTexture", 0);
                    lights.Apply(*p, view.eye, shadow);
                }
                glActiveTexture(GL_TEXTURE0);
                for (int pass = 0; pass < 2; ++pass) {
                    if (pass == 1) {
                        glEnable(GL_BLEND);
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                        glDepthMask(GL_FALSE);
                    }
                    for (size_t i = 0; i < capture.draws.size(); ++i) {
                        const FrameCapture::Draw& d = capture.draws[i];
                        if (d.view != v || d.transparent != (pass == 1)) continue;
                        GlProgram& p = d.texture >= 0 ? textured : plain;
                        p.Use();
                        p.Set("uColor", d.color);
                        p.Set("uLit", d.lit ? 1 : 0);
                        if (d.texture >= 0) {
                            p.Set("uUvTransform", d.uvTransform);
                            glBindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(d.texture)]);
                        }
                        draw(i);
                    }
                }
                glDisable(GL_CULL_FACE);
                glDepthMask(GL_TRUE);
                glDisable(GL_SCISSOR_TEST);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
            glViewport(0, 0, screen.width, screen.height);
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            ui.Use();
            glBindVertexArray(uiVao);
            glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capture.ui.size() * stride),
                         capture.ui.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(capture.ui.size()));
            glBindVertexArray(0);
            glDisable(GL_BLEND);
            targets.Present(capture.width, capture.height);
            SDL_GL_SwapWindow(window);
        };
        for (int i = 0; i < 10; ++i)
            frame();
        glFinish();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            frame();
        glFinish();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
             frames;
        for (ReplayMesh& m : meshes) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            glDeleteVertexArrays(1, &m.vao);
        }
        for (GLuint t : textures)
            glDeleteTextures(1, &t);
        glDeleteBuffers(1, &uiVbo);
        glDeleteVertexArrays(1, &uiVao);
    }
    backend->Shutdown();
    Screen::Reset();
    return ms;
}

}  // namespace bench
