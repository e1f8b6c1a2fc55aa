/*
 * Turns the UI system's snapshot into vertices and draw calls, once for overlays and once for each
 * camera drawn. Draw picks the canvases of the pass, sorts their graphics and has Prepare bring
 * each canvas's vertex buffer up to date; DrawGraphics then issues stretches of those buffers
 * under a scissor. Buffers are kept per canvas and camera, and are rebuilt only when the keys of
 * their graphics, the text scale or the text atlas generation differ. The run, quad and vertex
 * lists are scratch space refilled during a rebuild, and the frame counter that ages buffers
 * advances only in DrawOverlay.
 */
#include "engine/backend/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/desktop/FrameCapture.h"
#include "engine/backend/desktop/ImageGeometry.h"
#include "engine/backend/desktop/RenderCounters.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace eng::desktop {

namespace {

// Drops w without dividing, so the matrix has to be affine. Prepare passes a matrix relative to
// the root canvas, which makes the result a canvas-space point; the root's own matrix is applied
// at draw time.
Vector3 ToWorld(const Matrix4x4& m, Vector2 local) {
    return Vector3(m * Vector4(local.x, local.y, 0.f, 1.f));
}

void AppendTriangles(std::vector<Vertex2>& out, const std::vector<ImageVertex>& tris, const Matrix4x4& m,
                     Color c) {
    for (const ImageVertex& v : tris)
        out.push_back({ToWorld(m, v.position), v.uv, c});
}

// Affects only the mask's own picture. The clipping of its children comes from the snapshot's clip
// list and carries on.
bool HidesOwnGraphic(const SceneObject& o) {
    auto* mask = o.GetComponent<Mask>();
    return mask && mask->enabled() && !mask->showMaskGraphic;
}

}  // namespace

// Intersects the viewport with the screen box of the clip and of each of its parents. A negative
// width in the result means no clipping, while a zero width or height means nothing is visible,
// and DrawGraphics treats the two differently.
UiRenderer::Scissor UiRenderer::ClipFor(const UiSnapshot& s, int clip, const Matrix4x4& vp,
                                        Rect viewport) const {
    if (clip < 0) return {};
    float x0 = viewport.x, y0 = viewport.y, x1 = viewport.xMax(), y1 = viewport.yMax();
    for (; clip >= 0; clip = s.clips[static_cast<size_t>(clip)].parent) {
        // The box starts inside out, so the first corner sets all four sides.
        float cx0 = 1e9f, cy0 = 1e9f, cx1 = -1e9f, cy1 = -1e9f;
        for (const Vector3& corner : s.clips[static_cast<size_t>(clip)].corners) {
            Vector4 p = vp * Vector4(corner, 1.f);
            // Keeps the division below finite for a corner lying in the camera's plane.
            float w = std::fabs(p.w) > 1e-6f ? p.w : 1e-6f;
            // Maps -1..1 to pixels: with a viewport at x 0 and 800 wide, 0.5 becomes 0.75 * 800 =
            // 600.
            float sx = viewport.x + (p.x / w * 0.5f + 0.5f) * viewport.width;
            float sy = viewport.y + (p.y / w * 0.5f + 0.5f) * viewport.height;
            cx0 = std::min(cx0, sx), cy0 = std::min(cy0, sy), cx1 = std::max(cx1, sx),
            cy1 = std::max(cy1, sy);
        }
        x0 = std::max(x0, cx0), y0 = std::max(y0, cy0), x1 = std::min(x1, cx1), y1 = std::min(y1, cy1);
    }
    Scissor sc;
    // Rounds outwards so that partly covered pixels stay: 10.3 to 20.2 gives x 10 and width 11.
    // Boxes that don't overlap would come out negative, which would read as no clipping, hence the
    // floor of 0.
    sc.x = static_cast<int>(std::floor(x0));
    sc.y = static_cast<int>(std::floor(y0));
    sc.w = std::max(0, static_cast<int>(std::ceil(x1)) - sc.x);
    sc.h = std::max(0, static_cast<int>(std::ceil(y1)) - sc.y);
    return sc;
}

