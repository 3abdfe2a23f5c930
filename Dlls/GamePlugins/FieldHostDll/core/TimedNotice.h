// A notice box a host draws over the field for its first 20 seconds, once
// per run of the program: the main program keeps a host library loaded for
// the whole run, so a notice kept in the library's data shows in the first
// game only.
#pragma once

#include "common/IntervalGate.h"
#include "platform/types.h"

namespace fieldhost {

class CTimedNotice {
 public:
  // The text is entry `stringId` of the main program's string table; the
  // box is 280 pixels wide, centred, from y 30 to `bottom`.
  CTimedNotice(UINT stringId, int bottom) : stringId_(stringId), bottom_(bottom) {}

  // Draws the notice unless its time is over. The first drawing loads the
  // text, places the box and starts the time; the frame in which the time
  // runs out still shows it.
  void Draw(int screenWidth);
  bool Done() const { return done_; }

 private:
  static constexpr int kTextSize = 2000;  // with the closing zero

  UINT stringId_;
  int bottom_;
  bool done_ = false;
  bool pending_ = true;
  CIntervalGate gate_;
  char text_[kTextSize] = {};
  RECT box_{}, textRect_{};
};

}  // namespace fieldhost
