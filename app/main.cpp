#include <iostream>
#include <string>
#include <vector>

#include "app/boot.h"

int main(int argc, char** argv) {
  return cw::app::Main(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
