/*
 * Looks up a view's rectangle once and remembers the answer, a null one included.
 */
#include "ui/BaseUIView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

eng::RectTransform* BaseUIView::Rect() {
    if (!_rectCached) {
        _rect = gameObject().GetComponent<eng::RectTransform>();
        _rectCached = true;
    }
    return _rect;
}
