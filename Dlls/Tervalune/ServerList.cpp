/*
 * Turns the batch's response times into list texts and picks the fastest line in one pass.
 */
#include "ServerList.h"

#include "StringTable.h"

namespace serverlist {

LineListView BuildLineList(const BatchTable<ServerLineEntry>& lines) {
  LineListView view;
  // Starting at 10000 keeps unanswered lines out: times 10000, 80, 80 give best 1.
  std::int32_t bestTime = kNoAnswer;
  for (int i = 0; i < lines.count; ++i) {
    std::int32_t time = lines.entries[i].responseTime;
    // Strictly smaller: the first of equal times wins.
    if (time < bestTime) {
      bestTime = time;
      view.best = i;
    }
    view.texts[i] =
        time == kNoAnswer ? MainText(kTextConnecting) : FormatMainText(kTextLineResponse, i + 1, time);
  }
  return view;
}

}  // namespace serverlist
