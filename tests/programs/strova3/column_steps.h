#pragma once
// The column of the Strova CONTOUR tests saved at steps 1 to 3 (times 1, 2, 3), each step's files those of
// step 1 with their step line: the same displacements and stresses at every step.
#include <string>

#include "testsupport/whole_file.h"

namespace vh::test {

// From the one-step column `folder`/column.* into `folder`/<stem>.* (column itself when stem is "column").
inline void WriteThreeStepColumn(const std::string& folder, const std::string& stem) {
    std::string data = ReadWholeFile(folder + "/column.stv");
    const std::string one = "     1 +1.0000e+000 +1.0000e+000     1\n";
    data.replace(data.find(" TIME           1"), 17, " TIME           3");
    data.replace(data.find(one), one.size(),
                 one + "     2 +1.0000e+000 +2.0000e+000     1\n     3 +1.0000e+000 +3.0000e+000     1\n");
    for (const char letter : {'d', 's', 'e', 'u', 'l'}) {
        const std::string first = ReadWholeFile(folder + "/column." + letter + "01");
        for (int k = 1; k <= 3; ++k) {
            std::string text = first;
            const std::string line = "1   +1.0000E+000";
            text.replace(text.find(line), line.size(),
                         std::to_string(k) + "   +" + std::to_string(k) + ".0000E+000");
            WriteWholeFile(folder + "/" + stem + "." + letter + "0" + std::to_string(k), text);
        }
    }
    WriteWholeFile(folder + "/" + stem + ".stv", data);
}

}  // namespace vh::test
