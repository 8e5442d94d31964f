#pragma once
// The strip of progress bars on the game screen (the level bar). It stays shown after its Init.
#include <typeinfo>
#include <vector>

#include "progress/ProgressBarView.h"
#include "ui/BaseWindow.h"

class ProgressWindow : public BaseWindow {
  public:
    ProgressWindow() { SetIgnoreInitClose(true); }

    static void Describe(eng::TypeBuilder<ProgressWindow>& b) { b.Inherit<BaseWindow>(); }

    // The window's own set-up, then the bars under it that are active now.
    void Init() override;

    // The first bar of exactly kind T, or null.
    template <class T>
    T* GetProgressBar() const {
        for (ProgressBarView* bar : _progressBarView)
            if (bar && typeid(*bar) == typeid(T)) return static_cast<T*>(bar);
        return nullptr;
    }

  private:
    std::vector<ProgressBarView*> _progressBarView;
};
