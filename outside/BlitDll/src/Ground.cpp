// The frame's ground: draws that begin a frame as they began the frame before
// are not made again; the picture they made is kept (see Library.h).
#include <algorithm>
#include <cstdint>

#include "Library.h"

namespace blitdll {

void Library::StartGround() {
  inGround_ = true;
  clearPutOff_ = true;
  putOff_ = 0;
  ground_.clear();
  matchingLast_ = !lastGround_.empty();
  lastDiffers_ = 0;
  openDiffer_ = kNone;
  common_ = 0;
  repairs_.Clear();
  repairDraws_ = 0;
  startedFromKept_ = false;
  // The picture is kept after the draws that the last grounds began with
  // alike; a kept picture of more draws than that is not used (it would
  // often be drawn again from the start): this frame keeps a new one.
  keepAt_ = StableDraws();
  matchingKept_ = !keptDraws_.empty() && keptDraws_.size() <= keepAt_;
}

int Library::SetKeepGround(bool on) {
  ForgetGround();
  keepGround_ = on;
  const int uses = keptUses_;
  keptUses_ = 0;
  return uses;
}

bool Library::DrawOnGround(const GroundDraw& draw, Surface& source) {
  if (!inGround_) return false;
  const std::size_t n = ground_.size();
  if (matchingLast_) CompareWithLast(n, n < lastGround_.size() && draw == lastGround_[n]);
  if (matchingKept_) {
    if (n < keptDraws_.size() && (draw == keptDraws_[n] || Repair(keptDraws_[n], draw))) {
      ground_.push_back(draw);
      ++putOff_;
      if (ground_.size() == keptDraws_.size()) {
        // The kept picture is the frame's from here on.
        StartFromKept();
        ++keptUses_;
        clearPutOff_ = false;
        putOff_ = 0;
        matchingKept_ = false;
      }
      return true;
    }
    matchingKept_ = false;
    DrawPutOff();
  }
  if (clearPutOff_) DrawPutOff();
  ground_.push_back(draw);
  Drawn(draw.Placed());
  Blit(frame_, draw.x, draw.y, source.canvas, draw.style, &source.Runs());
  if (matchingLast_ && ground_.size() == keepAt_) KeepGround(keepAt_);
  return true;
}

void Library::CompareWithLast(std::size_t n, bool same) {
  // A draw that differs is let pass when the draws after it are the same
  // again (an animation in the map); two in a row end what is alike.
  if (same) {
    if (openDiffer_ != kNone && n - openDiffer_ > kSameAfterDiffer) openDiffer_ = kNone;
    return;
  }
  if (openDiffer_ != kNone || ++lastDiffers_ > kMaxRepairDraws) {
    matchingLast_ = false;
    common_ = openDiffer_ != kNone ? openDiffer_ : n;
    return;
  }
  openDiffer_ = n;
}

std::size_t Library::StableDraws() const {
  if (commonCount_ < kStableGrounds) return 0;
  return *std::min_element(std::begin(commons_), std::end(commons_));
}

bool Library::Repair(const GroundDraw& kept, const GroundDraw& draw) {
  if (++repairDraws_ > kMaxRepairDraws) return false;
  repairs_.Add(kept.Placed());
  repairs_.Add(draw.Placed());
  // Worth it while the part drawn again is small beside the frame.
  long long area = 0;
  for (const RECT& r : repairs_) {
    const RECT in = Intersect(r, frame_.Bounds());
    if (!IsEmpty(in)) area += static_cast<long long>(in.right - in.left) * (in.bottom - in.top);
  }
  return 4 * area <= static_cast<long long>(frame_.width) * frame_.height;
}

void Library::DrawPutOff() {
  if (clearPutOff_) {
    std::fill(frame_.pixels.begin(), frame_.pixels.end(), 0u);
    FrameHolds(false);
  }
  clearPutOff_ = false;
  repairs_.Clear();
  repairDraws_ = 0;
  for (std::size_t i = ground_.size() - putOff_; i < ground_.size(); ++i) {
    const GroundDraw& d = ground_[i];
    // The surfaces are as they were when each draw came (Settle).
    if (Surface* source = Source(d.slot)) {
      Drawn(d.Placed());
      Blit(frame_, d.x, d.y, source->canvas, d.style, &source->Runs());
    }
  }
  putOff_ = 0;
}

void Library::EndGround() {
  if (!inGround_) return;
  inGround_ = false;
  matchingKept_ = false;
  DrawPutOff();
  if (matchingLast_)
    common_ = openDiffer_ != kNone ? openDiffer_ : std::min(ground_.size(), lastGround_.size());
  matchingLast_ = false;
  commons_[commonCount_++ % kStableGrounds] = common_;
  lastGround_.swap(ground_);
  ground_.clear();
}

void Library::KeepGround(std::size_t count) {
  // The kept picture serves while this ground could start from it.
  if (count == keptDraws_.size() && startedFromKept_) return;
  // Worth it when drawing again would touch at least as many pixels as the
  // frame has: a copy of the frame then costs less.
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < count; ++i)
    drawn += static_cast<std::size_t>(ground_[i].width) * ground_[i].height;
  if (drawn < static_cast<std::size_t>(frame_.width) * frame_.height) return;
  kept_.width = frame_.width;
  kept_.height = frame_.height;
  kept_.pitch = frame_.pitch;
  kept_.pixels = frame_.pixels;
  keptDraws_.assign(ground_.begin(), ground_.begin() + static_cast<std::ptrdiff_t>(count));
  ++keptVersion_;
  FrameHolds(true);
}

