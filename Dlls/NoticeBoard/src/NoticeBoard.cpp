/*
 * Keeps timed texts in a linked list and paints them through a drawing entry bound from another
 * module. A slot has to be registered before a text can be set, because setting a text for an
 * unknown id does nothing. The expiry field links the two halves: setting a text fills it, and
 * drawing reads it and clears it when the time is over. The slot itself stays until it is
 * released.
 */
#include "NoticeBoard.h"

#include <cstring>

#include "platform/system.h"

void CNoticeBoard::Initialize(HINSTANCE blitDll) {
  RemoveAll();
  blitDll_ = blitDll;
  drawText_ = BIND_EXPORT(blitDll, BlitDllDrawText);
}

void CNoticeBoard::RegisterMessage(const OnScreenMessage& layout) {
  auto* node = new OnScreenMessage;
  node->id = layout.id;
  node->x = layout.x;
  node->y = layout.y;
  node->textSize = layout.textSize;
  node->colour = layout.colour;
  // Starting at the embedded head means an empty list needs no special case.
  OnScreenMessage* last = &head_;
  while (last->next) last = last->next;
  last->next = node;
}

OnScreenMessage* CNoticeBoard::FindMessage(BYTE id) {
  for (OnScreenMessage* node = head_.next; node; node = node->next) {
    // Among duplicate ids the earliest registered slot wins.
    if (node->id == id) return node;
  }
  return nullptr;
}

void CNoticeBoard::ReleaseMessage(BYTE id) {
  for (OnScreenMessage* before = &head_; before->next; before = before->next) {
    OnScreenMessage* node = before->next;
    if (node->id == id) {
      before->next = node->next;
      delete node;
      return;
    }
  }
}

void CNoticeBoard::SetUserMessage(BYTE id, const OnScreenText& block) {
  OnScreenMessage* node = FindMessage(id);
  if (!node) return;
  std::memcpy(node->text, block.text, sizeof node->text);
  // The caller's text need not end inside the field.
  node->text[sizeof node->text - 1] = '\0';
  node->duration = block.duration;
  // A start tick of 1000 and a duration of 3000 give 4000. A draw at 4000 keeps the text, and one
  // at 4016 paints it once more and then clears it.
  node->expiry = block.startTick + static_cast<std::uint32_t>(block.duration);
}

void CNoticeBoard::DrawMessages() {
  const DWORD now = plat::GetTickCount();
  for (OnScreenMessage* node = head_.next; node; node = node->next) {
    if (node->expiry == 0) continue;
    if (drawText_) drawText_(node->x, node->y, node->text, node->colour, node->textSize, 0);
    // Past its time (compared across the wrap of the tick count): drawn this last time.
    if (static_cast<std::int32_t>(now - node->expiry) > 0) node->expiry = 0;
  }
}

void CNoticeBoard::RemoveAll() {
  while (OnScreenMessage* node = head_.next) {
    head_.next = node->next;
    delete node;
  }
}
