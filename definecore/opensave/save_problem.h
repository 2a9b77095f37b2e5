#pragma once
// The File commands that settle a problem's file name and read or write it: Save, Save As, Open, and
// the opening of an existing file by path (the command line, the recent-file list).
#include <string>

namespace vh {
class Window;
}

namespace vh::definecore {

constexpr int kSaveAs = 1;

// Save (flags 0) or Save As (flags kSaveAs, also for an untitled problem): the current tool is ended
// first, so nothing provisional is written; the save dialog settles the name; the last-saved stamps are
// set; both files are written. 1 when saved; 0 when the dialog was cancelled or the save failed (after a
// message; the modified flag stays, so the question before discarding the problem comes again).
int SaveProblem(vh::Window* owner, int flags);

// Opens an existing data file: a new problem with the user's defaults named by the path, then both files
// read. 1 when read; 0 after a message, with a new untitled problem standing.
int OpenDataFile(const std::string& path);

// File/Open: the save question, the open dialog, then OpenDataFile; the file joins the recent-file list.
void RunOpenCommand(vh::Window* owner);

// A recent-file command: entry `index` (from 0) of the recent-file list, opened as File/Open opens a file.
// An entry whose file is gone is reported and taken off the list.
void RunOpenRecentCommand(int index);

// Makes the save question save through SaveProblem and the command line's file open through
// OpenDataFile.
void InstallOpenSaveHandlers();

}  // namespace vh::definecore
