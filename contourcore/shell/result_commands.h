#pragma once
// The command ids of the CONTOUR programs' menus, accelerators and tool bars, and the mouse modes their
// commands start. The view-preference toggles are the product's (result_view_toggles.h).
namespace vh::contourcore {

constexpr int kCmdResultNew = 101;
constexpr int kCmdResultNewButton = 270;
constexpr int kCmdResultOpen = 102;
constexpr int kCmdResultExport = 103;
constexpr int kCmdResultSave = 104;
constexpr int kCmdModifyPictures = 106;
constexpr int kCmdResultHelpTopics = 110;
constexpr int kCmdAbout = 111;
constexpr int kCmdAxes = 120;
constexpr int kCmdPreferences = 131;
constexpr int kCmdPreferencesButton = 285;   // in the field programs' numbering
constexpr int kCmdResultDefaultMode = 2011;  // the Mode bar's first button, in the seepage numbering
constexpr int kCmdZoomDialog = 132;
constexpr int kCmdGridDialog = 133;
constexpr int kCmdResultRedraw = 134;
constexpr int kCmdElementRegions = 136;
constexpr int kCmdTimeIncrements = 137;
constexpr int kCmdNodeInformation = 138;
constexpr int kCmdElementInformation = 139;
constexpr int kCmdDrawContours = 151;
constexpr int kCmdContourLabels = 152;
constexpr int kCmdVectors = 153;
constexpr int kCmdFluxLabels = 154;
constexpr int kCmdGraph = 155;
constexpr int kCmdFlowPaths = 156;
constexpr int kCmdSketchText = 171;
constexpr int kCmdSketchCircles = 172;
constexpr int kCmdSketchLines = 173;
constexpr int kCmdSketchArcs = 174;
constexpr int kCmdSketchAxes = 175;
constexpr int kCmdModifyText = 176;
constexpr int kCmdPrint = 200;
constexpr int kCmdPrintButton = 255;
constexpr int kCmdCopyAll = 210;
constexpr int kCmdCopyAllButton = 253;
constexpr int kCmdModifyObjects = 220;
// The zoom-bar, grid-bar and selection tools under the CONTOUR programs' ids.
constexpr int kCmdResultCopySelection = 254;
constexpr int kCmdResultPrintSelection = 256;
constexpr int kCmdResultSnapGrid = 258;
constexpr int kCmdResultZoomIn = 260;
constexpr int kCmdResultZoomObjects = 261;
constexpr int kCmdResultZoomOut = 262;
constexpr int kCmdResultZoomPage = 263;
constexpr int kCmdResultZoom100 = 264;
// Opens the data file named on the command line, and reloads after a new solver run.
constexpr int kCmdReload = 230;
constexpr int kCmdInternal = 240;
constexpr int kCmdSaveDefaultSettings = 40005;
constexpr int kCmdResultUsingHelp = 40006;
constexpr int kCmdImportPicture = 40007;
constexpr int kCmdFirstRecentFile = 57616;
constexpr int kCmdLastRecentFile = 57621;

// The mouse modes of the CONTOUR view (31 to 34, the zoom and selection rectangles, are the framework's).
constexpr int kModeContourLabels = 2;
constexpr int kModeFluxLabels = 3;
constexpr int kModeGraphNodes = 4;
constexpr int kModeModifyObjects = 5;
constexpr int kModeModifyText = 6;
constexpr int kModeNodeInformation = 7;
constexpr int kModeElementInformation = 8;
constexpr int kModeFlowPaths = 9;
constexpr int kModeDrawContours = 10;
constexpr int kModeSketchText = 11;
constexpr int kModePlacePicture = 12;
constexpr int kModeScalePictureFirst = 13;
constexpr int kModeScalePictureSecond = 14;
constexpr int kModeSketchAxes = 30;
constexpr int kModeSketchLines = 101;
constexpr int kModeSketchCircles = 102;
constexpr int kModeSketchArcs = 103;
constexpr int kModeModifyPictures = 104;

}  // namespace vh::contourcore
