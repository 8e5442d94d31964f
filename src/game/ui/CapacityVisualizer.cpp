#include "ui/CapasityVisualizer.h"

#include "platform/core/GameObject.h"

void CapasityVisualizer::SetTarget(eng::GameObject* target) {
    _target = target;
    _opened = false;
    gameObject().SetActive(false);
}

void CapasityVisualizer::Show() {
    if (_opened) return;
    gameObject().SetActive(true);
    _opened = true;
}

void CapasityVisualizer::Hide() {
    if (!_opened) return;
    _opened = false;
    gameObject().SetActive(false);
}

void CapasityVisualizer::LateUpdate(float) {
    if (_target) transform().SetPosition(_target->transform().Position() + _offset);
}
