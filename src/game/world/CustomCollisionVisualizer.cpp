/*
 * Scales the marker to 1.2 when the listener reports an enter and back to 1 on an exit, half a
 * second each way with a slight overshoot. The sizes are fixed targets, so repeated enters do not
 * add up, and the marker is expected to rest at scale 1.
 */
#include "world/CustomCollisionVisualizer.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "world/CollisionListener.h"

void CustomCollisionVisualizer::Describe(eng::TypeBuilder<CustomCollisionVisualizer>& b) {
    b.Field("_collisionListener", &CustomCollisionVisualizer::_collisionListener)
        .Field("_visualizer", &CustomCollisionVisualizer::_visualizer);
}

void CustomCollisionVisualizer::Start() {
    if (!_collisionListener) return;
    _entered = _collisionListener->OnEnter.Add(this, &CustomCollisionVisualizer::AnimateIn);
    _left = _collisionListener->OnExit.Add(this, &CustomCollisionVisualizer::AnimateOut);
}

void CustomCollisionVisualizer::AnimateIn(eng::Collider*) {
    if (_visualizer) eng::tween::Scale(*_visualizer, 1.2f, 0.5f).SetEase(eng::Ease::OutBack);
}

void CustomCollisionVisualizer::AnimateOut(eng::Collider*) {
    if (_visualizer) eng::tween::Scale(*_visualizer, 1.0f, 0.5f).SetEase(eng::Ease::OutBack);
}
