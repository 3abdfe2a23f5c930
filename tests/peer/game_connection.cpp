/*
 * Cuts received chunks into frames and routes each one by where the client is. In the field,
 * frames go to the scenario alone; elsewhere the economy, storage, social and chat handlers each
 * see them in turn. OnConnected resets the place and the partial input, while the account and chat
 * state live on.
 */
#include "game_connection.h"

#include <algorithm>
#include <cstdio>

#include "social.h"

namespace peer {
namespace {

constexpr std::uint8_t kLocation = 0x1A;  // [3] where the client is
constexpr std::uint8_t kLocationField = 3;

}  // namespace

GameConnection::GameConnection(SendFn send, Options options)
    : send_(std::move(send)), seen_(std::move(options.seen)) {
  if (!options.chatName.empty()) chat_.emplace(send_, options.chatName);
  // The ids must be collected before the rules are moved into the scenario below.
  for (const ScenarioRule& rule : options.rules)
    if (rule.trigger == ScenarioRule::Trigger::kFieldEntry) fieldEntryIds_.push_back(rule.id);
    else if (rule.trigger == ScenarioRule::Trigger::kFieldLocation) fieldLocations_.push_back(rule.id);
  if (!options.rules.empty())
    scenario_ = std::make_unique<ScenarioPlayer>(send_, std::move(options.rules), std::move(options.player));
}

void GameConnection::OnConnected() {
  // Drops a half-received frame, so its bytes cannot join the new connection's first ones.
  joiner_ = {};
  SetInField(false);
  if (scenario_) {
    // Needed even after SetInField(false), which returns early if the client was already out of
    // the field.
    scenario_->EndStay();
    scenario_->OnConnected();
  }
}

void GameConnection::OnReceived(const Bytes& chunk) {
  for (const Bytes& frame : joiner_.Add(chunk)) OnFrame(frame);
}

void GameConnection::OnFrame(const Bytes& frame) {
  if (seen_) seen_(frame);
  // The place is updated before routing, so the frame that enters the field already reaches the
  // scenario. Only a location frame can lead back out.
  if (frame[2] == kLocation && frame.size() >= 5)
    SetInField(frame[3] == kLocationField ||
               std::find(fieldLocations_.begin(), fieldLocations_.end(), frame[3]) != fieldLocations_.end());
  else if (!inField_ &&
           (std::find(fieldEntryIds_.begin(), fieldEntryIds_.end(), frame[2]) != fieldEntryIds_.end() ||
            (scenario_ && scenario_->ChoosesMode(frame))))
    SetInField(true);
  if (inField_) {
    if (scenario_) {
      scenario_->OnFrame(frame);
      const std::string mode = scenario_->Mode();
      if (mode != mode_) {
        mode_ = mode;
        if (!mode.empty()) std::printf("game: the client plays the mode %s\n", mode.c_str());
        std::fflush(stdout);
      }
    }
    return;
  }
  economy_.Handle(frame, send_);
  storage_.Handle(frame, send_);
  AnswerSocialFrame(frame, send_);
  if (chat_) chat_->Handle(frame);
}

void GameConnection::SetInField(bool inField) {
  // Repeated reports of the same place stop here, without ending the stay or printing.
  if (inField_.exchange(inField) == inField) return;
  if (!inField && scenario_) {
    scenario_->EndStay();
    mode_.clear();
  }
  std::printf("game: the client is in the %s\n", inField ? "field" : "screens");
  std::fflush(stdout);
}

}  // namespace peer
