// The scenario files of tests/peer/scenarios, for the tests that check what
// a scenario answers.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>  // the clocks
#include <vector>

#include "scenario.h"

namespace peer {

// The rules of scenarios/<name>; a file that does not parse fails the test.
inline std::vector<ScenarioRule> LoadScenarioFile(const std::string& name) {
  std::ifstream file(std::string(SCENARIO_DIR) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto rules = ParseScenario(text.str(), &error);
  EXPECT_TRUE(rules) << name << ": " << error;
  return rules ? *rules : std::vector<ScenarioRule>{};
}

// The rules of one mode of a scenario with modes: the rules of every mode
// and that mode's own, without the mode lines.
inline std::vector<ScenarioRule> ModeRules(const std::vector<ScenarioRule>& rules, const std::string& mode) {
  int number = -1;
  for (const ScenarioRule& rule : rules)
    if (rule.trigger == ScenarioRule::Trigger::kMode && rule.modeName == mode) number = rule.mode;
  EXPECT_NE(number, -1) << "no mode " << mode;
  std::vector<ScenarioRule> out;
  for (const ScenarioRule& rule : rules)
    if (rule.trigger != ScenarioRule::Trigger::kMode && (rule.mode == 0 || rule.mode == number))
      out.push_back(rule);
  return out;
}

// What the frame rules send in answer to `request`, in their order.
inline std::vector<Bytes> Answers(const std::vector<ScenarioRule>& rules, const Bytes& request,
                                  const std::string& player = {}) {
  std::vector<Bytes> out;
  for (const ScenarioRule& rule : rules)
    if (rule.trigger == ScenarioRule::Trigger::kFrame && rule.Fires(request))
      out.push_back(rule.Build(request, player));
  return out;
}

// The rules' sends, gathered from the player's thread.
struct Sent {
  std::mutex mutex;
  std::vector<Bytes> frames;
  // The player's send function that gathers here.
  ScenarioPlayer::SendFn Collector() {
    return [this](const Bytes& b) {
      std::lock_guard lock(mutex);
      frames.push_back(b);
    };
  }
  // The sends so far once there are `count` of them, or after five seconds.
  std::vector<Bytes> Wait(std::size_t count) {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard lock(mutex);
        if (frames.size() >= count) return frames;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(mutex);
    return frames;
  }
};

}  // namespace peer
