/*
 * Runs the callback components on a camera's object around its drawing, and scales a rendered
 * image onto another framebuffer with a blit.
 */
#include "engine/backend/desktop/CameraHooks.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraCallbacks.h"

namespace eng::desktop {

void RunPreCull(Camera& camera) {
    for (CameraCallbacks* c : camera.gameObject().GetComponents<CameraCallbacks>())
        if (c->isActiveAndEnabled()) c->OnPreCull(camera);
}

// The loop goes on after a callback has answered true, so the remaining enabled ones still get
// their call.
bool RunRenderImage(Camera& camera) {
    bool stretch = false;
    for (CameraCallbacks* c : camera.gameObject().GetComponents<CameraCallbacks>())
        if (c->isActiveAndEnabled() && c->OnRenderImage(camera)) stretch = true;
    return stretch;
}

void StretchToScreen(const GlTarget& source, const GlTarget& screen, Rect r) {
    // Both edges are rounded, not the width, so rectangles sharing an edge meet on the same pixel.
    GLint x0 = static_cast<GLint>(std::lround(r.x)), y0 = static_cast<GLint>(std::lround(r.y));
    GLint x1 = static_cast<GLint>(std::lround(r.xMax())), y1 = static_cast<GLint>(std::lround(r.yMax()));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen.fbo);
    // The scissor test would clip the blit. It stays off afterwards, and `screen` stays bound for
    // reading and drawing.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, source.width, source.height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.fbo);
}

}  // namespace eng::desktop
