// The frame's ground: draws that begin a frame as they began the frame before
// are not made again; the picture they made is kept (see Library.h).
#include <algorithm>

#include "Library.h"

namespace blitdll {

void Library::StartGround() {
  inGround_ = true;
  clearPutOff_ = true;
  putOff_ = 0;
  ground_.clear();
  matchingLast_ = !lastGround_.empty();
  common_ = 0;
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
  if (matchingLast_ && !(n < lastGround_.size() && draw == lastGround_[n])) {
    matchingLast_ = false;
    common_ = n;
  }
  if (matchingKept_) {
    if (n < keptDraws_.size() && draw == keptDraws_[n]) {
      ground_.push_back(draw);
      ++putOff_;
      if (ground_.size() == keptDraws_.size()) {
        // The kept picture is the frame's from here on.
        frame_.pixels = kept_.pixels;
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
  Blit(frame_, draw.x, draw.y, source.canvas, draw.style, &source.Runs());
  if (matchingLast_ && ground_.size() == keepAt_) KeepGround(keepAt_);
  return true;
}

std::size_t Library::StableDraws() const {
  if (commonCount_ < kStableGrounds) return 0;
  return *std::min_element(std::begin(commons_), std::end(commons_));
}

void Library::DrawPutOff() {
  if (clearPutOff_) std::fill(frame_.pixels.begin(), frame_.pixels.end(), 0u);
  clearPutOff_ = false;
  for (std::size_t i = ground_.size() - putOff_; i < ground_.size(); ++i) {
    const GroundDraw& d = ground_[i];
    // The surfaces are as they were when each draw came (Settle).
    if (Surface* source = Source(d.slot)) Blit(frame_, d.x, d.y, source->canvas, d.style, &source->Runs());
  }
  putOff_ = 0;
}

void Library::EndGround() {
  if (!inGround_) return;
  inGround_ = false;
  matchingKept_ = false;
  DrawPutOff();
  if (matchingLast_) common_ = std::min(ground_.size(), lastGround_.size());
  matchingLast_ = false;
  commons_[commonCount_++ % kStableGrounds] = common_;
  lastGround_.swap(ground_);
  ground_.clear();
}

void Library::KeepGround(std::size_t count) {
  if (count == keptDraws_.size() && std::equal(keptDraws_.begin(), keptDraws_.end(), ground_.begin())) return;
  // Worth it when drawing again would touch at least as many pixels as the
  // frame has: a copy of the frame then costs less.
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < count; ++i) drawn += ground_[i].pixels;
  if (drawn < static_cast<std::size_t>(frame_.width) * frame_.height) return;
  kept_.width = frame_.width;
  kept_.height = frame_.height;
  kept_.pitch = frame_.pitch;
  kept_.pixels = frame_.pixels;
  keptDraws_.assign(ground_.begin(), ground_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Library::ForgetGround() {
  if (inGround_) EndGround();
  commonCount_ = 0;
  lastGround_.clear();
  keptDraws_.clear();
  kept_ = Canvas();
}

}  // namespace blitdll
