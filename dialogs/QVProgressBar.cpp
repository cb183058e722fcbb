#include "dialogs/QVProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/saturated.h"
#include "platform/ui/canvas.h"

namespace qz {

// ---------------------------------------------------------------------------------------------
// TQVMarqueeThread

TQVMarqueeThread::TQVMarqueeThread(TQVProgressBar& bar, bool themed)
    : FBar(bar),
      FClientRect(bar.ClientRect()),
      FInterval(bar.Interval()),
      FChunkWidth(bar.ChunkWidth()),
      FUseThemes(themed),
      FState(bar.State()),
      FOffset(0) {}

TQVMarqueeThread::~TQVMarqueeThread() = default;

void TQVMarqueeThread::Start() {
  FBitmap = std::make_unique<ui::Bitmap>(std::max(FClientRect.Width(), 1),
                                         std::max(FClientRect.Height(), 1));
  FImgRect = {0, 0, FBitmap->Width(), FBitmap->Height()};
  FChunkWidth = 60;  // the chunk width of current systems, whatever ChunkWidth says
  FOffset = 1;
  FRect = FClientRect.Inflated(-FOffset, -FOffset);
  FX_ = 0;
  FTimer = std::make_unique<ui::Timer>(nullptr);
  FTimer->SetInterval(FInterval);
  FTimer->SetOnTimer([this](ui::Object*) {
    Paint();
    FBar.Invalidate();
  });
  // The first frame at once, as the worker hands one before its first sleep.
  Paint();
  FBar.Invalidate();
}

void TQVMarqueeThread::Paint() {
  ui::Canvas& c = FBitmap->GetCanvas();
  c.GetBrush().style = ui::BrushStyle::bsSolid;
  c.GetBrush().color = ui::clBtnFace;
  c.FillRect(FClientRect);
  c.FrameRect(FClientRect);
  TRect chunk = FRect;
  if (FX_ < FChunkWidth) {
    if (!FUseThemes) chunk.left = FClientRect.left + FOffset;
    chunk.right = chunk.left + FX_;
  } else {
    chunk.left = FX_ - FChunkWidth;
    chunk.right = FX_;
  }
  chunk.right = std::min(chunk.right, FClientRect.right - FOffset);
  FX_ += 8;
  if (FX_ > FClientRect.right + FChunkWidth) FX_ = FClientRect.left + FOffset;
  ui::Color color = TQVProgressBar::StateColor(FState);
  c.GetBrush().color = color;
  c.GetPen().color = color;
  c.Rectangle(chunk);
}

// ---------------------------------------------------------------------------------------------
// TQVProgressBar

QZ_UI_DEFINE_COMPONENT_CLASS(TQVProgressBar, ui::CustomControl)

TQVProgressBar::TQVProgressBar(ui::Component* owner) : ui::CustomControl(owner) {
  SetControlStyle(Style() | ui::csOpaque);
  SetParentColor(false);
  SetColor(ui::clBtnFace);
  SetBounds(0, 0, 145, 17);
}

TQVProgressBar::~TQVProgressBar() {
  Destroying();
  FActive = false;
  FMarqueeThread.reset();
}

TColor TQVProgressBar::StateColor(TProgressBarState state) {
  switch (state) {
    case pbstError:
      return 0x000000FF;
    case pbstPaused:
      return 0x0000FFFF;
    default:
      return 0x00800000;
  }
}

void TQVProgressBar::CreateMarqueeThread(bool start) {
  if (start) HandleNeeded();
  FMarqueeThread.reset();
  if (start) {
    FMarqueeThread = std::make_unique<TQVMarqueeThread>(*this, VclStyleServices().Enabled());
    FMarqueeThread->Start();
  }
}

void TQVProgressBar::Activate(unsigned interval) {
  if (interval != FInterval) {
    FActive = true;
    SetInterval(interval);
  } else if (!FActive && FStyle == psMarquee) {
    FActive = true;
    if (!FMarqueeThread) CreateMarqueeThread(true);
  }
}

void TQVProgressBar::Deactivate() {
  FActive = false;
  CreateMarqueeThread(false);
  Invalidate();
}

void TQVProgressBar::SetActive(bool value) {
  if (value)
    Activate(FInterval);
  else
    Deactivate();
}

void TQVProgressBar::SetInterval(unsigned value) {
  if (value == FInterval) return;
  FInterval = value;
  CreateMarqueeThread(FActive);
}

void TQVProgressBar::SetProgressColor(TColor value) {
  if (value == FProgressColor) return;
  FProgressColor = value;
  Invalidate();
}

void TQVProgressBar::SetPosition(int value) {
  if (value == FPosition) return;
  FPosition = value;
  Invalidate();
}

void TQVProgressBar::SetMax(int value) {
  if (value == FMax) return;
  FMax = value;
  Invalidate();
}

void TQVProgressBar::StepIt() {
  if (FStyle == psNormal) SetPosition(rtl::SaturatedAdd(FPosition, FStep));
}

void TQVProgressBar::SetStyle(TProgressStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  InitializeStyle(value);
  Invalidate();
}

void TQVProgressBar::InitializeStyle(TProgressStyle style) {
  if (style == psNormal) {
    CreateMarqueeThread(false);
    SetPosition(0);
  }
}

void TQVProgressBar::SetState(TProgressBarState value) {
  if (value == FState) return;
  FState = value;
  if (FStyle == psMarquee) {
    SetActive(value == pbstNormal);
  }
  Invalidate();
}

void TQVProgressBar::SetChunkWidth(int value) {
  if (value == FChunkWidth) return;
  if (FStyle == psMarquee) {
    bool was_active = FActive;
    SetActive(false);
    FChunkWidth = value;
    SetActive(was_active);
  } else {
    FChunkWidth = value;
  }
  Invalidate();
}

void TQVProgressBar::SetBounds(int left, int top, int width, int height) {
  bool resized = width != Width() || height != Height();
  ui::CustomControl::SetBounds(left, top, width, height);
  if (resized && FStyle == psMarquee && FMarqueeThread) CreateMarqueeThread(FActive);
}

void TQVProgressBar::CreateWnd() {
  ui::CustomControl::CreateWnd();
  if (FActive) {
    Deactivate();
    Activate(FInterval);
    if (!FMarqueeThread && FStyle == psMarquee) {
      FActive = false;
      Activate(FInterval);
    }
  }
}

void TQVProgressBar::DoProgress() {
  if (OnProgress) OnProgress(this);
}

int TQVProgressBar::FillRight() const {
  const int d = 1;
  if (FMax <= 0) return Width() - d;
  if (FPosition == 0) return d;
  float per_unit = static_cast<float>(Width() - 6) / static_cast<float>(FMax);
  // A position beyond the maximum fills no further than the bar (and converts safely).
  float product = std::clamp(static_cast<float>(FPosition) * per_unit, 0.0f,
                             static_cast<float>(std::max(Width(), 0)));
  return static_cast<int>(std::nearbyint(product));  // halves to even
}

void TQVProgressBar::PaintNormal(ui::Canvas& canvas) {
  const int d = 1;
  TRect client = ClientRect();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(client);
  canvas.FrameRect(client);
  TRect fill = client.Inflated(-d, -d);
  if (FMax > 0) {
    fill.left = d;
    fill.right = FillRight();
  }
  ui::Color color = StateColor(FState);
  canvas.GetBrush().color = color;
  canvas.GetPen().color = color;
  if (fill.right > fill.left) canvas.Rectangle(fill);
}

void TQVProgressBar::Paint() {
  if (FMarqueeThread) {
    GetCanvas()->Draw(0, 0, FMarqueeThread->Frame());
    return;
  }
  ui::Bitmap buffer(std::max(Width(), 1), std::max(Height(), 1));
  PaintNormal(buffer.GetCanvas());
  GetCanvas()->Draw(0, 0, buffer);
}

// ---------------------------------------------------------------------------------------------

QZ_UI_DEFINE_COMPONENT_CLASS(TQVProgressBarEx, ui::ProgressBar)

TQVProgressBarEx::TQVProgressBarEx(ui::Component* owner) : ui::ProgressBar(owner) { SetHeight(17); }

void TQVProgressBarEx::SetActive(bool value) {
  if (value == FActive) return;
  FActive = value;
  IntervalChanged();
}

void TQVProgressBarEx::SetInterval(unsigned value) {
  if (value == FInterval) return;
  FInterval = value;
  IntervalChanged();
}

void TQVProgressBarEx::IntervalChanged() {
  SetMarquee(FActive, FActive ? static_cast<int>(FInterval) : 0);
}

QZ_UI_DEFINE_COMPONENT_CLASS(TQVProgressBarMarquee, TQVProgressBarEx)

TQVProgressBarMarquee::TQVProgressBarMarquee(ui::Component* owner) : TQVProgressBarEx(owner) {
  if (VclStyleServices().Enabled() && !IsDesigning()) SetStyle(ui::ProgressBarStyle::pbstMarquee);
}

void TQVProgressBarMarquee::CreateWnd() {
  TQVProgressBarEx::CreateWnd();
  if (Style() == ui::ProgressBarStyle::pbstMarquee) SetMarquee(true, static_cast<int>(Interval()));
}

void TQVProgressBarMarquee::IntervalChanged() {
  if (Style() == ui::ProgressBarStyle::pbstMarquee && HandleAllocated()) {
    SetMarquee(true, static_cast<int>(Interval()));
    return;
  }
  TQVProgressBarEx::IntervalChanged();
}

// ---------------------------------------------------------------------------------------------

TQVTaskBarProgressImpl::TQVTaskBarProgressImpl() = default;
TQVTaskBarProgressImpl::~TQVTaskBarProgressImpl() = default;
int TQVTaskBarProgressImpl::SetProgressState(int) { return 0; }
int TQVTaskBarProgressImpl::SetProgressValue(std::uint64_t, std::uint64_t) { return 0; }

}  // namespace qz
