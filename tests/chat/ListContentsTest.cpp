/*
 * Checks how a list of text rows keeps its current row and top row pointing at the right text
 * while rows are inserted and removed. Each test fills a list through ListOf, changes it, then
 * compares the joined rows and the two row numbers. Indexes outside the rows must leave the list
 * as it was.
 */
#include "ListContents/ListContents.h"

#include <gtest/gtest.h>

namespace {

CListContents ListOf(std::initializer_list<const char*> texts) {
  CListContents list;
  for (const char* text : texts) list.AddString(text);
  return list;
}

// Ends each row with a bar, so a wrong order, a lost row or an empty row all show in one
// comparison.
std::string Texts(const CListContents& list) {
  std::string all;
  for (int i = 0; i < list.GetCount(); ++i) all += list.GetString(i) + "|";
  return all;
}

TEST(ListContents, InsertMovesRowNumbersAtOrAfterTheIndex) {
  CListContents list = ListOf({"a", "b", "c"});
  list.SetTopIndex(0);
  list.SetCurSel(2);
  list.InsertString(0, "x");
  EXPECT_EQ(Texts(list), "x|a|b|c|");
  EXPECT_EQ(list.GetTopIndex(), 1);
  EXPECT_EQ(list.GetCurSel(), 3);

  list.InsertString(3, "y");  // current 3 moves, top 1 stays
  EXPECT_EQ(Texts(list), "x|a|b|y|c|");
  EXPECT_EQ(list.GetTopIndex(), 1);
  EXPECT_EQ(list.GetCurSel(), 4);
}

TEST(ListContents, InsertAtOrPastTheCountIsRefused) {
  CListContents list = ListOf({"a"});
  // An index equal to the count does not append; only AddString grows the list at its end, so an
  // empty list takes no insert.
  list.InsertString(1, "x");
  list.InsertString(-1, "x");
  EXPECT_EQ(Texts(list), "a|");
  CListContents empty;
  empty.InsertString(0, "x");
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(ListContents, RemoveMovesRowNumbersUpButNotBelowZero) {
  CListContents list = ListOf({"a", "b", "c", "d"});
  list.SetCurSel(0);
  // Moving the current row up from 0 would give -1; it stays 0 and now means "b".
  EXPECT_EQ(list.RemoveAt(0), "a");
  EXPECT_EQ(list.GetCurSel(), 0);

  list.SetCurSel(1);  // "c"
  list.SetTopIndex(1);
  EXPECT_EQ(list.RemoveAt(2), "d");  // below the current row: nothing moves
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_EQ(list.GetTopIndex(), 1);
  // Rows are "b", "c" here: current and top go from 1 to 0 and still mean "c".
  EXPECT_EQ(list.RemoveAt(0), "b");
  EXPECT_EQ(list.GetCurSel(), 0);
  EXPECT_EQ(list.GetTopIndex(), 0);

  EXPECT_EQ(list.RemoveAt(5), "");
  EXPECT_EQ(list.RemoveAt(-1), "");
  EXPECT_EQ(Texts(list), "c|");
}

TEST(ListContents, DeleteStringRemovesOnlyTheFirstEqualText) {
  CListContents list = ListOf({"a", "b", "a"});
  EXPECT_EQ(list.DeleteString("a"), 0);
  EXPECT_EQ(Texts(list), "b|a|");
  EXPECT_EQ(list.DeleteString("A"), -1);
  EXPECT_EQ(Texts(list), "b|a|");
}

TEST(ListContents, OutOfRangeReadsAndWritesDoNothing) {
  CListContents list;
  list.AddString("red", 3);
  std::uint8_t colour = 9;
  EXPECT_EQ(list.GetString(0, &colour), "red");
  EXPECT_EQ(colour, 3);
  colour = 9;
  EXPECT_EQ(list.GetString(1, &colour), "");
  EXPECT_EQ(colour, 9);
  EXPECT_EQ(list.GetColor(1), 0);
  EXPECT_EQ(list.GetCheck(-1), 0);

  list.SetCurSel(1);  // equal to the count
  EXPECT_EQ(list.GetCurSel(), 0);
  list.SetCheck(1, 1);
  list.ToggleCheck(-1);

  list.ToggleCheck(0);
  EXPECT_EQ(list.GetCheck(0), 1);
  // Toggling clears any nonzero check, so 7 becomes 0.
  list.SetCheck(0, 7);
  list.ToggleCheck(0);
  EXPECT_EQ(list.GetCheck(0), 0);

  list.SetTopIndex(5);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetTopIndex(), 0);
}

}  // namespace
