#pragma once
// CheckRating: shows the rating pop-up when the downloaded prompt settings say so, by the saved
// text "CanshowCustomPopup" being exactly "YES".
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CheckRating : public fw::Behaviour {
    FW_COMPONENT(CheckRating, fw::Behaviour)

    fw::Ref<fw::GameObject> incentiveRating;  ///< object link: the rating pop-up

    void Start() override;
};
