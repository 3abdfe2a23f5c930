/*
 * Holds the rows of a list box in a vector and keeps the top and current row numbers on their
 * entries while rows come and go. Indexed access to the entries passes InRange first. Removal by
 * text ends in RemoveAt, so both ways of removing a row adjust the two numbers alike.
 */
#include "ListContents/ListContents.h"

#include <algorithm>

#include "common/ErrorLog.h"

void CListContents::AddString(const std::string& text) { entries_.push_back({text, 0, 0}); }

void CListContents::AddString(const std::string& text, std::uint8_t colour) {
  entries_.push_back({text, 0, colour});
}

void CListContents::InsertString(int index, const std::string& text) {
  // An index equal to the count is refused too, so an empty list can only grow through AddString.
  if (!InRange(index)) {
    CErrorLog::ReportError(" CListContents에 삽입할 data의 인덱스가 너무 큽니다.");
    return;
  }
  entries_.insert(entries_.begin() + index, Entry{text, 0, 0});
  // With current at 3, inserting at 1 makes it 4, while inserting at 5 leaves it at 3.
  if (top_ >= index) ++top_;
  if (current_ >= index) ++current_;
}

std::string CListContents::RemoveAt(int index) {
  if (!InRange(index)) return {};
  std::string text = std::move(entries_[index].text);
  entries_.erase(entries_.begin() + index);
  if (top_ >= index) top_ = std::max(0, top_ - 1);
  // When the current row itself goes, the selection falls to the row before it: removing row 2
  // with current 2 gives 1.
  if (current_ >= index) current_ = std::max(0, current_ - 1);
  return text;
}

int CListContents::DeleteString(const std::string& text) {
  for (int i = 0; i < GetCount(); ++i) {
    if (entries_[i].text == text) {
      RemoveAt(i);
      // The index is the one the entry had before its removal.
      return i;
    }
  }
  return -1;
}

void CListContents::RemoveAll() {
  entries_.clear();
  top_ = 0;
  current_ = 0;
}

std::string CListContents::GetString(int index) const {
  return InRange(index) ? entries_[index].text : std::string();
}

std::string CListContents::GetString(int index, std::uint8_t* colour) const {
  if (!InRange(index)) return {};
  if (colour) *colour = entries_[index].colour;
  return entries_[index].text;
}

void CListContents::SetCurSel(int index) {
  if (InRange(index)) current_ = index;
}

std::uint8_t CListContents::GetCheck(int index) const { return InRange(index) ? entries_[index].check : 0; }

std::uint8_t CListContents::GetColor(int index) const { return InRange(index) ? entries_[index].colour : 0; }

void CListContents::SetCheck(int index, std::uint8_t value) {
  if (InRange(index)) entries_[index].check = value;
}

void CListContents::ToggleCheck(int index) {
  if (InRange(index)) entries_[index].check = entries_[index].check == 0 ? 1 : 0;
}
