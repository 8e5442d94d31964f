/*
 * Registers the three references under their field names so that the designer's data can fill
 * them.
 */
#include "ui/ProgressReduceButton.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "ui/BaseButton.h"

void ProgressReduceButton::Describe(eng::TypeBuilder<ProgressReduceButton>& b) {
    b.Field("_adsButton", &ProgressReduceButton::_adsButton)
        .Field("_hardButton", &ProgressReduceButton::_hardButton)
        .Field("_timeText", &ProgressReduceButton::_timeText);
}
