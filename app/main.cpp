#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/boot.h"

int main(int argc, char** argv) {
  // A file-size limit makes writes fail (the progress store keeps its changes), not end the game.
  signal(SIGXFSZ, SIG_IGN);
  return cw::app::Main(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
