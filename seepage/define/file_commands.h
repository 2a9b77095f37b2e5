#pragma once
// The File menu of the seepage DEFINE program with its picture, print and Tools commands, and the readers
// of the files its Import/Data File takes in.
#include <string>

#include "definecore/opensave/function_import.h"

namespace vh::framework {
class FileReader;
}

namespace vh::seepage {

// True when the command is one of them (and was carried out).
bool RouteFileCommand(int commandId);

// Import/Data File: an older seepage data file, or a seepage, stress or thermal mesh by `type`. 1, or 0
// with the offending line.
int ReadImportedFile(vh::framework::FileReader& file, std::string& line, int type);
// The seepage function sections an import of functions reads, with their keywords.
vh::definecore::FunctionSectionReader SeepageFunctionSections();

// Gives the open chain and the function import the seepage readers of imported files alone.
void InstallFileCommands();

}  // namespace vh::seepage
