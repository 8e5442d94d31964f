#pragma once
// The device behind Haptics: an SDL rumble device on the desktop, the page's vibration call in the browser.
// Internal to the services library.
namespace eng::haptic_device {

// Opens what the platform has; false when nothing can shake.
bool Open();
void Close();
bool IsOpen();
// strength in 0..1; an open device shakes for `milliseconds`.
void Rumble(float strength, unsigned milliseconds);

}  // namespace eng::haptic_device
