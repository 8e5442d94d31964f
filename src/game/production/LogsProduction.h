#pragma once
// The log line, source of every good: each cycle a log rides the belt into the line's pile. With the pile
// full it waits and resumes at the first log taken away.
#include "production/BaseProduction.h"

class LogsProduction : public BaseProduction {
  public:
    static void Describe(eng::TypeBuilder<LogsProduction>& b) { b.Inherit<BaseProduction>(); }

    void StartProduction(Callback callback = {}) override;
};
