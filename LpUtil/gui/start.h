// The start-up frame of the windowed program, as a function the program's
// main and the tests share: parses the command line, opens the
// presentation and application collections, creates the base window and
// runs MainProcedure, then closes everything again.
//
// The caller has made the QApplication. GUI thread only.
#pragma once

#include <string>
#include <vector>

// Returns the process's exit status (0: the program ran or the user chose
// not to start; 2: a command-line fault).
int guiStart(const std::vector<std::string>& args);

// The result of the last MainProcedure (1 or 2; 0 when it did not run).
int guiLastMainResult();

// The monitor number (4 bytes) and the application number (2 bytes) of
// this start, copied into the caller's 6-byte record. Both are 0 on this
// system, where no monitor runs.
void appGethAppl(unsigned char record[6]);
