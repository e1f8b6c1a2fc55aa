/*
 * Gives the reflection system the names and numbers of the render enumerations, then the render
 * classes with their base types. Everything happens in one function, guarded by a static flag so
 * that the tables are entered once. Core types go in first, enumerations next and classes last,
 * with a base class from this folder ahead of the classes that derive from it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call made during registration would return at once
    // instead of registering twice.
    done = true;
    // Behaviour and Component are named as bases below but are not registered in this function, so
    // the core set has to be in place first.
    RegisterCoreTypes();
    // Each name is paired with its number by hand, so a value added to or renumbered in the enum's
    // declaration must be changed here too.
    RegisterEnum<ScreenOrientation>("ScreenOrientation", {{"Portrait", 1},
                                                          {"PortraitUpsideDown", 2},
                                                          {"LandscapeLeft", 3},
                                                          {"LandscapeRight", 4},
                                                          {"AutoRotation", 5}});
    RegisterEnum<TextureFormat>("TextureFormat", {{"Alpha8", 1}, {"RGB24", 3}, {"RGBA32", 4}, {"ARGB32", 5}});
    // The numbers have gaps, such as 2 to 4 and 9 to 16, so they can't be derived from an entry's
    // position in the list.
    RegisterEnum<RenderTextureFormat>("RenderTextureFormat", {{"ARGB32", 0},
                                                              {"Depth", 1},
                                                              {"ARGBHalf", 2},
                                                              {"RGB565", 4},
                                                              {"Default", 7},
                                                              {"DefaultHDR", 9},
                                                              {"R8", 16}});
    RegisterEnum<CameraClearFlags>("CameraClearFlags",
                                   {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
    RegisterEnum<ShadowCastingMode>("ShadowCastingMode",
                                    {{"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3}});
    RegisterEnum<LightType>("LightType", {{"Spot", 0}, {"Directional", 1}, {"Point", 2}, {"Area", 3}});
    RegisterEnum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    RegisterEnum<OutlineMode>("OutlineMode",
                              {{"OutlineAll", 0}, {"OutlineVisible", 1}, {"OutlineHidden", 2}});
    RegisterEnum<ParticleSystemSimulationSpace>("ParticleSystemSimulationSpace",
                                                {{"Local", 0}, {"World", 1}});
    RegisterEnum<ParticleSystemStopBehavior>("ParticleSystemStopBehavior",
                                             {{"StopEmittingAndClear", 0}, {"StopEmitting", 1}});
    auto& r = TypeRegistry::Instance();
    // A registration with a single template argument, as here and for Material and BlendShape,
    // names no base type.
    r.Register<RenderTexture>("RenderTexture");
    r.Register<Material>("Material");
    r.Register<Camera, Behaviour>("Camera");
    r.Register<MeshFilter, Component>("MeshFilter");
    // Goes in ahead of the four renderer classes below that name it as their base.
    r.Register<Renderer, Behaviour>("Renderer");
    r.Register<MeshRenderer, Renderer>("MeshRenderer");
    // SkinnedMeshRenderer reflects a list of these, so the element type is registered just before
    // it.
    r.Register<BlendShape>("BlendShape");
    r.Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
    r.Register<LineRenderer, Renderer>("LineRenderer");
    r.Register<TrailRenderer, Renderer>("TrailRenderer");
    r.Register<Light, Behaviour>("Light");
    r.Register<ParticleSystem, Behaviour>("ParticleSystem");
    r.Register<Outline, Behaviour>("Outline");
}

}  // namespace eng
