#pragma once
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

// Markers: components without data whose presence on an object exempts it from one effect or
// admits it to one. They are kept together because each is a bare name.

class Mark_Disable_JT : public engine::Component {
    LW_COMPONENT(Mark_Disable_JT)
};

class Mark_Disable_Track : public engine::Component {
    LW_COMPONENT(Mark_Disable_Track)
};

class Mark_Disable_XSJ : public engine::Component {
    LW_COMPONENT(Mark_Disable_XSJ)
};

class Mark_Ignore_HFR_JS : public engine::Component {
    LW_COMPONENT(Mark_Ignore_HFR_JS)
};

class Mark_Ignore_JS_TD : public engine::Component {
    LW_COMPONENT(Mark_Ignore_JS_TD)
};

class Mark_Ignore_KTY_TS : public engine::Component {
    LW_COMPONENT(Mark_Ignore_KTY_TS)
};

class Mark_Ignore_ThunderStorm : public engine::Component {
    LW_COMPONENT(Mark_Ignore_ThunderStorm)
};

class Mark_Ignore_TZ : public engine::Component {
    LW_COMPONENT(Mark_Ignore_TZ)
};

class Mark_XSJ : public engine::Component {
    LW_COMPONENT(Mark_XSJ)
};

class MY_DLSH : public engine::Component {
    LW_COMPONENT(MY_DLSH)
};

class ExcitedState : public engine::Component {
    LW_COMPONENT(ExcitedState)
};

class DisableToTD : public engine::Component {
    LW_COMPONENT(DisableToTD)
};

class HasBGM : public engine::Component {
    LW_COMPONENT(HasBGM)
};

class LT_Mark : public engine::Component {
    LW_COMPONENT(LT_Mark)
};

class IgnoreBSJ : public engine::Component {
    LW_COMPONENT(IgnoreBSJ)
};

// Whether `obj` carries marker M.
template <class M>
bool HasMark(const engine::SceneObject& obj) {
    return obj.GetComponent<M>() != nullptr;
}
