#pragma once
// Help/About and the System Information dialog it opens; every program shows them from its own string
// table and dialog templates.
#include <functional>

#include "framework/about/system_facts.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

constexpr int kAboutDialogId = 3051;
constexpr int kSystemInfoDialogId = 3096;

// The About dialog's procedure: OK ends it with 1, Cancel with 0; "System Information" runs that dialog
// modally while the About dialog is disabled.
vh::LRESULT AboutDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// The System Information dialog's procedure: OK ends it with 1, Cancel with 0.
vh::LRESULT SystemInfoDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// Where the System Information dialog takes its facts (the running machine unless a test replaces it).
void SetSystemSourcesProvider(std::function<SystemSources()> provider);

// Fills the text fields of a format in order: each "%s" takes the next text, "%%" is a percent sign,
// anything else stays as it is (the format comes from a resource, so nothing else is interpreted).
std::string FillTextFields(const std::string& format, const std::vector<std::string>& texts);

}  // namespace vh::framework