// Builds the geometry for an Image, a RawImage or a Text; another kind of graphic becomes a plain
// rect with the white texture. Results go to the end of the run list, which the caller clears
// first.
void UiRenderer::AppendGraphic(const UiGraphicEntry& entry, const Matrix4x4& m, float pixelsPerUnit,
                               GpuResources& gpu) {
    Graphic* g = entry.graphic;
    RectTransform& rt = g->rectTransform();
    Color color = g->DrawnColor();
    std::vector<ImageVertex> tris;
    GLuint texture = gpu.white();
    ImageShape shape;
    shape.rect = rt.rect();
    if (auto* image = dynamic_cast<Image*>(g)) {
        shape.rect = image->GetDrawingRect();
        shape.type = image->type;
        shape.fillMethod = image->fillMethod;
        shape.fillOrigin = image->fillOrigin;
        shape.fillClockwise = image->fillClockwise;
        shape.fillAmount = image->fillAmount();
        if (const auto& sprite = image->sprite(); sprite && sprite->texture) {
            texture = gpu.Texture(sprite->texture);
            float tw = static_cast<float>(sprite->texture->width()),
                  th = static_cast<float>(sprite->texture->height());
            Rect r = sprite->rect;
            // A sprite rect without area stands for the whole texture.
            if (r.width <= 0.f || r.height <= 0.f) r = {0.f, 0.f, tw, th};
            shape.uvRect = {r.x / tw, r.y / th, r.width / tw, r.height / th};
            // Sprite pixels to canvas units, with the canvas's 100 reference pixels per unit.
            float unitsPerPixel = 100.f / std::max(sprite->pixelsPerUnit, 1e-3f);
            // At 50 pixels per unit one sprite pixel is 2 canvas units, so an 8 pixel border
            // becomes 16 units wide, while its UV size still follows from the 8 pixels.
            shape.border = sprite->border * unitsPerPixel;
            shape.uvBorder = {sprite->border.x / tw, sprite->border.y / th, sprite->border.z / tw,
                              sprite->border.w / th};
            shape.tileSize = r.size() * unitsPerPixel;
        } else if (shape.type == ImageType::Sliced || shape.type == ImageType::Tiled) {
            // Borders and tile size come from the sprite, so without a texture these types have
            // nothing to work with and draw as a plain rect.
            shape.type = ImageType::Simple;
        }
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        shape.uvRect = raw->uvRect;
        texture = gpu.Texture(raw->texture);
    } else if (auto* text = dynamic_cast<Text*>(g)) {
        // Text makes one run per quad, since each quad brings its own texture and colour, and
        // returns before the single-run path below.
        _quads.clear();
        _text.Layout(*text, pixelsPerUnit, _quads);
        for (const TextQuad& q : _quads) {
            ImageShape glyphs;
            glyphs.rect = {q.min.x, q.min.y, q.max.x - q.min.x, q.max.y - q.min.y};
            glyphs.uvRect = q.uvRect;
            tris.clear();
            BuildImageGeometry(glyphs, tris);
            _runs.push_back({q.texture, {}});
            AppendTriangles(_runs.back().vertices, tris, m, q.color);
        }
        return;
    }
    BuildImageGeometry(shape, tris);
    _runs.push_back({texture, {}});
    AppendTriangles(_runs.back().vertices, tris, m, color);
}

UiRenderer::~UiRenderer() {
    for (auto& [key, buffer] : _canvases)
        ImmediateBatch::Free(buffer.stream);
}

