/*
 * Draws a captured frame again and times it, without a scene or world behind it. ReplayFrames
 * opens a window, makes a FrameReplayer, loads the capture and calls Time, which runs Frame
 * between the two ends of a TimedDrawing. Load turns the capture into GPU resources and per-view
 * instance lists once, so Frame only issues drawing. The GL context must be current from the
 * replayer's construction to its destruction, because its programs, buffers and textures live
 * there.
 */
#include "bench/desktop/FrameReplay.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/GlProgram.h"
#include "engine/backend/desktop/GpuResources.h"
#include "engine/backend/desktop/MeshInstances.h"
#include "engine/backend/desktop/MeshShading.h"
#include "engine/backend/desktop/RenderTargets.h"
#include "engine/backend/desktop/ShadowPass.h"
#include "engine/core/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace bench {

namespace {

using namespace eng;
using desktop::FrameCapture;
using desktop::GlProgram;

// Positions pass through untouched, so the captured UI vertices must already be in clip space; no
// matrix is applied.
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

// The capture's plain data as the engine's own assets, so they upload as the engine uploads them.
std::shared_ptr<const Mesh> AsMesh(const FrameCapture::MeshData& m) {
    // All indices go into submesh 0, the only one DrawOne draws.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = m.positions;
    mesh->normals = m.normals;
    mesh->uv[0] = m.uvs;
    mesh->submeshes[0].assign(m.indices.begin(), m.indices.end());
    return mesh;
}

std::shared_ptr<Texture2D> AsTexture(const FrameCapture::TextureData& t) {
    // A capture with a zero size still gives a valid 1 by 1 texture.
    auto texture = std::make_shared<Texture2D>(std::max(t.width, 1), std::max(t.height, 1));
    std::vector<Color> pixels;
    // Bytes become floats from 0 to 1, so 51 turns into 0.2. The bound i + 3 drops an incomplete
    // last pixel: ten bytes give two pixels.
    for (size_t i = 0; i + 3 < t.rgba.size(); i += 4)
        pixels.push_back(
            {t.rgba[i] / 255.f, t.rgba[i + 1] / 255.f, t.rgba[i + 2] / 255.f, t.rgba[i + 3] / 255.f});
    if (!pixels.empty()) texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

}  // namespace

double ProcessCpuMillis() {
    // Whole seconds and the nanosecond rest are joined in milliseconds: 2 s and 500,000,000 ns
    // give 2500.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Programs, targets and the UI buffer last as long as the replayer, while content is swapped by
// Load. The class holds this by pointer, and a null pointer is how a failed build is remembered.
struct FrameReplayer::State {
    GlProgram textured, plain, ui;
    desktop::ShadowPass shadow;
    desktop::RenderTargets targets;
    desktop::MeshInstances instances;
    GLuint uiVao = 0, uiVbo = 0;
    // What the loaded capture needs on the GPU; made again with each capture.
    struct Content {
        FrameCapture capture;
        desktop::GpuResources gpu;
        std::vector<std::shared_ptr<const Mesh>> meshAssets;
        std::vector<const desktop::GpuMesh*> meshes;
        std::vector<std::shared_ptr<Texture2D>> textureAssets;
        std::vector<GLuint> textures;
        // Per view, its draws' instances laid end to end, as the engine fills its buffer per camera.
        std::vector<std::vector<desktop::MeshInstance>> viewInstances;
        // Runs parallel to the capture's draws: where each draw's instances begin within its
        // view's list.
        std::vector<size_t> firsts;
    };
    // Null until the first Load, and Frame draws nothing while it is.
    std::unique_ptr<Content> content;
};

FrameReplayer::FrameReplayer() : _s(std::make_unique<State>()) {
    State& s = *_s;
    // The first failure stops the chain and drops the whole state, so ready() turns false and Load
    // and Frame return at once.
    if (!desktop::BuildMeshProgram(s.textured, "replay mesh", "#define TEXTURED\n") ||
        !desktop::BuildMeshProgram(s.plain, "replay mesh plain", "") ||
        !s.ui.Build("replay ui", kUiVertex, kUiFragment) || !s.shadow.Init()) {
        _s.reset();
        return;
    }
    glGenVertexArrays(1, &s.uiVao);
    glBindVertexArray(s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    const GLsizei stride = sizeof(FrameCapture::UiVertex);
    // The vertex array remembers the buffer bound at this moment along with the layout, so Frame
    // needs only to bind the array to draw. Positions start at offset 0 and colours at their
    // offset in the struct.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FrameCapture::UiVertex, color)));
    glBindVertexArray(0);
}

FrameReplayer::~FrameReplayer() {
    if (!_s) return;
    // The GL names are deleted here by hand, so the context must still be current.
    _s->content.reset();
    glDeleteBuffers(1, &_s->uiVbo);
    glDeleteVertexArrays(1, &_s->uiVao);
}

void FrameReplayer::Load(FrameCapture capture) {
    if (!_s) return;
    // The old frame's resources go before the new ones are made, so the two are not held on the
    // GPU together.
    _s->content.reset();
    auto c = std::make_unique<State::Content>();
    c->capture = std::move(capture);
    for (const FrameCapture::MeshData& m : c->capture.meshes) {
        c->meshAssets.push_back(AsMesh(m));
        c->meshes.push_back(c->gpu.Mesh(c->meshAssets.back(), false));
    }
    for (const FrameCapture::TextureData& t : c->capture.textures) {
        c->textureAssets.push_back(AsTexture(t));
        c->textures.push_back(c->gpu.Texture(c->textureAssets.back()));
    }
    c->viewInstances.resize(c->capture.views.size());
    // Draws are appended to their view's list in capture order. Two draws of 250 models in one
    // view get firsts 0 and 250, and a draw in another view starts again at 0. Each draw's view
    // must be a valid index into the views.
    for (const FrameCapture::Draw& d : c->capture.draws) {
        auto& list = c->viewInstances[d.view];
        c->firsts.push_back(list.size());
        for (const Matrix4x4& m : d.models)
            list.push_back({m, glm::transpose(glm::inverse(glm::mat3(m)))});
    }
    _s->content = std::move(c);
}

// The draw call has no base instance, so the start within the uploaded list is handed to Bind
// instead. Frame must have uploaded the list of this draw's view before.
void FrameReplayer::DrawOne(const FrameCapture::Draw& d, size_t first) {
    const desktop::GpuMesh* m = _s->content->meshes[d.mesh];
    if (!m || m->submeshes.empty()) return;
    _s->instances.Bind(m->vao, first);
    glDrawElementsInstanced(GL_TRIANGLES, m->submeshes[0].count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(d.models.size()));
}

void FrameReplayer::Frame() {
    if (!_s || !_s->content) return;
    State& s = *_s;
    State::Content& c = *s.content;
    const FrameCapture& capture = c.capture;
    desktop::SceneLights& lights = c.capture.lights;
    desktop::GlTarget& screen = s.targets.Screen(capture.width, capture.height);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    // Clears obey the scissor box and the depth mask, so both are opened up before the whole
    // target is cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen.width, screen.height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (size_t v = 0; v < capture.views.size(); ++v) {
        const FrameCapture::View& view = capture.views[v];
        // One upload serves both the shadow pass and the colour passes of this view.
        s.instances.Upload(c.viewInstances[v]);
        // The sun's map is drawn before the colour passes that read it. Transparent draws cast no
        // shadow, and when Begin returns false the step is skipped.
        if (s.shadow.Begin(lights.sun(), view.eye, view.forward, view.shadowResolution)) {
            for (size_t i = 0; i < capture.draws.size(); ++i)
                if (capture.draws[i].view == v && !capture.draws[i].transparent)
                    DrawOne(capture.draws[i], c.firsts[i]);
            s.shadow.End();
        }
        // Returns to the off-screen target and this view's rectangle after the shadow pass. With
        // the scissor on, the clears below leave other views' pixels alone.
        glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
        glViewport(view.x, view.y, view.width, view.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.x, view.y, view.width, view.height);
        glDepthMask(GL_TRUE);
        if (view.clearColor) {
            glClearColor(view.background.r, view.background.g, view.background.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        } else {
            // Keeps the colours already drawn by earlier views but starts with fresh depth, so
            // this view is layered over them.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        // Uniforms belong to a program, so both need the view's values before the draws switch
        // between them.
        for (GlProgram* p : {&s.textured, &s.plain}) {
            p->Use();
            p->Set("uViewProjection", view.viewProjection);
            p->Set("uTexture", 0);
            lights.Apply(*p, view.eye, s.shadow);
        }
        glActiveTexture(GL_TEXTURE0);
        // Opaque draws come first, then transparent ones blended over them. The second pass still
        // tests depth but does not write it, so transparent surfaces are hidden by solid ones but
        // not by each other.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            for (size_t i = 0; i < capture.draws.size(); ++i) {
                const FrameCapture::Draw& d = capture.draws[i];
                if (d.view != v || d.transparent != (pass == 1)) continue;
                // A negative texture index means the draw has none.
                GlProgram& p = d.texture >= 0 ? s.textured : s.plain;
                p.Use();
                p.Set("uColor", d.color);
                p.Set("uLit", d.lit ? 1 : 0);
                if (d.texture >= 0) {
                    p.Set("uUvTransform", d.uvTransform);
                    glBindTexture(GL_TEXTURE_2D, c.textures[static_cast<size_t>(d.texture)]);
                }
                DrawOne(d, c.firsts[i]);
            }
        }
        // Undone for the next view and for the UI, which covers the whole target and is not
        // culled.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    s.ui.Use();
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    const GLsizei stride = sizeof(FrameCapture::UiVertex);
    // The UI is sent anew each frame, so its upload is part of the measured time.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capture.ui.size() * stride), capture.ui.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(capture.ui.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    s.targets.Present(capture.width, capture.height);
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
}

ReplayTime FrameReplayer::Time(int frames) {
    const TimedDrawing span;
    for (int i = 0; i < frames; ++i)
        Frame();
    return span.Stop();
}

TimedDrawing::TimedDrawing() {
    // Waits out GL work queued earlier, which would otherwise be counted in this span.
    glFinish();
    _start = std::chrono::steady_clock::now();
    _cpuStart = ProcessCpuMillis();
}

ReplayTime TimedDrawing::Stop() const {
    // GL calls may return before the work is done; both clocks are read only once it is.
    glFinish();
    ReplayTime time;
    time.processCpuMillis = ProcessCpuMillis() - _cpuStart;
    time.wallMillis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    return time;
}

ReplayTime ReplayFrames(const FrameCapture& capture, int frames) {
    DesktopOptions options;
    options.hidden = true;
    auto backend = CreateDesktopBackend(options);
    BackendOptions b;
    b.windowWidth = capture.width;
    b.windowHeight = capture.height;
    b.fps = 100000;
    if (!backend->Init(b)) return {};
    SDL_GL_SetSwapInterval(0);
    ReplayTime time;
    {
        // The block destroys the replayer before Shutdown, while its context still exists.
        FrameReplayer replayer;
        replayer.Load(capture);
        if (replayer.ready()) {
            // Ten frames are drawn and their time thrown away, so first-use costs stay out of the
            // result. Time gives totals, so 250 ms over 100 frames becomes 2.5; frames must be
            // above zero.
            replayer.Time(10);
            time = replayer.Time(frames);
            time.processCpuMillis /= frames;
            time.wallMillis /= frames;
        }
    }
    backend->Shutdown();
    Screen::Reset();
    return time;
}

}  // namespace bench
