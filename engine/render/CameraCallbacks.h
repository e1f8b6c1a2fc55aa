#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

class Camera;

/// A behaviour on a camera's object that the renderer calls around that camera's drawing, each frame the
/// camera draws; headless nothing draws, so nothing calls it.
class CameraCallbacks : public Behaviour {
public:
    /// Before the camera culls and draws; may give the camera a target texture or take it away.
    virtual void OnPreCull(Camera& camera) { (void)camera; }
    /// After the camera drew into its target texture. True has the renderer stretch that texture over the
    /// camera's screen rectangle (the callback may clear the target meanwhile; the image is kept).
    virtual bool OnRenderImage(Camera& camera) {
        (void)camera;
        return false;
    }
};

}  // namespace eng
