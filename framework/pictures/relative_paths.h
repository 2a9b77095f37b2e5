#pragma once
// A picture's file is kept both by its full path and relative to the data file, so that a problem moved
// with its pictures to another folder (or another machine) still finds them. Paths are split into parts
// at '/' and '\'; empty parts are dropped; the case of every part is kept.
#include <string>
#include <string_view>

namespace vh::framework {

// The target relative to the folder of the base file, parts joined by '\' as the drawing file keeps
// them: a target beside the base gives its bare name, one in a sub-folder that folder and the name, one
// elsewhere a "..\" for each folder to climb. A target that shares no folder with the base gives all its
// parts.
std::string MakeRelativePath(std::string_view base, std::string_view target);

// The relative path taken from the folder of the base file. The parts are joined by the base's own
// separator ('/' for a native path) and the base's root ("/", or "\\" of a network path) is kept.
std::string ResolveRelativePath(std::string_view base, std::string_view relative);

}  // namespace vh::framework

namespace vh::framework {

// The file a drawing file's picture entry names, looked up in this order: its full path (a path stored
// by the original programs converted), the relative path taken from the data file's folder, and the
// file of the same name in that folder; each exactly, then ignoring case. With `relativeFirst` the
// relative path is looked at before the full path, so a picture moved together with the data file is
// the one found. Empty when none exists.
std::string LocateStoredPicture(std::string_view fullPath, std::string_view relativePath,
                                std::string_view dataFilePath, bool relativeFirst = false);

}  // namespace vh::framework
