#pragma once
// Numbers copies of one area before any of their machines, containers or pads reads its saved state. The
// productions controller runs every one it finds below it first thing in its set-up.
class IAreaNumbering {
  public:
    virtual ~IAreaNumbering() = default;
    virtual void Init() = 0;
};
