#pragma once
// Writes a message into a text one character at a time, like a typewriter.
#include <string>

#include "engine/core/registry.h"

namespace cw {

class Text;

class VarnoAutoType : public Component {
 public:
  float letterPause = 0.2f;  // seconds after each character
  std::string message;

  // Clears `txt` and starts typing `messg` into it.
  void typeText(Text* txt, std::string messg);
  // The typing routine: each character, then a frame and `letterPause` seconds.
  Routine TypeText(Text* txt);

  static void Describe(TypeBuilder<VarnoAutoType>& t);
};

}  // namespace cw