// Gathers what the vertices depend on, so that Prepare can tell by comparison whether to rebuild.
// A graphic that no longer exists gives a key that is not shown, which keeps Prepare from
// following the entry's raw pointer.
UiRenderer::GraphicKey UiRenderer::KeyOf(const UiGraphicEntry& entry, const Matrix4x4& rootInverse) const {
    GraphicKey k;
    k.clip = entry.clip;
    Graphic* g = entry.ref.Get();
    if (!g) return k;
    k.graphic = g;
    k.shown = g->isActiveAndEnabled() && !HidesOwnGraphic(g->gameObject());
    // The remaining fields keep their defaults, so changes to a hidden graphic cause no rebuild
    // until it is shown.
    if (!k.shown) return k;
    k.version = g->changeVersion();
    k.inCanvas = rootInverse * g->transform().localToWorldMatrix();
    k.rect = g->rectTransform().rect();
    k.color = g->DrawnColor();
    const Texture2D* texture = nullptr;
    if (auto* image = dynamic_cast<Image*>(g)) {
        if (const auto& sprite = image->sprite()) {
            k.texture = sprite.get();
            texture = sprite->texture.get();
        }
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        texture = raw->texture.get();
        k.texture = texture;
    }
    // For an Image the key's pointer is the sprite, so the texture's address is mixed in here: a
    // sprite given another texture with the same version still gets a different key.
    if (texture) k.textureVersion = texture->version() ^ reinterpret_cast<uintptr_t>(texture);
    return k;
}

void UiRenderer::Prepare(FrameCanvas& c, GpuResources& gpu) {
    CanvasBuffer& b = *c.buffer;
    b.lastFrame = _frame;
    // The count is compared before any key is, and a false result stops the loop below from
    // indexing the old keys, so the index stays in range.
    bool same = b.stream.vbo && b.pixelsPerUnit == c.pixelsPerUnit && b.atlas == _text.generation() &&
                b.keys.size() == c.graphics.size();
    std::vector<GraphicKey> keys;
    keys.reserve(c.graphics.size());
    for (size_t i = 0; i < c.graphics.size(); ++i) {
        keys.push_back(KeyOf(*c.graphics[i], c.rootInverse));
        same = same && keys.back() == b.keys[i];
    }
    if (same) return;
    b.keys = std::move(keys);
    b.pixelsPerUnit = c.pixelsPerUnit;
    b.graphicStart.clear();
    b.pieces.clear();
    _vertices.clear();
    for (size_t i = 0; i < c.graphics.size(); ++i) {
        // Recorded for hidden graphics too, which get an empty range; the indices thus keep
        // matching the canvas's graphics list.
        b.graphicStart.push_back(_vertices.size());
        if (!b.keys[i].shown) continue;
        _runs.clear();
        AppendGraphic(*c.graphics[i], b.keys[i].inCanvas, c.pixelsPerUnit, gpu);
        // A run with no vertices also passes the transparency test below, so it never opens an
        // empty piece.
        for (const Run& r : _runs) {
            // Wholly transparent quads (a touch area, a faded panel) blend to what is there already: half
            // a screen of them cost a software rasteriser more than the rest of the HUD.
            if (std::all_of(r.vertices.begin(), r.vertices.end(),
                            [](const Vertex2& v) { return v.color.a <= 0.f; }))
                continue;
            int clip = c.graphics[i]->clip;
            // White multiplies to nothing; 0 draws the vertex colours alone.
            const GLuint texture = r.texture == gpu.white() ? 0 : r.texture;
            // Neighbouring runs with the same texture and clip share a piece: runs of 6, 6 and 12
            // vertices become one piece of 24 and so one draw. Only the last piece is looked at,
            // as merging further back would change the drawing order.
            if (b.pieces.empty() || b.pieces.back().texture != texture || b.pieces.back().clip != clip)
                b.pieces.push_back({texture, clip, _vertices.size(), 0});
            _vertices.insert(_vertices.end(), r.vertices.begin(), r.vertices.end());
            b.pieces.back().count += r.vertices.size();
        }
    }
    // The closing entry lets DrawGraphics look up the end of the last graphic like that of any
    // other.
    b.graphicStart.push_back(_vertices.size());
    // The atlas starts afresh only between frames, so the quads just laid out belong to this generation.
    b.atlas = _text.generation();
    if (!b.stream.vbo) b.stream = ImmediateBatch::NewStream();
    ImmediateBatch::Upload(b.stream, _vertices);
    b.vertices = _vertices;
    ++RenderCounters::canvasUploads;
}

