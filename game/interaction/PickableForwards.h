#pragma once

// A prop class built straight on BasePickableObject declares its contracts itself; these forwards
// give the contracts the base's answers so each class writes only the steps it adds.
#define HOMEDAY_PICKABLE_FORWARDS()             \
    eng::Transform& Transform() override {      \
        return BasePickableObject::Transform(); \
    }                                           \
    game::ItemType ItemType() override {        \
        return BasePickableObject::ItemType();  \
    }                                           \
    std::string Name() override {               \
        return BasePickableObject::Name();      \
    }                                           \
    bool CanDrop() override {                   \
        return BasePickableObject::CanDrop();   \
    }                                           \
    void SetCanDrop(bool value) override {      \
        BasePickableObject::SetCanDrop(value);  \
    }                                           \
    void OnHighlightStart() override {          \
        BasePickableObject::OnHighlightStart(); \
    }                                           \
    void OnHighlightEnd() override {            \
        BasePickableObject::OnHighlightEnd();   \
    }
