// The frames of the matches and the events: the entries and requests the
// clients send, read back or refused, and the forms whose bytes the
// clients' hosts read at fixed places (the scripted test server's bytes).
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "protocol/Event.h"
#include "protocol/Match.h"

namespace {

using protocol::Bytes;
namespace pe = protocol::event;
namespace pm = protocol::match;

// Bad framing fails the test here, which keeps the refusals below about the decoders.
protocol::FrameView View(const Bytes& frame) {
  protocol::FrameView view;
  EXPECT_TRUE(protocol::ViewFrame(frame, &view));
  return view;
}

TEST(ModesFrames, TheEventEntriesAreToldApartByTheirLength) {
  // The byte after the id names the event and two 16-bit cells follow: 4 + 1 + 2 + 2 = 9 bytes.
  auto august = pe::DecodeEntry(View({0xF1, 9, 0x01, 1, 71, 0, 233, 0, 0xF2}));
  ASSERT_TRUE(august);
  EXPECT_EQ(august->kind, pe::Kind::kAugust);
  EXPECT_EQ(august->cellY, 233);
  auto combat = pe::DecodeEntry(View({0xF1, 9, 0x01, 2, 10, 0, 20, 0, 0xF2}));
  ASSERT_TRUE(combat);
  EXPECT_EQ(combat->kind, pe::Kind::kPrivate);
  // The event byte is 2 again, as in the private entry above; the length of 13, with a 32-bit room
  // before the cells, is what makes this one Velka's.
  auto velka = pe::DecodeEntry(View({0xF1, 13, 0x01, 2, 3, 0, 0, 0, 56, 0, 98, 0, 0xF2}));
  ASSERT_TRUE(velka);
  EXPECT_EQ(velka->kind, pe::Kind::kVelka);
  EXPECT_EQ(velka->room, 3u);
  EXPECT_EQ(velka->cellX, 56);
  // The normal field's entry (12 bytes), an unknown event, a cut one.
  for (const Bytes& refused :
       {Bytes{0xF1, 12, 0x01, 0, 0, 0, 0, 72, 0, 93, 0, 0xF2}, Bytes{0xF1, 9, 0x01, 3, 1, 0, 1, 0, 0xF2},
        Bytes{0xF1, 7, 0x01, 1, 1, 0, 0xF2}})
    EXPECT_FALSE(pe::DecodeEntry(View(refused)));
}

TEST(ModesFrames, TheFormsHaveTheScriptedServersBytes) {
  // Team 2 is written as the flag 1, directly after the id at [7].
  EXPECT_EQ(pe::EncodeTeamRobot(7, pe::kTeam2, 0),
            (Bytes{0xF1, 0x0D, 0x02, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0xF2}));
  // Same id and length as the team form, but the flag sits at [11]; the length cannot tell a
  // reader which of the two it has.
  EXPECT_EQ(pe::EncodeRobot(7, 0, true), (Bytes{0xF1, 0x0D, 0x02, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0xF2}));
  EXPECT_EQ(pe::EncodeVelkaOwnId(7), (Bytes{0xF1, 0x0C, 0x01, 7, 0, 0, 0, 0, 0, 0, 0, 0xF2}));
  // The team's flag comes first, then the points as four bytes, lowest first.
  EXPECT_EQ(pe::EncodeTeamPoints(1, 10), (Bytes{0xF1, 0x09, 0x29, 1, 10, 0, 0, 0, 0xF2}));
  pe::Rival alpha{"a", 1001, pe::kTeam3, 0, 10, 10, 1, 0xFFFF};
  EXPECT_EQ(pe::EncodeRival(alpha),
            (Bytes{0xF1, 0x1E, 0x03, 'a', 0, 0xE9, 3, 0, 0,    0,    0, 0, 0, 10, 0,
                   0,    0,    10,   0,   0, 0,    1, 0, 0xFF, 0xFF, 0, 0, 0, 0,  0xF2}));
  // The same rival in the team form: a flag byte after the id moves the first 10 from [13] to
  // [14], and the 1 and the 0xFFFF are not carried, so the frame is 27 bytes instead of 30.
  EXPECT_EQ(pe::EncodeTeamRival(alpha), (Bytes{0xF1, 0x1B, 0x03, 'a', 0,  0xE9, 3, 0, 0, 0, 0, 0, 0,   0,
                                               10,   0,    0,    0,   10, 0,    0, 0, 0, 0, 0, 0, 0xF2}));
  // The 1, 1 and 0xFFFF take two bytes each, while 100, 10 and 10 take four each, starting at
  // [27].
  pm::Opponent rival{"r", 1003, 1, 1, 0xFFFF, 0, 0, 0, 100, 10, 10};
  EXPECT_EQ(pm::EncodeOpponent(rival),
            (Bytes{0xF1, 0x29, 0x03, 'r', 0, 0xEB, 3,   0, 0, 1, 0,  1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0,   0,
                   0,    0,    0,    0,   0, 0,    100, 0, 0, 0, 10, 0, 0, 0,    10,   0, 0, 0, 0, 0xF2}));
}

TEST(ModesFrames, TheMatchRoomRequestsAreReadWithinTheirFields) {
  auto create = pm::DecodeCreate(View(pm::EncodeCreate({pm::kFree, 250, "duel"})));
  ASSERT_TRUE(create);
  EXPECT_EQ(create->kind, pm::kFree);
  EXPECT_EQ(create->stake, 250);
  EXPECT_EQ(create->title, "duel");
  // One character past kMaxTitle is still encoded and framed, so the limit is kept by the reader.
  EXPECT_FALSE(pm::DecodeCreate(View(pm::EncodeCreate({pm::kFree, 1, std::string(pm::kMaxTitle + 1, 'x')}))));
  auto join = pm::DecodeJoin(View(pm::EncodeJoin({5, pm::kStandard})));
  ASSERT_TRUE(join);
  EXPECT_EQ(join->number, 5u);
  // The room's number is there but the kind after it is missing.
  EXPECT_FALSE(pm::DecodeJoin(View({0xF1, 8, 0x41, 5, 0, 0, 0, 0xF2})));
  // A room's entry: number, kind, stake, owner, title.
  EXPECT_EQ(pm::EncodeRoomEntry({1, pm::kFree, 20, "o", "t"}),
            (Bytes{0xF1, 0x11, 0x40, 1, 0, 0, 0, 2, 20, 0, 0, 0, 'o', 0, 't', 0, 0xF2}));
  auto room = pm::DecodeRoomEntry(View(pm::EncodeRoomEntry({3, pm::kStandard, 250, "owner", "duel"})));
  ASSERT_TRUE(room);
  EXPECT_EQ(std::tuple(room->number, room->kind, room->stake, room->owner, room->title),
            std::tuple(3u, pm::kStandard, 250, std::string("owner"), std::string("duel")));
  // This entry ends after the stake, at 13 bytes, with neither owner nor title.
  EXPECT_FALSE(pm::DecodeRoomEntry(View({0xF1, 0x0D, 0x40, 1, 0, 0, 0, 2, 20, 0, 0, 0, 0xF2})));
}

}  // namespace
