// The progress indicators of the task dialog: an own-drawn bar with a position or a moving chunk
// (marquee), layers over the native progress bar that switch its marquee on and off, and the
// taskbar-progress wrapper.
//
// NOTE: the marquee is animated by a timer on the thread that owns the bar, not by a worker
// thread. The worker only slept and handed every frame to the owning thread, so frames, their
// interval and the restart on every change behave the same, and no thread has to be joined.
#pragma once

#include <cstdint>
#include <memory>

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/timer.h"

namespace qz {

enum TProgressStyle { psNormal, psMarquee };
enum TProgressBarState { pbstNormal, pbstError, pbstPaused };

class TQVProgressBar;

// Draws the marquee frames of one bar; keeps the bar's rectangle, interval, chunk width and
// state as they were when it started.
class QZ_EXPORT TQVMarqueeThread {
 public:
  TQVMarqueeThread(TQVProgressBar& bar, bool themed);
  ~TQVMarqueeThread();
  void Start();
  // One frame into the buffer and onto the bar.
  void Paint();
  int FX() const { return FX_; }
  unsigned Interval() const { return FInterval; }
  const ui::Bitmap& Frame() const { return *FBitmap; }

 private:
  TQVProgressBar& FBar;
  TRect FClientRect;
  unsigned FInterval;
  int FChunkWidth;
  bool FUseThemes;
  TProgressBarState FState;
  std::unique_ptr<ui::Bitmap> FBitmap;
  TRect FImgRect;
  int FOffset;
  int FX_ = 0;
  TRect FRect;
  std::unique_ptr<ui::Timer> FTimer;
};

class QZ_EXPORT TQVProgressBar : public ui::CustomControl {
  QZ_UI_CLASS(TQVProgressBar)
  explicit TQVProgressBar(ui::Component* owner);
  ~TQVProgressBar() override;

  void Activate(unsigned interval);
  void Deactivate();
  bool Active() const { return FActive; }
  void SetActive(bool value);
  bool IsActivated() const { return FActive; }
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned value);
  TColor ProgressColor() const { return FProgressColor; }
  void SetProgressColor(TColor value);
  int Position() const { return FPosition; }
  void SetPosition(int value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Step() const { return FStep; }
  void SetStep(int value) { FStep = value; }
  void StepIt();
  TProgressStyle Style() const { return FStyle; }
  void SetStyle(TProgressStyle value);
  int ChunkWidth() const { return FChunkWidth; }
  void SetChunkWidth(int value);
  TProgressBarState State() const { return FState; }
  void SetState(TProgressBarState value);
  void SetBounds(int left, int top, int width, int height) override;
  // The running animation, or null.
  TQVMarqueeThread* MarqueeThread() const { return FMarqueeThread.get(); }
  ui::NotifyEvent OnProgress;

  // Colour of the bar for a state when style services are off.
  static TColor StateColor(TProgressBarState state);
  // The right edge of the filled part for the normal style (see Paint).
  int FillRight() const;
  // The whole bar as Paint draws it in normal style.
  void PaintNormal(ui::Canvas& canvas);

 protected:
  void CreateWnd() override;
  void Paint() override;
  virtual void DoProgress();
  virtual void InitializeStyle(TProgressStyle style);

 private:
  friend class TQVMarqueeThread;
  void CreateMarqueeThread(bool start);

  TColor FProgressColor = 0x0000FF00;
  int FChunkWidth = 40;
  int FStep = 1;
  int FPosition = 0;
  int FMax = 100;
  TProgressStyle FStyle = psNormal;
  TProgressBarState FState = pbstNormal;
  std::unique_ptr<TQVMarqueeThread> FMarqueeThread;
  bool FActive = false;
  unsigned FInterval = 100;
};

// The native progress bar with a switchable marquee.
class QZ_EXPORT TQVProgressBarEx : public ui::ProgressBar {
  QZ_UI_CLASS(TQVProgressBarEx)
  explicit TQVProgressBarEx(ui::Component* owner);
  bool Active() const { return FActive; }
  void SetActive(bool value);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned value);

 protected:
  virtual void IntervalChanged();

 private:
  bool FActive = false;
  unsigned FInterval = 100;
};

// A native bar created in marquee style that keeps its marquee running.
class QZ_EXPORT TQVProgressBarMarquee : public TQVProgressBarEx {
  QZ_UI_CLASS(TQVProgressBarMarquee)
  explicit TQVProgressBarMarquee(ui::Component* owner);

 protected:
  void CreateWnd() override;
  void IntervalChanged() override;
};

// Mirrors progress on the taskbar button. This platform offers no taskbar-progress interface, so
// the wrapper stays without one and every call returns 0.
class QZ_EXPORT TQVTaskBarProgressImpl {
 public:
  TQVTaskBarProgressImpl();
  ~TQVTaskBarProgressImpl();
  int SetProgressState(int tbp_flags);
  int SetProgressValue(std::uint64_t completed, std::uint64_t total);
  bool HasInterface() const { return false; }
};

}  // namespace qz