void UiRenderer::DrawGraphics(const FrameCanvas& c, size_t from, size_t to, const UiSnapshot& snapshot,
                              const Matrix4x4& vp, Rect viewport, ImmediateBatch& batch) {
    const CanvasBuffer& b = *c.buffer;
    size_t first = b.graphicStart[from], end = b.graphicStart[to];
    if (first == end) return;
    if (FrameCapture* capture = FrameCapture::pending()) {
        // Captured before clipping, so the capture also holds vertices that the scissor hides.
        Matrix4x4 toClip = vp * c.rootWorld;
        for (size_t i = first; i < end; ++i)
            capture->ui.push_back({toClip * Vector4(b.vertices[i].position, 1.f), b.vertices[i].color});
    }
    // The vertices are relative to the root canvas; applying its matrix here lets a canvas move as
    // a whole without a new upload.
    batch.Begin(vp * c.rootWorld);
    for (const Piece& p : b.pieces) {
        // A piece can reach beyond the requested graphics, so only the overlap is drawn: piece 0
        // to 24 with range 6 to 12 draws 6 vertices from 6.
        size_t lo = std::max(first, p.first), hi = std::min(end, p.first + p.count);
        if (lo >= hi) continue;
        Scissor sc = ClipFor(snapshot, p.clip, vp, viewport);
        if (sc.w == 0 || sc.h == 0) continue;
        if (sc.w > 0 && _scissor.w >= 0) {
            // Stay inside the camera's own viewport.
            int x0 = std::max(sc.x, _scissor.x), y0 = std::max(sc.y, _scissor.y);
            int x1 = std::min(sc.x + sc.w, _scissor.x + _scissor.w),
                y1 = std::min(sc.y + sc.h, _scissor.y + _scissor.h);
            sc = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            if (sc.w == 0 || sc.h == 0) continue;
        }
        // A piece without a clip falls back to the scissor that was active when Draw began, if
        // there was one.
        if (sc.w < 0) sc = _scissor;
        if (sc.w >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(sc.x, sc.y, sc.w, sc.h);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        batch.DrawRange(b.stream, lo, hi - lo, p.texture);
        ++_draws;
    }
}

int UiRenderer::Draw(World& world, Pass pass, const Camera* camera, const Matrix4x4& vp, Rect viewport,
                     GpuResources& gpu, ImmediateBatch& batch) {
    auto* ui = world.TrySystem<UISystem>();
    if (!ui) return 0;
    const UiSnapshot& snapshot = ui->Snapshot();
    struct Entry {
        int order;
        const UiGraphicEntry* graphic;
        size_t canvas;
    };
    std::vector<Entry> entries;
    std::vector<FrameCanvas> canvases;
    for (const UiCanvasEntry& c : snapshot.canvases) {
        Canvas* canvas = c.ref.Get();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        Canvas& root = canvas->rootCanvas();
        // The root canvas decides the pass, so nested canvases are drawn along with it.
        bool overlay = root.drawsAsOverlay() && root.renderMode != RenderMode::WorldSpace;
        if ((pass == Pass::Overlay) != overlay) continue;
        float ppu = root.scaleFactor();
        if (pass == Pass::Camera) {
            if (root.renderMode == RenderMode::ScreenSpaceCamera) {
                if (root.worldCamera.Get() != camera) continue;
            } else {
                // Keeps the shift below within the 32 bits of the mask.
                int layer = std::clamp(root.gameObject().layer(), 0, 31);
                if (!(camera->cullingMask & (1 << layer))) continue;
                // A world canvas is seen at whatever size the camera makes it; rasterise text at its scale.
                Vector3 s = root.transform().lossyScale();
                float distance = glm::length(root.transform().position() - camera->transform().position());
                // Pixels covered by one world unit at the canvas's distance. With height 1080, a
                // 60 degree view and distance 5 that is 1080 / 5.77, about 187; a canvas scaled by
                // 0.01 then rasterises its text at about 1.87 pixels per unit.
                float pixelsPerMetre =
                    viewport.height /
                    (2.f * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad) * std::max(distance, 0.01f));
                ppu = std::fabs(s.y) * pixelsPerMetre;
            }
        }
        if (c.graphics.empty()) continue;
        Matrix4x4 rootWorld = root.transform().localToWorldMatrix();
        // A canvas scaled flat has no inverse: its graphics are then kept in world space.
        if (std::fabs(glm::determinant(rootWorld)) < 1e-12f) rootWorld = Matrix4x4(1.f);
        canvases.push_back({&c, &root, rootWorld, glm::inverse(rootWorld), ppu, nullptr, {}});
        // Sorting uses the nested canvas's own order, although its placement comes from the root.
        int order = canvas->effectiveSortingOrder();
        // Refers to the canvas by index because the vector may still grow and move its elements.
        for (const UiGraphicEntry& g : c.graphics)
            entries.push_back({order, &g, canvases.size() - 1});
    }
    if (entries.empty()) return 0;
    // Stable, so graphics equal in both order and depth keep their snapshot order from frame to
    // frame.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.graphic->depth < b.graphic->depth;
    });
    // Filled after sorting, so each canvas lists its graphics in drawing order; the stretches
    // drawn below count on that.
    for (const Entry& e : entries)
        canvases[e.canvas].graphics.push_back(e.graphic);
    for (FrameCanvas& c : canvases) {
        // The camera is part of the key because the same canvas can need another text scale for
        // each camera. Map elements don't move on insertion, so the pointer stays good while later
        // canvases are added.
        c.buffer = &_canvases[{c.entry->canvas, camera}];
        Prepare(c, gpu);
    }

    _draws = 0;
    GLint box[4] = {0, 0, 0, 0};
    bool hadScissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    _scissor = hadScissor ? Scissor{box[0], box[1], box[2], box[3]} : Scissor{};
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Overlays ignore depth. Camera canvases are tested against the scene but write no depth, so
    // their graphics don't cut into each other.
    if (pass == Pass::Overlay)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST), glDepthMask(GL_FALSE);
    // Canvases of one sorting order may interleave (a nested canvas between its parent's graphics), so
    // each stretch of one canvas's graphics draws from that canvas's buffer in turn.
    std::vector<size_t> drawn(canvases.size(), 0);
    // Sorted entries A A B A draw A's graphics 0 to 2, then B's 0 to 1, then A's 2 to 3, each
    // picking up where that canvas left off.
    for (size_t i = 0; i < entries.size();) {
        size_t c = entries[i].canvas, j = i;
        while (j < entries.size() && entries[j].canvas == c)
            ++j;
        DrawGraphics(canvases[c], drawn[c], drawn[c] + (j - i), snapshot, vp, viewport, batch);
        drawn[c] += j - i;
        i = j;
    }
    if (hadScissor)
        glEnable(GL_SCISSOR_TEST), glScissor(box[0], box[1], box[2], box[3]);
    else
        glDisable(GL_SCISSOR_TEST);
    // Depth writes go back on for later drawing; while they are off, even clearing the depth
    // buffer has no effect.
    glDepthMask(GL_TRUE);
    return _draws;
}

