/*
 * Writes the local date and time into a project identification; five past seven becomes
 * "07:05:00". Both formats use numeric fields, so no locale's month or day names enter the text.
 */
#include "definecore/problem/saved_stamp.h"

#include <ctime>
#include <string>

namespace vh::definecore {

namespace {

std::string LocalTimeStamp(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[kStampMaxChars + 1] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

}  // namespace

void StampLastSaved(ProjectIdentification& project) {
    project.lastSavedDate = LocalTimeStamp("%y/%m/%d");
    project.lastSavedTime = LocalTimeStamp("%H:%M:%S");
}

}  // namespace vh::definecore
