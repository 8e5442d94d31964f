#include "ui/BlindEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void BlindEffect::Describe(eng::TypeBuilder<BlindEffect>& b) {
    b.Field("_maskImage", &BlindEffect::_maskImage);
}

BlindEffect* BlindEffect::Init(bool activate) {
    if (!_rect) _rect = Rect();
    if (!_shaped) {
        _image = gameObject().GetComponent<eng::Image>();
        // A mask the designer named is also the rectangle to copy; the parent's image is covered by
        // stretching.
        _referenceRect = _maskImage ? _maskImage->gameObject().GetComponent<eng::RectTransform>() : nullptr;
        if (!_maskImage)
            if (eng::GameObject* parent = gameObject().Parent())
                _maskImage = parent->GetComponent<eng::Image>();
    }
    // Checked on every call, so an overlay without a mask never shows, however often it is asked to.
    if (!_maskImage) {
        gameObject().SetActive(false);
        return nullptr;
    }
    if (!_shaped) {
        _shaped = true;
        if (_image) {
            _image->sprite = _maskImage->sprite;
            _image->cornerRadius = _maskImage->cornerRadius;
        }
    }
    if (_rect) {
        if (_referenceRect) {
            _rect->sizeDelta = _referenceRect->sizeDelta;
            _rect->SetAnchoredPosition(_referenceRect->AnchoredPosition());
        } else {
            _rect->sizeDelta = {0, 0};
            _rect->SetAnchoredPosition({0, 0});
        }
    }
    gameObject().SetActive(activate);
    return this;
}
