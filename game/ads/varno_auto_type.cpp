#include "game/ads/varno_auto_type.h"

#include "engine/ui/text.h"

namespace cw {

namespace {

// The length of the UTF-8 character that starts with byte `c`, so that no letter is cut in two.
size_t CharLength(unsigned char c) {
  if (c >= 0xf0) return 4;
  if (c >= 0xe0) return 3;
  if (c >= 0xc0) return 2;
  return 1;
}

}  // namespace

void VarnoAutoType::typeText(Text* txt, std::string messg) {
  message = std::move(messg);
  if (txt) txt->text.clear();
  StartRoutine(TypeText(txt));
}

Routine VarnoAutoType::TypeText(Text* txt) {
  const std::string letters = message;
  for (size_t i = 0; i < letters.size();) {
    const size_t n = std::min(CharLength(static_cast<unsigned char>(letters[i])), letters.size() - i);
    if (txt) txt->text += letters.substr(i, n);
    i += n;
    co_await NextFrame();
    co_await Wait(letterPause);
  }
}

void VarnoAutoType::Describe(TypeBuilder<VarnoAutoType>& t) {
  t.Field("letterPause", &VarnoAutoType::letterPause);
}

}  // namespace cw