int UiRenderer::DrawOverlay(World& world, int width, int height, GpuResources& gpu, ImmediateBatch& batch) {
    // Once a frame: canvases not drawn for a while (hidden or gone) give their buffers back.
    if (++_frame % 60 == 0)
        for (auto it = _canvases.begin(); it != _canvases.end();) {
            // The sweep runs every 60th frame: a buffer last used in frame 10 survives frame 60,
            // being 50 old, and goes in frame 120.
            if (_frame - it->second.lastFrame > 60) {
                ImmediateBatch::Free(it->second.stream);
                it = _canvases.erase(it);
            } else {
                ++it;
            }
        }
    // Overlay canvases are placed in screen pixels, so the projection is the screen itself.
    Matrix4x4 vp =
        glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1000.f, 1000.f);
    // The null camera is never followed, since only the camera pass reads it; it also serves as
    // the overlays' buffer key.
    return Draw(world, Pass::Overlay, nullptr, vp, {0.f, 0.f, float(width), float(height)}, gpu, batch);
}

int UiRenderer::DrawForCamera(World& world, const Camera& camera, const Matrix4x4& vp, Rect viewport,
                              GpuResources& gpu, ImmediateBatch& batch) {
    return Draw(world, Pass::Camera, &camera, vp, viewport, gpu, batch);
}

}  // namespace eng::desktop
