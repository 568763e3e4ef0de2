// A build step: turns the UTF-8 catalogue into the source file that defines CommandCatalogue.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/text/encoding.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: embed_catalogue CATALOGUE.txt OUTPUT.cpp\n";
    return 2;
  }
  std::ifstream input(argv[1]);
  std::ostringstream literal;
  std::string line;
  int number = 0;
  while (std::getline(input, line)) {
    if (line.ends_with('\r')) line.pop_back();
    literal << (++number == 1 ? "    \"" : "\n    \"\\r\\n");
    const ombrelix::GbkText converted = ombrelix::FromUtf8(line);
    if (const std::string back = ombrelix::ToUtf8(converted); back != line) {
      std::cerr << argv[1] << ':' << number
                << ": error: GBK lacks the character shown as \"?\" here: " << back << '\n';
      return 1;
    }
    for (const unsigned char byte : converted.bytes()) literal << "\\x" << std::hex << +byte;
    literal << '"';
  }
  if (number == 0) {
    std::cerr << argv[1] << ": error: no lines could be read\n";
    return 1;
  }

  std::ofstream output(argv[2]);
  output << "// Generated from catalogue.txt.\n"
         << "#include \"lookup/catalogue.h\"\n\n"
         << "const ombrelix::GbkText ombrelix::CommandCatalogue = GbkText::FromBytes(\n"
         << literal.str() << ");\n";
  if (!output.flush()) {
    std::cerr << argv[2] << ": error: cannot be written\n";
    return 1;
  }
}
