// An ordered list of text entries, each with a check byte and a colour byte,
// and the top and current row numbers of the list box that shows it. The
// list draws nothing; the two row numbers follow insertions and removals.
//
// Out-of-range indexes (negative or at least the count) are refused as the
// operations below say; nothing reads past the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CListContents {
 public:
  // Appends an entry with check 0 (and colour 0, or the given colour).
  void AddString(const std::string& text);
  void AddString(const std::string& text, std::uint8_t colour);
  // Makes the text entry number `index` (index < count; check and colour 0);
  // top and current at or after `index` move down by one. An index at or past
  // the count is reported to the error log and inserts nothing.
  void InsertString(int index, const std::string& text);
  // Removes entry `index` and returns its text (empty when out of range);
  // top and current at or after `index` move up by one, not below 0.
  std::string RemoveAt(int index);
  // Removes the first entry whose text equals `text`; its index, or -1.
  int DeleteString(const std::string& text);
  void RemoveAll();

  // Empty text (colour left untouched) when out of range.
  std::string GetString(int index) const;
  std::string GetString(int index, std::uint8_t* colour) const;
  int GetCount() const { return static_cast<int>(entries_.size()); }

  void SetCurSel(int index);  // ignored when out of range
  int GetCurSel() const { return current_; }
  void SetTopIndex(int index) { top_ = index; }
  int GetTopIndex() const { return top_; }

  // 0 when out of range.
  std::uint8_t GetCheck(int index) const;
  std::uint8_t GetColor(int index) const;
  void SetCheck(int index, std::uint8_t value);  // nothing when out of range
  void ToggleCheck(int index);                   // 0 -> 1, anything else -> 0

 private:
  struct Entry {
    std::string text;
    std::uint8_t check = 0;
    std::uint8_t colour = 0;
  };
  bool InRange(int index) const { return index >= 0 && index < GetCount(); }

  std::vector<Entry> entries_;
  int top_ = 0;
  int current_ = 0;
};