void Library::StartFromKept() {
  if (HoldsKept(frameState_, frame_.pixels)) {
    for (const RECT& r : frameState_.drawn) CopyRect(kept_, frame_, r);
  } else {
    frame_.pixels = kept_.pixels;
  }
  FrameHolds(true);
  // Where this ground's draws differ from the kept ones the frame is cleared
  // and this ground's draws there are made again, in their order. The
  // ground's draws that touch none of those places are passed over once.
  RECT around{};
  for (const RECT& r : repairs_) around = IsEmpty(around) ? r : Bounds(around, r);
  near_.clear();
  if (!IsEmpty(around)) {
    for (const GroundDraw& d : ground_)
      if (!IsEmpty(Intersect(d.Placed(), around))) near_.push_back(&d);
  }
  for (const RECT& r : repairs_) {
    FillRect(frame_, r, 0);
    for (const GroundDraw* near : near_) {
      const GroundDraw& d = *near;
      const RECT part = Intersect(d.Placed(), r);
      if (IsEmpty(part)) continue;
      if (Surface* source = Source(d.slot))
        StretchBlit(frame_, part, source->canvas,
                    {part.left - d.x, part.top - d.y, part.right - d.x, part.bottom - d.y}, d.style,
                    &source->Runs());
    }
    Drawn(r);
  }
  repairs_.Clear();
  repairDraws_ = 0;
  startedFromKept_ = true;
}

void Library::ForgetGround() {
  if (inGround_) EndGround();
  commonCount_ = 0;
  lastGround_.clear();
  keptDraws_.clear();
  kept_ = Canvas();
  ++keptVersion_;
}

// ---- What the frame buffers hold ----------------------------------------------------

void Library::FrameHolds(bool kept) {
  frameState_.pixels = frame_.pixels.data();
  frameState_.kept = kept ? keptVersion_ : 0;
  frameState_.drawn.Clear();
}

void Library::PreferKeptBuffer() {
  if (HoldsKept(frameState_, frame_.pixels) || !HoldsKept(spareState_, spare_.pixels) ||
      spare_.pixels.size() != frame_.pixels.size())
    return;
  frame_.pixels.swap(spare_.pixels);
  std::swap(frameState_, spareState_);
}

void Library::ForgetBuffers() {
  frameState_ = screenState_ = spareState_ = {};
  spare_ = Canvas();
}

}  // namespace blitdll
