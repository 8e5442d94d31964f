#include "ui/CapacityVisualizer.h"

#include "platform/core/GameObject.h"

void CapacityVisualizer::SetTarget(eng::GameObject* target) {
    _target = target;
    _opened = false;
    gameObject().SetActive(false);
}

void CapacityVisualizer::Show() {
    if (_opened) return;
    gameObject().SetActive(true);
    _opened = true;
}

void CapacityVisualizer::Hide() {
    if (!_opened) return;
    _opened = false;
    gameObject().SetActive(false);
}

void CapacityVisualizer::LateUpdate(float) {
    if (_target) transform().SetPosition(_target->transform().Position() + _offset);
}
