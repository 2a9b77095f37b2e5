#pragma once
// The stress-shaped product's data file. Its layout is described here once; the writer and the reader
// beside each other in stress_data_file.cpp follow it line by line.
//
//   STRESS-SHAPED 1
//   <keyword of function kind k> <count>              for the kinds 1 to 4, each function:
//     <number> <points> <boundary kind> <cycle> <fit weight> <exponent>
//     <description>
//     <x> <y> <slope>                                  one line per point
//   MATERIAL <count>
//     <number> <model> <parameter type> <B function> <A function> <H function> <colour>
//       <vertical unit load> <Ko> <horizontal unit load> <13 parameters>
//   LOADSTEP <count>
//     <increment> <elapsed time> <save>
//   NODE <count>
//     <number> <x> <y> <X type> <Y type> <X function> <Y function> <fixed rotation> <on structural element>
//       <X action> <Y action>
//   ELEMENT <count>
//     <number> <8 nodes> <material> <integration order> <x infinity> <y infinity> <fill step> <thickness>
//   SIDE <count>                                       the sides that carry a condition
//     <node 1> <node 2> <pressure type> <function 1> <function 2> <structural type>
//       <action 1> <action 2> <E> <I> <A>
//   END
//
// Each record is one line of blank-separated fields (reals with nine significant digits, so that every
// float comes back as it was). Records are written in ascending number; a table's count of slots is its
// highest number. Everything a number names must exist: the functions of materials, nodes and sides, the
// nodes and material of an element, a load step for a fill step, an element side for a side record.
#include <string>

#include "definecore/opensave/function_import.h"

namespace vh::framework {
class FileReader;
class FileWriter;
}  // namespace vh::framework

namespace vh::stressfixture {

inline constexpr const char* kFunctionKeywords[4] = {"BCOEFFUNC", "ACOEFFUNC", "HMODFUNC", "BOUNDFUNC"};

// 1, or 0 after the first line that failed (reported by the line writer).
int WriteStressDataFile(vh::framework::FileWriter& file);

// Reads the file into the problem, whose tables are replaced only by a file read whole. 1, or 0 with the
// offending line in `line` (the last line read when the file ends early) and the problem as it was.
int ReadStressDataFile(vh::framework::FileReader& file, std::string& line);

// The functions of one kind section after its keyword line: `count` functions into `table`. 1, or 0 with
// the offending line.
int ReadStressFunctions(vh::framework::FileReader& file, std::string& line, int kind,
                        vh::framework::ProblemTable<vh::definecore::FunctionRecord>& table, int count,
                        float version);

// The keywords of the function kinds, for the import of functions from another problem.
vh::definecore::FunctionSectionReader StressFunctionSections();

}  // namespace vh::stressfixture
