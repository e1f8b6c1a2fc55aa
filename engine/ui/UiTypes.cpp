/*
 * Fills the reflection registry with the UI's enumerations and components, so that they can be
 * looked up by the names given here. RegisterUiTypes is the single entry point and does its work
 * on the first call only. It brings in the core and input types, then adds the enumerations as
 * name and number pairs, then the components, each with its direct base class. A new UI component
 * or enumeration needs a line of its own here, because nothing in this code discovers types by
 * itself.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/Reflection.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LoadingIndicator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleImage.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WaypointIndicator.h"

namespace eng {

void RegisterUiTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that comes back in while registration is running
    // returns at once. The flag is a plain bool without a lock, so the first call has to finish
    // before another thread may call.
    done = true;
    // Transform and Behaviour serve as base classes further down but are not registered in this
    // function, so the types from elsewhere go in first.
    RegisterCoreTypes();
    RegisterInputTypes();

    // The numbers are typed by hand, not taken from the enumerators. If an enumeration is
    // reordered, its list must follow, or a name would stand for a different value.
    RegisterEnum<RenderMode>("RenderMode",
                             {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    RegisterEnum<ImageType>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    RegisterEnum<FillMethod>(
        "FillMethod",
        {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // Numbered row by row, three to a row: row * 3 + column. MiddleRight is row 1, column 2, so 1
    // * 3 + 2 = 5.
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
    // BoldAndItalic equals Bold and Italic added together: 1 + 2 = 3.
    RegisterEnum<FontStyle>("FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    RegisterEnum<SelectionState>(
        "SelectionState",
        {{"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2}, {"Selected", 3}, {"Disabled", 4}});
    RegisterEnum<Transition>("Transition", {{"None", 0}, {"ColorTint", 1}});
    RegisterEnum<SliderDirection>(
        "SliderDirection", {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    RegisterEnum<MovementType>("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    // Right adds 1 and lower adds 2, so LowerRight is 1 + 2 = 3.
    RegisterEnum<GridCorner>("GridCorner",
                             {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    RegisterEnum<GridAxis>("GridAxis", {{"Horizontal", 0}, {"Vertical", 1}});
    RegisterEnum<GridConstraint>("GridConstraint",
                                 {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    RegisterEnum<FitMode>("FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});
    RegisterEnum<InputButton>("InputButton", {{"Left", 0}, {"Right", 1}, {"Middle", 2}});
    // Enumerations nested in a class are registered with a dot where C++ writes "::".
    RegisterEnum<RectTransform::Axis>("RectTransform.Axis", {{"Horizontal", 0}, {"Vertical", 1}});
    RegisterEnum<RectTransform::Edge>("RectTransform.Edge",
                                      {{"Left", 0}, {"Right", 1}, {"Top", 2}, {"Bottom", 3}});

    // The first template argument is the type and the second its direct base. Bases registered
    // here come before the types derived from them; keep that order when adding one.
    auto& r = TypeRegistry::Instance();
    // The one entry that derives from Transform; the other components descend from Behaviour.
    r.Register<RectTransform, Transform>("RectTransform");
    r.Register<Canvas, Behaviour>("Canvas");
    r.Register<CanvasScaler, Behaviour>("CanvasScaler");
    r.Register<CanvasGroup, Behaviour>("CanvasGroup");
    r.Register<Graphic, Behaviour>("Graphic");
    r.Register<Image, Graphic>("Image");
    r.Register<RawImage, Graphic>("RawImage");
    r.Register<Text, Graphic>("Text");
    r.Register<ParticleImage, Graphic>("ParticleImage");
    r.Register<Mask, Behaviour>("Mask");
    r.Register<RectMask2D, Behaviour>("RectMask2D");
    r.Register<ShineEffect, Behaviour>("ShineEffect");
    r.Register<LoadingIndicator, Behaviour>("LoadingIndicator");
    r.Register<Selectable, Behaviour>("Selectable");
    r.Register<Button, Selectable>("Button");
    r.Register<Toggle, Selectable>("Toggle");
    // Listed next to Toggle, but it derives from Behaviour and not from Selectable.
    r.Register<ToggleGroup, Behaviour>("ToggleGroup");
    r.Register<Slider, Selectable>("Slider");
    r.Register<Scrollbar, Selectable>("Scrollbar");
    r.Register<Dropdown, Selectable>("Dropdown");
    r.Register<ScrollRect, Behaviour>("ScrollRect");
    // Root of the layout types. HorizontalLayoutGroup, for example, reaches it through
    // HorizontalOrVerticalLayoutGroup and LayoutGroup, while ContentSizeFitter derives from it
    // directly.
    r.Register<LayoutController, Behaviour>("LayoutController");
    r.Register<LayoutGroup, LayoutController>("LayoutGroup");
    r.Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup");
    r.Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    r.Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter, LayoutController>("ContentSizeFitter");
    r.Register<BaseRaycaster, Behaviour>("BaseRaycaster");
    r.Register<GraphicRaycaster, BaseRaycaster>("GraphicRaycaster");
    r.Register<PhysicsRaycaster, BaseRaycaster>("PhysicsRaycaster");
    r.Register<EventSystem, Behaviour>("EventSystem");
    r.Register<WaypointIndicator, Behaviour>("WaypointIndicator");
}

}  // namespace eng
