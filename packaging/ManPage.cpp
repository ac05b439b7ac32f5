// Writes the manual page of qel-cli or qel from the help texts of the commands, so the
// page and `qel-cli --help` never disagree: qel-manpage qel-cli|qel OUT.1

#include <fstream>
#include <iostream>
#include <string>

#include "cli/Commands.h"
#include "cli/Help.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "qel" && std::string(argv[1]) != "qel-cli")) {
    std::cerr << "usage: qel-manpage qel|qel-cli OUT.1\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary);
  qel::cli::WriteManPage(out, argv[1], qel::cli::CommandHelps());
  out.close();
  if (!out) {
    std::cerr << "qel-manpage: cannot write " << argv[2] << '\n';
    return 2;
  }
  return 0;
}
